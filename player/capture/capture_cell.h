#pragma once
// One cell of the capture wall (piccopy1(N)): black, showing the picture last copied into it at
// its top-left corner, and keeping a buffer (the last grabbed frame, black around it) for saving.
// Follow mode changes what the cell shows but never its buffer.
#include <QImage>
#include <QWidget>

namespace korvel {

class CaptureCell : public QWidget {
    Q_OBJECT
public:
    // `bufferSize` in pixels: the size of the file a save writes.
    CaptureCell(int number, const QSize &bufferSize, QWidget *parent);

    int number() const { return number_; }
    // A grab: shown and kept in the buffer.
    void grab(const QImage &block);
    // A follow copy: shown only.
    void showBlock(const QImage &block);
    const QImage &shown() const { return shown_; }
    const QImage &buffer() const { return buffer_; }

Q_SIGNALS:
    void hovered(CaptureCell *cell);
    void clicked(CaptureCell *cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int number_;
    QImage shown_;
    QImage buffer_;
    bool pressed_ = false;
};

}  // namespace korvel
