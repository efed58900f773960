// velmo-dvd: plays a DVD (the drive, a VIDEO_TS folder or an image) in one skinned window.
#include "dvd/app/dvd_app.h"
#include "dvd/app/dvd_mpris.h"
#include "dvd/window/dvd_window.h"
#include "framework/settings/settings_store.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_prefetch.h"
#include "platform/desktop/display_backend.h"
#include "platform/desktop/mpris_service.h"
#include "platform/desktop/qt_translations.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/termination_signals.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char **argv)
{
    korvel::chooseDisplayBackend();
    // A second start ends at once, before any window, and changes nothing.
    korvel::SingleInstance instance;
    if (!instance.acquire(QStringLiteral("velmo-dvd")))
        return 0;
    // The window's pictures decode on a thread of their own while Qt starts.
    const korvel::SkinPrefetch pictures(korvel::DvdWindow::firstShowPictures());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmo-dvd"));
    QApplication::setQuitOnLastWindowClosed(false);
    korvel::installQtTranslations(app);
    // A desktop logging out (SIGTERM, SIGHUP) ends the event loop; the window's unload then puts
    // the screen saver back.
    korvel::quitOnTerminationSignals();

    const QStringList args = QApplication::arguments();
    korvel::SettingsStore store;
    korvel::DvdApp dvd(korvel::DvdServices::real(), store);
    QObject::connect(&app, &QApplication::aboutToQuit, &dvd, [&dvd] { dvd.unload(false); });
    dvd.start(args.size() > 1 ? args.at(1) : QString());
    // Desktop panels, media keys and playerctl reach the player over the session bus, when one runs.
    korvel::DvdMpris mprisModel(dvd, args.size() > 1 ? args.at(1) : QString());
    const auto mpris = korvel::MprisService::onSessionBus(mprisModel, korvel::DvdMpris::identity());
    // The icon goes on once the window is up: decoding it is not worth a later first picture.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(korvel::skinPixmap(QStringLiteral("icons/velmo-dvd.png"), 1.0))); });
    return QApplication::exec();
}
