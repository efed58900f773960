#pragma once
// The player on test doubles, driven as a user drives it: a started program on its own harness,
// mouse clicks on the zones of the panel's skin surface, and the state of the CD in the drive.
#include "framework/skin/hot_zone_surface.h"
#include "framework/tiles/notification_tile.h"
#include "player/panel/skin_definition.h"
#include "player/panel/skin_panel.h"
#include "tests/support/qt_printers.h"
#include "tests/widget/orlena_harness.h"
#include "tests/widget/skin_mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSemaphore>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

namespace korvel::test {

// A left click (press, release) at the centre of a zone of the panel.
inline void clickZone(SkinPanel *panel, int zone)
{
    HotZoneSurface *surface = panel->surface();
    const QPointF at = zoneCentre(*surface, zone);
    sendMouse(surface, QEvent::MouseButtonPress, at);
    EXPECT_EQ(surface->pressedZone(), zone) << "the centre of zone " << zone << " belongs to another zone";
    sendMouse(surface, QEvent::MouseButtonRelease, at);
}

inline void clickZones(SkinPanel *panel, std::initializer_list<int> zones)
{
    for (const int zone : zones)
        clickZone(panel, zone);
}

inline bool tileShown(const OrlenaApp &app, PlayerTileId id)
{
    const NotificationTile *tile = app.tileIfLoaded(id);
    return tile && tile->isVisible();
}

// Zones at the same index in both skins, and a few of one skin only.
namespace zone {
inline constexpr int Rewind = 0, Previous = 1, Play = 2, Next = 3, FastForward = 4, Pause = 5, Stop = 6, Eject = 7,
                     FullScreen = 8, PlusTen = 21;
// NO.k, k = 1 … 10.
inline constexpr int no(int k) { return 10 + k; }
inline constexpr int FirstSkinWeb = 38;
inline constexpr int SecondSkinFullScreen = 24, SecondSkinLoop = 27;
}  // namespace zone

enum class CdState { None, Playing, Paused, Stopped };

// A started player on its own harness. Script the harness (disc, matches, media, skin) before
// start(); the harness's lambdas point at it, so a rig never moves.
struct PlayerRig {
    OrlenaHarness h;
    std::optional<OrlenaApp> app;

    PlayerRig() = default;
    PlayerRig(const PlayerRig &) = delete;
    PlayerRig &operator=(const PlayerRig &) = delete;

    void useSecondSkin() { h.store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")); }
    void useSkin(bool second)
    {
        if (second)
            useSecondSkin();
    }

    // Start-up is over once the disc probe, which runs off the UI thread, has answered.
    void start(OrlenaServices services)
    {
        app.emplace(std::move(services), h.store);
        app->start();
        ASSERT_TRUE(waitFor([&] { return !app->session().state().VcdFolder.isEmpty(); }));
    }
    void start() { start(h.services()); }

    SkinPanel *panel() { return app->activePanel(); }
    OrlenaSession &session() { return app->session(); }
    PanelState &state() { return app->session().state(); }

    // A file in the media player (it starts), then the position; the calls so far are forgotten.
    void loadFile(const QString &path, double at = 0)
    {
        ASSERT_TRUE(h.media.contains(path)) << path.toStdString();
        ASSERT_TRUE(session().player().setFileName(path));
        session().player().setPosition(at);
        h.player->clearCalls();
    }

    // Started with one file of `lengthSeconds` known, which then plays from `at`.
    void startWithFile(const QString &path, double lengthSeconds, double at = 0)
    {
        h.media[path] = lengthSeconds;
        start();
        if (!::testing::Test::HasFatalFailure())
            loadFile(path, at);
    }

    // The disc started at start-up is put at `ms` from its start and left in `state`; the
    // commands so far are forgotten.
    void putCd(CdState state, qint64 ms = 0)
    {
        if (state == CdState::None)
            return;
        ASSERT_TRUE(h.cd) << "no disc was inserted";
        FakeCdAudio &cd = *h.cd;
        cd.setTimeFormat(CdAudio::Milliseconds);
        cd.setFrom(ms);
        cd.command(QStringLiteral("play"));
        if (state == CdState::Paused)
            cd.command(QStringLiteral("pause"));
        if (state == CdState::Stopped)
            cd.command(QStringLiteral("stop"));
        cd.clearCommands();
    }
};

// Folder lookups that, once held, wait until released, as on a drive that is slow to answer.
struct GatedLookups {
    std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>(0);

    OrlenaServices wrap(OrlenaServices s) const
    {
        s.firstMatch = [inner = s.firstMatch, held = held, gate = gate](const QString &folder, const QString &pattern) {
            if (*held) {
                gate->acquire();
                gate->release();
            }
            return inner(folder, pattern);
        };
        return s;
    }
    void hold() { *held = true; }
    void release() { gate->release(); }
    // A test that stops early lets the held lookups go.
    ~GatedLookups() { release(); }
};

inline QStringList repeated(const char *command, int times)
{
    return QStringList(times, QString::fromLatin1(command));
}

}  // namespace korvel::test
