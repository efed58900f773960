// orlena: audio files, video files, audio CDs and video CDs behind a skinned panel.
#include "framework/settings/settings_store.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_prefetch.h"
#include "platform/desktop/display_backend.h"
#include "platform/desktop/mpris_service.h"
#include "platform/desktop/qt_translations.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/termination_signals.h"
#include "platform/instance/instance_channel.h"
#include "player/app/orlena_app.h"
#include "player/app/orlena_mpris.h"
#include "player/panel/skin_panel.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char **argv)
{
    korvel::chooseDisplayBackend();
    // A second start ends at once, before any window. Files named on its command line go to
    // the running copy, as a desktop's "open with" expects; without files it is not told.
    korvel::SingleInstance instance;
    if (!instance.acquire(QStringLiteral("orlena"))) {
        QStringList files;
        for (int i = 1; i < argc; ++i)
            files << QString::fromLocal8Bit(argv[i]);
        if (!files.isEmpty())
            korvel::InstanceChannel::send(QStringLiteral("orlena"), files, 5000);
        return 0;
    }

    // The pictures of the panel the stored skin choice names decode on a thread of their own while
    // Qt starts. The splash's picture is not among them: it shows after the panel, and decoding it
    // beside Qt's start took processor time from the panel on a busy machine.
    korvel::SettingsStore store;
    const korvel::SkinPrefetch pictures(korvel::SkinPanel::firstShowPictures(korvel::OrlenaApp::activeSkin(store)));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orlena"));
    QApplication::setQuitOnLastWindowClosed(false);
    korvel::installQtTranslations(app);
    // A desktop logging out (SIGTERM, SIGHUP) ends the program in order, so the screen saver
    // settings come back.
    korvel::quitOnTerminationSignals();

    QStringList files = QApplication::arguments();
    files.removeFirst();

    korvel::OrlenaApp orlena(korvel::OrlenaServices::real(store), store);
    korvel::InstanceChannel channel;
    channel.listen(QStringLiteral("orlena"));
    QObject::connect(&channel, &korvel::InstanceChannel::filesReceived, &orlena, &korvel::OrlenaApp::playFiles);
    orlena.start(files);
    // Desktop panels, media keys and playerctl reach the player over the session bus, when one runs.
    korvel::OrlenaMpris mprisModel(orlena);
    const auto mpris = korvel::MprisService::onSessionBus(mprisModel, korvel::OrlenaMpris::identity());
    // The icon goes on once the panel is up: decoding it is not worth a later first picture.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(korvel::skinPixmap(QStringLiteral("icons/orlena.png"), 1.0))); });
    return QApplication::exec();
}
