// orlena: audio files, video files, audio CDs and video CDs behind a skinned panel.
#include "platform/desktop/single_instance.h"
#include "player/app/orlena_app.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char **argv)
{
    // Shaped windows, placement and the launcher's window lookup exist only on X11; under
    // Wayland the program runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // A second start ends at once and silently, before any window; the running copy is not told.
    korvel::SingleInstance instance;
    if (!instance.acquire(QStringLiteral("orlena")))
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orlena"));
    QApplication::setQuitOnLastWindowClosed(false);

    korvel::OrlenaApp orlena(korvel::OrlenaServices::real());
    orlena.start();
    // The icon goes on once the panel is up: decoding it is not worth a later first picture.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/skins/icons/orlena.png"))); });
    return QApplication::exec();
}
