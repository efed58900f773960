#include "framework/skin/skin_picture.h"

#include <QImageReader>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace korvel {

static QString resourcePath(const QString &name)
{
    return QStringLiteral(":/skins/") + name;
}

// Skin pictures are PNG or BMP, both read by Qt itself. Read as the named format with no
// guessing, the reader skips asking every image plug-in (each loaded from disk first) whether
// it knows the file, which would cost start-up its first picture.
static QImage readSkinFile(const QString &path, const QString &name)
{
    QImageReader reader(path, name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "bmp" : "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {

// Pictures decoded ahead on the preload thread, by name; a name stays in `pending` until its
// picture is in `ready`.
struct Preloaded {
    std::mutex mutex;
    std::condition_variable done;
    std::set<QString> pending;
    std::map<QString, QImage> ready;
};

Preloaded &preloaded()
{
    static Preloaded p;
    return p;
}

// The preloaded picture of `name`, once its decoding is over; null when it was never preloaded.
QImage takePreloaded(const QString &name)
{
    Preloaded &p = preloaded();
    std::unique_lock lock(p.mutex);
    p.done.wait(lock, [&] { return !p.pending.contains(name); });
    const auto it = p.ready.find(name);
    return it == p.ready.end() ? QImage() : it->second;
}

}  // namespace

static QString doubleSizeName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QPixmap skinPixmap(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        QPixmap big = QPixmap::fromImage(readSkinFile(resourcePath(doubleSizeName(name)), name));
        if (!big.isNull()) {
            big.setDevicePixelRatio(2.0);
            return big;
        }
    }
    return QPixmap::fromImage(skinImage(name));
}

QImage skinImage(const QString &name)
{
    const QImage ahead = takePreloaded(name);
    return ahead.isNull() ? readSkinFile(resourcePath(name), name) : ahead;
}

QImage skinMask(const QString &name)
{
    return skinImage(name);
}

void preloadSkinPictures(const QStringList &names, std::function<void()> first)
{
    Preloaded &p = preloaded();
    {
        std::lock_guard lock(p.mutex);
        for (const QString &name : names)
            p.pending.insert(name);
    }
    // Decoding is plain image work, safe off the UI thread; nothing waits for the thread, which
    // ends by itself once the last picture is in.
    std::thread([names, first = std::move(first)] {
        if (first)
            first();
        Preloaded &ahead = preloaded();
        for (const QString &name : names) {
            QImage image = readSkinFile(resourcePath(name), name);
            std::lock_guard lock(ahead.mutex);
            ahead.ready.emplace(name, std::move(image));
            ahead.pending.erase(name);
            ahead.done.notify_all();
        }
    }).detach();
}

}  // namespace korvel
