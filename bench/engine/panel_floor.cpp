// The least a Qt panel can do while a file plays, as a reference for the whole-program CPU
// figures: a frameless window the panel's size whose 90 ms timer moves a title one step in a
// strip and turns a 40x40 animation cell, and whose 1000 ms timer writes a time text; with
// `video`, also a 573x414 video surface (the video window's own widget) showing a 640x360
// picture 25 times a second. It holds the file open (and decodes nothing), so the driver times it
// from the same moment as the others.
//   bench_panel_floor <file> [video]
#include "framework/video/video_surface.h"
#include "platform/desktop/display_backend.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class AnimationCell : public QWidget {
public:
    using QWidget::QWidget;
    void step() { ++frame_; update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromHsv(frame_ * 30 % 360, 160, 200));
    }

private:
    int frame_ = 0;
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && !(argc == 3 && qstrcmp(argv[2], "video") == 0))
        return 2;
    korvel::chooseDisplayBackend();
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;

    QWidget panel(nullptr, Qt::Window | Qt::FramelessWindowHint);
    panel.resize(573, 96);
    QWidget strip(&panel);
    strip.setGeometry(180, 20, 200, 16);
    QLabel title(QStringLiteral("A title that scrolls through the strip"), &strip);
    title.adjustSize();
    AnimationCell cell(&panel);
    cell.setGeometry(20, 20, 40, 40);
    QLabel time(QStringLiteral("00:00"), &panel);
    time.setGeometry(400, 20, 60, 16);

    QTimer display;
    QObject::connect(&display, &QTimer::timeout, [&] {
        const int x = title.x() - 3;
        title.move(x < -title.width() ? strip.width() : x, 0);
        cell.step();
    });
    display.start(90);
    int seconds = 0;
    QTimer position;
    QObject::connect(&position, &QTimer::timeout, [&] {
        ++seconds;
        time.setText(QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10,
                                                                                            QLatin1Char('0')));
    });
    position.start(1000);

    panel.show();
    // Two decoded-size pictures taken in turn.
    QImage pictures[2] = {QImage(640, 360, QImage::Format_RGB32), QImage(640, 360, QImage::Format_RGB32)};
    pictures[0].fill(QColor(40, 60, 200));
    pictures[1].fill(QColor(200, 60, 40));
    int shown = 0;
    korvel::VideoSurface video;
    QTimer frames;
    if (argc == 3) {
        video.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        video.resize(573, 414);
        video.setFrameSource([&] { return pictures[shown % 2]; });
        QObject::connect(&frames, &QTimer::timeout, &video, [&] {
            ++shown;
            video.frameUpdated();
        });
        frames.start(40);
        video.show();
    }
    return QApplication::exec();
}
