#pragma once
// velmo-dvd on a navigator double: the source the program chose, what reached the outside
// (screen saver held, launcher notice, end of the program) in order, a settings file of its own,
// and clicks on the zones of the window's skin surface.
#include "dvd/app/dvd_app.h"
#include "dvd/window/dvd_window.h"
#include "framework/settings/settings_store.h"
#include "framework/tiles/notification_tile.h"
#include "platform/fake/fake_dvd_navigator.h"
#include "tests/support/temp_dir.h"
#include "tests/widget/skin_mouse.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPointer>
#include <memory>
#include <optional>

namespace korvel::test {

struct DvdHarness {
    QString firstDrive = QStringLiteral("/dev/sr0");
    QStringList events;                  // "navigator SOURCE", "saver off", "saver back", "notice", "end N"
    QPointer<FakeDvdNavigator> nav;
    // Set up the disc before the navigator is handed over.
    std::function<void(FakeDvdNavigator &)> disc = [](FakeDvdNavigator &n) { n.setTitles({3, 2}, {90, 30}); };

    TempDir home;
    SettingsStore store{home.file(QStringLiteral("korvel/settings.ini"))};
    std::optional<DvdApp> app;

    DvdServices services()
    {
        DvdServices s;
        s.makeNavigator = [this](const QString &source) -> std::unique_ptr<DvdNavigator> {
            events << QStringLiteral("navigator ") + source;
            auto n = std::make_unique<FakeDvdNavigator>();
            disc(*n);
            nav = n.get();
            return n;
        };
        s.firstDrive = [this] { return firstDrive; };
        s.launcherNotice = [this] {
            events << QStringLiteral("notice");
            return false;
        };
        s.suppressScreenSaver = [this]() -> std::shared_ptr<void> {
            events << QStringLiteral("saver off");
            return std::shared_ptr<void>(nullptr, [this](void *) { events << QStringLiteral("saver back"); });
        };
        s.endProcess = [this](int status) { events << QStringLiteral("end %1").arg(status); };
        return s;
    }

    DvdApp &make()
    {
        app.emplace(services(), store);
        return *app;
    }
    // Started as the program starts: the window, then the disc once the event loop runs.
    DvdApp &start(const QString &source = QStringLiteral("/discs/film"))
    {
        make().start(source);
        QCoreApplication::processEvents();
        return *app;
    }
    DvdWindow *window() const { return app->window(); }

    // A title playing: the one given, from its start, its length shown by a display tick.
    void playTitle(int title)
    {
        nav->jumpToTitle(title);
        window()->displayTick();
        nav->clearCalls();
    }

    void clickZone(int zone, Qt::MouseButton button = Qt::LeftButton)
    {
        HotZoneSurface *surface = window()->surface();
        const QPointF at = zoneCentre(*surface, zone);
        sendMouse(surface, QEvent::MouseButtonPress, at, button);
        sendMouse(surface, QEvent::MouseButtonRelease, at, button);
    }

    bool tileShown(DvdTileId id) const
    {
        const NotificationTile *tile = app->tileIfLoaded(id);
        return tile && tile->isVisible();
    }

    QString label(const char *name) const
    {
        const auto *l = window()->findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
};

}  // namespace korvel::test
