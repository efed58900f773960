/*
 * Lists a folder's entry names, keeps those a WildcardPattern accepts and orders them with
 * nameOrderLess. The names come from the disc's table of contents for an audio disc path,
 * otherwise from the directory itself. They are held as bytes and decoded to QString only when
 * returned.
 */
#include "platform/desktop/wildcard_lookup.h"

#include "platform/desktop/audio_disc_root.h"
#include "platform/desktop/cd_toc.h"
#include "platform/desktop/wildcard_pattern.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <string>
#include <vector>

namespace korvel {

namespace {

std::vector<std::string> entryNames(const QString &folder)
{
    std::vector<std::string> names;
    if (AudioDiscRoot::isAudioDiscPath(folder)) {
        const QString source = AudioDiscRoot::sourceOf(folder);
        if (!source.isEmpty()) {
            for (const QString &name : CdToc::read(source).fileNames())
                names.push_back(name.toStdString());
        }
        // Returned even when empty: an audio disc path is never handed to opendir.
        return names;
    }
    // opendir fails on an empty path, so the current folder has to be spelled out.
    const QByteArray path = folder.isEmpty() ? QByteArray(".") : QFile::encodeName(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return names;
    while (const dirent *e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

QString WildcardLookup::firstMatch(const QString &folder, const QString &pattern)
{
    const WildcardPattern wildcard(pattern);
    const std::string *best = nullptr;
    const std::vector<std::string> names = entryNames(folder);
    // One pass keeps the smallest match, so nothing is sorted. `best` points into `names`, which
    // must not change while it is in use.
    for (const std::string &name : names) {
        if (wildcard.matches(std::string_view(name)) && (!best || nameOrderLess(name, *best)))
            best = &name;
    }
    return best ? QFile::decodeName(QByteArray::fromStdString(*best)) : QString();
}

QStringList WildcardLookup::matches(const QString &folder, const QString &pattern)
{
    const WildcardPattern wildcard(pattern);
    std::vector<std::string> names = entryNames(folder);
    std::erase_if(names, [&](const std::string &n) { return !wildcard.matches(std::string_view(n)); });
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return nameOrderLess(a, b); });
    QStringList out;
    out.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string &n : names)
        out.append(QFile::decodeName(QByteArray::fromStdString(n)));
    return out;
}

}  // namespace korvel
