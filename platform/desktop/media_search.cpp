#include "platform/desktop/media_search.h"

#include "platform/desktop/audio_disc_root.h"
#include "platform/desktop/cd_toc.h"
#include "platform/desktop/folder_walk.h"
#include "platform/desktop/wildcard_pattern.h"

#include <QFile>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace korvel {

// Owned jointly by the search's worker and, until it lets go, the MediaSearch, so a worker that
// outlives both its search and the object finds its state still there.
struct MediaSearch::Shared {
    std::atomic<bool> stop{false};
    std::mutex mutex;  // guards the fields below
    QStringList patterns;
    quint64 patternsVersion = 0;
    // Null once the search is stopped or the object is gone. A post is made holding the mutex,
    // so the object cannot go while one is under way; Qt drops a queued call to a destroyed object.
    MediaSearch *owner = nullptr;
};

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto PostInterval = std::chrono::milliseconds(100);
constexpr qsizetype BatchLimit = 512;

// Runs on the worker thread: collects matches and hands them over in batches, so a search that
// finds thousands of files posts a few dozen events instead of one per file.
class BatchingSink : public FolderWalk::Sink {
public:
    using Post = std::function<void(const QString &folder, const QStringList &paths, bool done)>;

    BatchingSink(std::shared_ptr<MediaSearch::Shared> shared, Post post)
        : shared_(std::move(shared)), post_(std::move(post))
    {
    }

    const std::vector<WildcardPattern> &patterns() override
    {
        const std::lock_guard lock(shared_->mutex);
        if (version_ != shared_->patternsVersion) {
            version_ = shared_->patternsVersion;
            patterns_.clear();
            for (const QString &p : shared_->patterns)
                patterns_.emplace_back(p);
        }
        return patterns_;
    }

    void enterFolder(const std::string &folder) override
    {
        // Decoded only when it will be shown: most folders pass between two posts unseen.
        if (Clock::now() - lastPost_ >= PostInterval) {
            folder_ = QFile::decodeName(QByteArray::fromStdString(folder));
            folderChanged_ = true;
            flush(false);
        }
    }

    void matches(const std::string &folder, const std::vector<std::string_view> &names) override
    {
        const QString base = QFile::decodeName(QByteArray::fromStdString(folder));
        for (const std::string_view name : names)
            batch_.append(base + QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size()))));
        if (batch_.size() >= BatchLimit || Clock::now() - lastPost_ >= PostInterval)
            flush(false);
    }

    void addPaths(const QStringList &paths)
    {
        batch_.append(paths);
    }

    void showFolder(const QString &folder)
    {
        folder_ = folder;
        folderChanged_ = true;
    }

    void flush(bool done)
    {
        if (batch_.isEmpty() && !folderChanged_ && !done)
            return;
        post_(folderChanged_ ? folder_ : QString(), batch_, done);
        batch_.clear();
        folderChanged_ = false;
        lastPost_ = Clock::now();
    }

private:
    std::shared_ptr<MediaSearch::Shared> shared_;
    Post post_;
    std::vector<WildcardPattern> patterns_;
    quint64 version_ = ~0ull;
    QString folder_;
    bool folderChanged_ = false;
    QStringList batch_;
    Clock::time_point lastPost_ = Clock::now();
};

void searchRoots(const QStringList &roots, BatchingSink &sink, const std::atomic<bool> &stop)
{
    for (const QString &root : roots) {
        if (stop.load())
            return;
        if (AudioDiscRoot::isAudioDiscPath(root)) {
            // An audio disc has no folders: its track names are its whole listing.
            sink.showFolder(root);
            const QString source = AudioDiscRoot::sourceOf(root);
            const QStringList names = source.isEmpty() ? QStringList() : CdToc::read(source).fileNames();
            QStringList paths;
            const std::vector<WildcardPattern> &patterns = sink.patterns();
            for (const QString &name : names) {
                if (std::any_of(patterns.begin(), patterns.end(), [&](const WildcardPattern &p) { return p.matches(name); }))
                    paths.append(root + name);
            }
            sink.addPaths(paths);
            continue;
        }
        FolderWalk walk(stop);
        walk.run(QFile::encodeName(root).toStdString(), sink);
    }
}

}  // namespace

MediaSearch::MediaSearch(QObject *parent) : QObject(parent) {}

MediaSearch::~MediaSearch()
{
    release();
}

bool MediaSearch::start(const QStringList &roots, const QStringList &patterns)
{
    stop();
    release();
    shared_ = std::make_shared<Shared>();
    shared_->patterns = patterns;
    shared_->owner = this;
    const quint64 generation = ++generation_;
    running_ = true;
    // The worker reaches this object only through queued calls made while it is still the owner.
    // It is never joined: one stuck in the file system must not hold up the UI thread.
    const auto work = [shared = shared_, roots, generation] {
        BatchingSink sink(shared, [&shared, generation](const QString &folder, const QStringList &paths, bool done) {
            const std::lock_guard lock(shared->mutex);
            MediaSearch *owner = shared->owner;
            if (!owner)
                return;
            QMetaObject::invokeMethod(
                owner, [owner, generation, folder, paths, done] { owner->deliver(generation, folder, paths, done); },
                Qt::QueuedConnection);
        });
        searchRoots(roots, sink, shared->stop);
        sink.flush(true);
    };
    try {
        std::thread(work).detach();
    } catch (const std::system_error &) {
        // No thread to be had: no search.
        release();
        running_ = false;
        return false;
    }
    return true;
}

void MediaSearch::setPatterns(const QStringList &patterns)
{
    if (!shared_)
        return;
    const std::lock_guard lock(shared_->mutex);
    shared_->patterns = patterns;
    ++shared_->patternsVersion;
}

bool MediaSearch::stop()
{
    if (!running_)
        return false;
    release();
    ++generation_;  // whatever the worker posted before is dropped by deliver()
    running_ = false;
    Q_EMIT finished(true);
    return true;
}

void MediaSearch::deliver(quint64 generation, const QString &folder, const QStringList &paths, bool done)
{
    if (generation != generation_)
        return;
    if (!folder.isEmpty())
        Q_EMIT searching(folder);
    if (!paths.isEmpty())
        Q_EMIT found(paths);
    // A slot above may have stopped the search.
    if (done && generation == generation_) {
        running_ = false;
        Q_EMIT finished(false);
    }
}

void MediaSearch::release()
{
    if (!shared_)
        return;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->owner = nullptr;
        shared_->stop = true;
    }
    shared_.reset();
}

}  // namespace korvel
