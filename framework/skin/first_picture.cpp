#include "framework/skin/first_picture.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace korvel {

namespace {

// Watches the widget for its shows (its native window exists from then on, and may be made anew
// between shows) and the native window for its first exposure; Qt paints and flushes the exposed
// window before the posted work runs.
class FirstPictureWatch : public QObject {
public:
    FirstPictureWatch(QWidget *window, QObject *context, std::function<void()> work)
        : QObject(context), window_(window), work_(std::move(work))
    {
        window->installEventFilter(this);
        watchNativeWindow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            watchNativeWindow();
        } else if (watched != window_ && event->type() == QEvent::Expose) {
            // An expose that uncovers nothing (the window going away) is no picture.
            if (window_ && window_->windowHandle() && window_->windowHandle()->isExposed())
                QMetaObject::invokeMethod(this, &FirstPictureWatch::runOnce, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void watchNativeWindow()
    {
        QWindow *native = window_ ? window_->windowHandle() : nullptr;
        if (!native)
            return;
        if (native->isExposed())
            QMetaObject::invokeMethod(this, &FirstPictureWatch::runOnce, Qt::QueuedConnection);
        else
            native->installEventFilter(this);  // once, however often it is asked
    }

    void runOnce()
    {
        if (!work_)
            return;
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        deleteLater();
        work();
    }

    QPointer<QWidget> window_;
    std::function<void()> work_;
};

}  // namespace

void afterFirstPicture(QWidget *window, QObject *context, std::function<void()> work)
{
    new FirstPictureWatch(window->window(), context, std::move(work));
}

}  // namespace korvel
