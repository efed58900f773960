#pragma once
// Decoded pictures of a libvlc media player, taken through its video callbacks into a frame
// buffer that our own widgets paint. The callbacks never wait for the UI thread.
#include <QImage>
#include <QMutex>
#include <QObject>

struct libvlc_media_player_t;

namespace korvel {

class VlcVideoOutput : public QObject {
    Q_OBJECT
public:
    explicit VlcVideoOutput(QObject *parent = nullptr);
    // Release the libvlc player attached here before destroying this: libvlc calls the
    // buffer callbacks until its video output closes, which a stop alone does not do.
    ~VlcVideoOutput() override;

    // Route the player's pictures here (call before it plays).
    void attach(libvlc_media_player_t *player);
    // Thread-safe copy of the latest complete picture; null when idle. The image shares the
    // decoder's buffer (no pixel copy) and stays valid however long it is kept. Non-square
    // source pixels are told by dotsPerMeterX/Y (pixel width : height = dpmY : dpmX).
    QImage currentFrame() const;
    // Back to idle (black): called when media closes.
    void clear();

Q_SIGNALS:
    // Posted to the UI thread when a new picture is complete.
    void frameReady();

private:
    void onFramePosted();
    void readDisplayAspect();

    // implementation details are the VLC layer's own
    struct Buffers;
    Buffers *d_;
};

}  // namespace korvel
