#include "platform/vlc/vlc_video_output.h"

#include "platform/vlc/vlc_functions.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace korvel {

namespace {

constexpr unsigned kAlign = 64;
// Pictures libvlc may hold at once; one more slot is made when the shown one is busy.
constexpr unsigned kPictures = 3;
// Qt's default resolution (96 dpi) in dots per metre; only the ratio of X to Y matters here.
constexpr double kDotsPerMeter = 3780.0;

unsigned roundUp(unsigned value, unsigned to) { return (value + to - 1) / to * to; }

struct PixelBuffer {
    explicit PixelBuffer(size_t bytes)
        : data(static_cast<uchar *>(std::aligned_alloc(kAlign, roundUp(static_cast<unsigned>(bytes), kAlign))))
    {
    }
    ~PixelBuffer() { std::free(data); }
    PixelBuffer(const PixelBuffer &) = delete;
    PixelBuffer &operator=(const PixelBuffer &) = delete;
    uchar *data;
};

struct Frame {
    std::shared_ptr<PixelBuffer> pixels;
    unsigned width = 0;
    unsigned height = 0;
    unsigned pitch = 0;
};

void releaseFrameRef(void *ref) { delete static_cast<std::shared_ptr<PixelBuffer> *>(ref); }

// Whether `offered` is `size` rounded up the way decoders align their buffers.
bool isAlignedFrom(unsigned size, unsigned offered)
{
    return offered == size || offered == roundUp(size, 16) || offered == roundUp(size, 32) ||
           offered == roundUp(size, 64);
}

}  // namespace

// libvlc writes each picture into a slot we hand out; "display" makes that slot the shown frame.
// A slot is reused only when nobody else holds its buffer (the shown frame or an image a painter
// still keeps), otherwise it gets a fresh buffer, so pictures handed out are never overwritten.
struct VlcVideoOutput::Buffers {
    explicit Buffers(VlcVideoOutput *o) : owner(o) {}

    VlcVideoOutput *owner;
    libvlc_media_player_t *player = nullptr;
    std::atomic<bool> posted{false};

    mutable QMutex mutex;
    unsigned width = 0;
    unsigned height = 0;
    unsigned pitch = 0;
    unsigned lines = 0;
    std::vector<Frame> pictures;
    std::vector<bool> locked;
    Frame shown;
    // The picture size the last format asked for (until clear()), to recognise the aligned
    // size libvlc offers when it reopens its output for the same video.
    unsigned askedWidth = 0;
    unsigned askedHeight = 0;
    // Width : height the picture is shown at, read on the UI thread from the video track once
    // the decoder has reported it; 0 until then.
    bool shapeKnown = false;
    double displayAspect = 0.0;
    // Counts format changes, so a shape read while the output reopened is not kept for the new one.
    unsigned formats = 0;

    static unsigned setup(void **opaque, char *chroma, unsigned *width, unsigned *height,
                          unsigned *pitches, unsigned *lines)
    {
        auto *b = static_cast<Buffers *>(*opaque);
        if (*width == 0 || *height == 0)
            return 0;
        std::memcpy(chroma, "RV32", 4);
        QMutexLocker lock(&b->mutex);
        // libvlc opens its output first at the picture's size, then again at the decoder's
        // aligned size (640x384 for 640x360) and would stretch the picture into all of it. Keep
        // asking for the picture's own size: no stretch, and no scaling work.
        if (b->askedWidth > 0 && isAlignedFrom(b->askedWidth, *width) && isAlignedFrom(b->askedHeight, *height)) {
            *width = b->askedWidth;
            *height = b->askedHeight;
        }
        b->askedWidth = *width;
        b->askedHeight = *height;
        b->width = *width;
        b->height = *height;
        b->pitch = roundUp(*width * 4, 32);
        // Converters may write whole macroblock rows.
        b->lines = roundUp(*height, 16);
        b->pictures.assign(kPictures, Frame{});
        b->locked.assign(kPictures, false);
        b->shapeKnown = false;
        ++b->formats;
        pitches[0] = b->pitch;
        lines[0] = b->lines;
        return kPictures;
    }

    static void cleanup(void *) {}

    static void *lock(void *opaque, void **planes)
    {
        auto *b = static_cast<Buffers *>(opaque);
        QMutexLocker guard(&b->mutex);
        size_t pick = b->pictures.size();
        for (size_t i = 0; i < b->pictures.size(); ++i) {
            if (!b->locked[i] && b->pictures[i].pixels.use_count() == 1) {
                pick = i;
                break;
            }
        }
        if (pick == b->pictures.size()) {
            pick = static_cast<size_t>(std::find(b->locked.begin(), b->locked.end(), false) - b->locked.begin());
            if (pick == b->pictures.size()) {
                b->pictures.emplace_back();
                b->locked.push_back(false);
            }
            b->pictures[pick] = Frame{std::make_shared<PixelBuffer>(size_t{b->pitch} * b->lines),
                                      b->width,
                                      b->height,
                                      b->pitch};
        }
        b->locked[pick] = true;
        planes[0] = b->pictures[pick].pixels->data;
        return reinterpret_cast<void *>(pick + 1);
    }

