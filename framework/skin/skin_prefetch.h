#pragma once
// Decodes the skin pictures a window needs before it first shows, on a thread of its own that
// starts before Qt does: the decoding then runs beside the application's own start-up instead of
// after it. The skin picture readers take each picture from here once, waiting for it if it is
// not decoded yet; a picture asked for a second time, or never listed, is decoded as usual.
#include <QImage>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace korvel {

class SkinPrefetch {
public:
    // Starts decoding `names` (as the skin picture readers name them) in this order. One
    // prefetch at a time serves the readers; it lives as long as the object.
    explicit SkinPrefetch(const QStringList &names);
    ~SkinPrefetch();
    SkinPrefetch(const SkinPrefetch &) = delete;
    SkinPrefetch &operator=(const SkinPrefetch &) = delete;

    // The decoded picture of `name` when the running prefetch lists it, decoded it and has not
    // handed it out yet; none otherwise.
    static std::optional<QImage> take(const QString &name);
    // Drops `name` without waiting for it: a reader that needs another picture in its place (the
    // double-size one on a high-density screen) leaves nothing behind for the rest of the run.
    static void forget(const QString &name);

private:
    struct Entry {
        QString name;
        QImage image;
        bool decoded = false;
        bool taken = false;
    };

    static SkinPrefetch *running();
    // The first entry named `name` not handed out or forgotten yet; call with mutex_ held.
    Entry *untaken(const QString &name);
    std::optional<QImage> takeEntry(const QString &name);
    void forgetEntry(const QString &name);
    void decodeAll();

    std::mutex mutex_;
    std::condition_variable decodedOne_;
    std::vector<Entry> entries_;
    std::thread worker_;
};

}  // namespace korvel
