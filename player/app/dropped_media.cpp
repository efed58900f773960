#include "player/app/dropped_media.h"

#include "platform/desktop/folder_walk.h"
#include "player/playlist/playlist_patterns.h"

#include <QFileInfo>

#include <vector>

namespace korvel {

namespace {

// Gathers a walk's matches as paths, in the walk's order.
class Collect : public FolderWalk::Sink {
public:
    Collect(const QStringList &patterns, QStringList &out) : out_(out)
    {
        for (const QString &p : patterns)
            patterns_.emplace_back(p);
    }
    const std::vector<WildcardPattern> &patterns() override { return patterns_; }
    void enterFolder(const std::string &) override {}
    void matches(const std::string &folder, const std::vector<std::string_view> &names) override
    {
        for (std::string_view name : names) {
            const QString path = QString::fromStdString(folder + std::string(name));
            // A folder named like a media file is no file to play.
            if (!QFileInfo(path).isDir())
                out_ << path;
        }
    }

private:
    std::vector<WildcardPattern> patterns_;
    QStringList &out_;
};

}  // namespace

QStringList droppedFolderPatterns()
{
    // The play list's own media patterns, and the kinds a desktop user keeps music and films in
    // today, which the player plays as well.
    QStringList patterns = playlist_patterns::mediaPatternList();
    patterns << QStringLiteral("*.flac") << QStringLiteral("*.ogg") << QStringLiteral("*.oga") << QStringLiteral("*.opus")
             << QStringLiteral("*.m4a") << QStringLiteral("*.aac") << QStringLiteral("*.mp4") << QStringLiteral("*.m4v")
             << QStringLiteral("*.mkv") << QStringLiteral("*.webm") << QStringLiteral("*.ogv");
    return patterns;
}

QStringList expandDroppedPaths(const QStringList &paths, const QStringList &patterns)
{
    QStringList out;
    const std::atomic<bool> never{false};
    for (const QString &path : paths) {
        if (!QFileInfo(path).isDir()) {
            out << path;
            continue;
        }
        Collect sink(patterns, out);
        FolderWalk walk(never);
        walk.run(path.toStdString(), sink);
    }
    return out;
}

}  // namespace korvel
