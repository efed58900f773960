#include "framework/skin/skin_prefetch.h"

#include "framework/skin/skin_picture.h"

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace korvel {

namespace {

std::mutex activeMutex;
SkinPrefetch *active = nullptr;

}  // namespace

SkinPrefetch::SkinPrefetch(const QStringList &names)
{
    for (const QString &name : names)
        entries_.push_back({name, {}, false, false});
    {
        const std::lock_guard lock(activeMutex);
        if (!active)
            active = this;
    }
    worker_ = std::thread([this] { decodeAll(); });
}

SkinPrefetch::~SkinPrefetch()
{
    {
        const std::lock_guard lock(activeMutex);
        if (active == this)
            active = nullptr;
    }
    worker_.join();
}

void SkinPrefetch::decodeAll()
{
    // Qt starts on the UI thread meanwhile, and its requests wait on the X server: on two cores
    // a decoder of equal standing takes turns from both. Lowest standing, for this thread only;
    // it still has a core whenever either of them waits.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    // The entries' names never change once the thread runs; only images and flags are shared.
    for (Entry &entry : entries_) {
        QImage image = decodeSkinPictureDirectly(entry.name);
        const std::lock_guard lock(mutex_);
        if (!entry.taken)
            entry.image = std::move(image);
        entry.decoded = true;
        decodedOne_.notify_all();
    }
}

SkinPrefetch *SkinPrefetch::running()
{
    // The prefetch lives in main() for the whole run, and the readers run on the thread that
    // made it, so it cannot go while one uses it.
    const std::lock_guard lock(activeMutex);
    return active;
}

std::optional<QImage> SkinPrefetch::take(const QString &name)
{
    SkinPrefetch *prefetch = running();
    return prefetch ? prefetch->takeEntry(name) : std::nullopt;
}

void SkinPrefetch::forget(const QString &name)
{
    if (SkinPrefetch *prefetch = running())
        prefetch->forgetEntry(name);
}

SkinPrefetch::Entry *SkinPrefetch::untaken(const QString &name)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&name](const Entry &e) { return e.name == name && !e.taken; });
    return it == entries_.end() ? nullptr : &*it;
}

void SkinPrefetch::forgetEntry(const QString &name)
{
    const std::lock_guard lock(mutex_);
    if (Entry *entry = untaken(name)) {
        entry->taken = true;
        entry->image = QImage();
    }
}

std::optional<QImage> SkinPrefetch::takeEntry(const QString &name)
{
    std::unique_lock lock(mutex_);
    Entry *entry = untaken(name);
    if (!entry)
        return std::nullopt;
    decodedOne_.wait(lock, [entry] { return entry->decoded; });
    entry->taken = true;
    // A picture the direct decoder left is the reader's to decode.
    if (entry->image.isNull())
        return std::nullopt;
    return std::move(entry->image);
}

}  // namespace korvel
