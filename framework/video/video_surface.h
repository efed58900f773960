#pragma once
// The widget our players paint their pictures on: the latest frame of a source, aspect kept,
// black where there is no picture, with the DVD window's zoom modes.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace korvel {

class VideoSurface : public QWidget {
    Q_OBJECT
public:
    enum ZoomMode { Fit = 0, ZoomIn = 1, ZoomOut = 2 };
    // Zoom in shows the centre of the fitted picture 1.5 times larger (cropped by the widget);
    // zoom out shows it at 0.75 of the fitted size, with black around it.
    static constexpr double kZoomInFactor = 1.5;
    static constexpr double kZoomOutFactor = 0.75;

    using FrameSource = std::function<QImage()>;

    explicit VideoSurface(QWidget *parent = nullptr);

    // Where pictures come from; asked on every paint. An empty source (or a null image) paints black.
    void setFrameSource(FrameSource source);
    // Follow anything with `QImage currentFrame() const` and a `frameReady()` signal (a media
    // player, the DVD navigator): repaints on each new picture, black once the source is gone.
    template <class Source>
    void follow(Source *source)
    {
        disconnect(followed_);
        const QPointer<Source> guard(source);
        setFrameSource([guard] { return guard ? guard->currentFrame() : QImage(); });
        if (source)
            followed_ = connect(source, &Source::frameReady, this, &VideoSurface::frameUpdated);
    }

    int zoomMode() const { return zoom_; }
    // Modes other than 0, 1 and 2 are refused.
    bool setZoomMode(int mode);

    // Enlarged pictures are filtered (smooth) unless this is off; reduced ones are always drawn
    // by nearest pixels, which keeps them sharp at a fifth of the cost of filtering (a frame of
    // the default video window: 0.3 ms against 1.6 ms).
    void setSmoothScaling(bool on);

    // Where a frame of `frame` pixels with the given pixel shape (width / height of one source
    // pixel) is drawn in an area of `area`, for a zoom mode. Null for an empty frame or area.
    static QRectF pictureRect(const QSize &frame, double pixelAspect, const QSize &area, int zoom);
    // Pixel shape told by an image's resolution (see VlcVideoOutput::currentFrame).
    static double pixelAspectOf(const QImage &frame);

public Q_SLOTS:
    // A new picture is ready: repaint soon (repaints coalesce), only its area when it lands
    // where the last one did.
    void frameUpdated();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where `frame` is drawn in this widget now.
    QRect drawnRect(const QImage &frame) const;

    FrameSource source_;
    QMetaObject::Connection followed_;
    int zoom_ = Fit;
    bool smooth_ = true;
    // Where the last paint put the picture (empty: nowhere).
    QRect lastDrawn_;
};

}  // namespace korvel