    static void unlock(void *opaque, void *picture, void *const *)
    {
        auto *b = static_cast<Buffers *>(opaque);
        const size_t index = reinterpret_cast<size_t>(picture) - 1;
        QMutexLocker guard(&b->mutex);
        if (index < b->locked.size())
            b->locked[index] = false;
    }

    static void display(void *opaque, void *picture)
    {
        auto *b = static_cast<Buffers *>(opaque);
        const size_t index = reinterpret_cast<size_t>(picture) - 1;
        {
            QMutexLocker guard(&b->mutex);
            if (index >= b->pictures.size() || !b->pictures[index].pixels)
                return;
            b->shown = b->pictures[index];
        }
        // One notice in flight at a time: a busy UI thread gets the latest picture, not a queue.
        if (!b->posted.exchange(true)) {
            VlcVideoOutput *o = b->owner;
            QMetaObject::invokeMethod(o, [o] { o->onFramePosted(); }, Qt::QueuedConnection);
        }
    }
};

VlcVideoOutput::VlcVideoOutput(QObject *parent) : QObject(parent), d_(new Buffers(this)) {}

VlcVideoOutput::~VlcVideoOutput() { delete d_; }

void VlcVideoOutput::attach(libvlc_media_player_t *player)
{
    if (!player)
        return;
    d_->player = player;
    vlc().libvlc_video_set_callbacks(player, &Buffers::lock, &Buffers::unlock, &Buffers::display, d_);
    vlc().libvlc_video_set_format_callbacks(player, &Buffers::setup, &Buffers::cleanup);
}

QImage VlcVideoOutput::currentFrame() const
{
    QMutexLocker guard(&d_->mutex);
    const Frame &f = d_->shown;
    if (!f.pixels)
        return {};
    QImage image(static_cast<const uchar *>(f.pixels->data), static_cast<int>(f.width), static_cast<int>(f.height),
                 f.pitch, QImage::Format_RGB32, &releaseFrameRef, new std::shared_ptr<PixelBuffer>(f.pixels));
    // Non-square pixels (a 4:3 video CD of 352x240, or a picture libvlc stretched): the image's
    // resolution tells their shape.
    if (d_->shapeKnown) {
        const double pixelAspect = d_->displayAspect * f.height / f.width;
        if (std::abs(pixelAspect - 1.0) > 0.001) {
            image.setDotsPerMeterX(qRound(kDotsPerMeter / pixelAspect));
            image.setDotsPerMeterY(qRound(kDotsPerMeter));
        }
    }
    return image;
}

void VlcVideoOutput::clear()
{
    {
        QMutexLocker guard(&d_->mutex);
        d_->shown = Frame{};
        d_->askedWidth = 0;
        d_->askedHeight = 0;
    }
    Q_EMIT frameReady();
}

void VlcVideoOutput::onFramePosted()
{
    d_->posted = false;
    bool known = false;
    {
        QMutexLocker guard(&d_->mutex);
        known = d_->shapeKnown;
    }
    if (!known && d_->player)
        readDisplayAspect();
    Q_EMIT frameReady();
}

// The media lists its streams with their shapes. A file lists them under the ids the player
// selects them by. A DVD's list does not: it gains fresh entries, numbered in order, each time the
// disc passes between menu and title, so there the newest video entry is the one shown. An entry
// is listed at once and gets its size and shape a moment after its first picture.
void VlcVideoOutput::readDisplayAspect()
{
    libvlc_media_t *media = vlc().libvlc_media_player_get_media(d_->player);
    if (!media)
        return;
    unsigned format = 0;
    {
        QMutexLocker guard(&d_->mutex);
        format = d_->formats;
    }
    const int current = vlc().libvlc_video_get_track(d_->player);
    libvlc_media_track_t **tracks = nullptr;
    const unsigned count = vlc().libvlc_media_tracks_get(media, &tracks);
    const libvlc_video_track_t *selected = nullptr;
    const libvlc_video_track_t *newest = nullptr;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t *t = tracks[i];
        if (t->i_type != libvlc_track_video || !t->video)
            continue;
        newest = t->video;
        if (current >= 0 && t->i_id == current)
            selected = t->video;
    }
    const libvlc_video_track_t *shown = selected ? selected : newest;
    if (shown && shown->i_width > 0 && shown->i_height > 0) {
        const bool square = shown->i_sar_num == 0 || shown->i_sar_den == 0;
        const double sar = square ? 1.0 : static_cast<double>(shown->i_sar_num) / shown->i_sar_den;
        QMutexLocker guard(&d_->mutex);
        if (d_->formats == format) {
            d_->displayAspect = sar * shown->i_width / shown->i_height;
            d_->shapeKnown = true;
        }
    }
    if (tracks)
        vlc().libvlc_media_tracks_release(tracks, count);
    vlc().libvlc_media_release(media);
}

}  // namespace korvel
