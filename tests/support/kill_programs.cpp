#include "tests/support/kill_programs.h"

#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "player/panel/panel_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/dvd_fixture.h"
#include "tests/support/popup_menu.h"
#include "tests/support/tone_clips.h"
#include "tests/support/x11_screen.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QThread>


namespace korvel::test {

namespace {

constexpr int DvdBookmarkZone = 17;
constexpr int DvdPauseZone = 13;
constexpr int DvdMenuUpZone = 23;
constexpr int DvdMenuDownZone = 24;
constexpr int DvdActivateZone = 26;

QPointF dvdZoneCentre(int zone)
{
    const HotZone &z = dvdPanelZones().zone(zone);
    return {(z.left + z.right) / 2.0, (z.top + z.bottom) / 2.0};
}

const HotZone &firstSkinZone(const char *command)
{
    const ZoneTable &zones = firstSkinZones();
    for (int i = 0; i < zones.size(); ++i)
        if (zones.command(i) == QLatin1String(command))
            return zones.zone(i);
    return zones.zone(0);
}

// The screen's pixels in a rectangle of a window.
QImage grab(const PanelWindow &window, const QRect &r)
{
    return grabScreen(r.translated(window.geometry.topLeft()));
}

// The elapsed time (Label2) on the DVD window's display strip, in window pixels at 96 dpi.
QRect elapsedTextRect()
{
    const QPoint at = dvd_layout::ElapsedText / 15;
    return {at.x(), at.y(), 60, 15};
}

// Polls `done` every 100 ms until it holds or the time is up.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// A press and release on the first item of a menu ("添加书签"), in one go and without waiting
// for it: the caller is then already watching when the program starts to write.
void clickFirstItem(const QRect &menu)
{
    const QPoint p(menu.center().x(), menu.top() + 10);
    QProcess::startDetached(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(p.x() - 1), QString::number(p.y()),
                       QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
}

void endProcess(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
}

}  // namespace

BookmarkingPrograms::BookmarkingPrograms() = default;

BookmarkingPrograms::~BookmarkingPrograms()
{
    endProcess(dvd_);
}

QString BookmarkingPrograms::settingsFolder() const
{
    return orlena_.file(QStringLiteral("config/korvel"));
}

QString BookmarkingPrograms::runtimeFolder() const
{
    return orlena_.file(QStringLiteral("run"));
}

QString BookmarkingPrograms::settingsPath() const
{
    return settingsFolder() + QStringLiteral("/settings.ini");
}

bool BookmarkingPrograms::start(KillProgram program, std::string *why)
{
    if (program == KillProgram::VelmoDvd)
        return startDvd(why);
    if (clip_.isEmpty()) {
        QList<ToneStep> steps;
        for (const int hz : secondsToneHz())
            steps.append({hz, 1.0});
        const QString path = orlena_.file(QStringLiteral("seconds.mp3"));
        if (!makeToneClip(path, steps)) {
            *why = "cannot make the clip";
            return false;
        }
        clip_ = path;
    }
    if (!orlena_.start({clip_}) || orlena_.waitForPanel().id == 0) {
        *why = "orlena did not show its panel";
        return false;
    }
    // The first skin's bookmark button sits in the drawer, which stays open from now on.
    orlena_.clickZone(firstSkinZone("expandPanel"));
    return true;
}

bool BookmarkingPrograms::startDvd(std::string *why)
{
    if (disc_.isEmpty()) {
        QString error;
        disc_ = DvdFixture::folder(&error);
        if (disc_.isEmpty()) {
            *why = error.toStdString();
            return false;
        }
    }
    QProcessEnvironment runtime;
    runtime.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    orlena_.startVelmoDvd(dvd_, {disc_}, runtime);
    if (!dvd_.waitForStarted()) {
        *why = "velmo-dvd did not start";
        return false;
    }
    dvdWindow_ = orlena_.waitForWindow(QStringLiteral("Korvel Velmo-DVD"));
    if (dvdWindow_.id == 0) {
        *why = "no velmo-dvd window";
        return false;
    }
    // The disc starts in its menu, the elapsed time standing still: once its picture is steady,
    // the menu's upper button plays title 1 (a press before the menu has read its buttons is
    // lost, so press again while the time stands still), which is paused as soon as it runs.
    QImage idle = grab(dvdWindow_, elapsedTextRect());
    if (!waitUntil([&] {
            const QImage now = grab(dvdWindow_, elapsedTextRect());
            const bool steady = now == idle;
            idle = now;
            return steady;
        }, 10000)) {
        *why = "the velmo-dvd display never settled";
        return false;
    }
    const QDeadlineTimer deadline(40000);
    bool playing = false;
    while (!playing && !deadline.hasExpired()) {
        orlena_.clickInWindow(dvdWindow_, dvdZoneCentre(DvdMenuDownZone));
        orlena_.clickInWindow(dvdWindow_, dvdZoneCentre(DvdMenuUpZone));
        orlena_.clickInWindow(dvdWindow_, dvdZoneCentre(DvdActivateZone));
        playing = waitUntil([&] { return grab(dvdWindow_, elapsedTextRect()) != idle; }, 3000);
    }
    if (!playing) {
        *why = "no title started from the velmo-dvd menu";
        return false;
    }
    // A bookmark needs the title's length, which the display learns on its ticks: let the time
    // move on once more before the pause (a slow build reads it later).
    const QImage started = grab(dvdWindow_, elapsedTextRect());
    if (!waitUntil([&] { return grab(dvdWindow_, elapsedTextRect()) != started; }, 10000)) {
        *why = "the velmo-dvd title stood still after it started";
        return false;
    }
    orlena_.clickInWindow(dvdWindow_, dvdZoneCentre(DvdPauseZone));
    return true;
}

bool BookmarkingPrograms::addBookmark(KillProgram program, const std::function<void()> &justBefore)
{
    if (program == KillProgram::Orlena) {
        const auto &e = panel_layout::FirstSkin.expansion;
        orlena_.clickTwips(QPointF(e.panel.left + e.bookmark.left + e.bookmark.width / 2.0,
                                   e.panel.top + e.bookmark.top + e.bookmark.height / 2.0));
    } else {
        orlena_.clickInWindow(dvdWindow_, dvdZoneCentre(DvdBookmarkZone));
    }
    const QRect menu = waitForPopupMenu();
    if (menu.isEmpty())
        return false;
    if (justBefore)
        justBefore();
    clickFirstItem(menu);
    return true;
}

void BookmarkingPrograms::kill(KillProgram program)
{
    endProcess(program == KillProgram::Orlena ? orlena_.process() : dvd_);
}

qint64 BookmarkingPrograms::processId(KillProgram program)
{
    return (program == KillProgram::Orlena ? orlena_.process() : dvd_).processId();
}

bool BookmarkingPrograms::isRunning(KillProgram program)
{
    return (program == KillProgram::Orlena ? orlena_.process() : dvd_).state() == QProcess::Running;
}

}  // namespace korvel::test
