#pragma once
// A clock for tests of the real engines: a libvlc player playing a ten-second clip. Where a test
// must let time go by (to show that something did NOT happen meanwhile, or that something ran
// faster than real time), it reads this clock instead of the wall clock: a loaded machine slows
// the clock's player as it slows the one under test. Header only: for tests that link korvel_vlc.
#include "platform/vlc/vlc_media_player.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QTest>

namespace korvel::test {

class MediaClock {
public:
    // Starts the clock and waits until it runs; false when it never did.
    bool start()
    {
        // Silent, where nothing chose a sound output for this process's engine yet.
        if (qEnvironmentVariableIsEmpty("KORVEL_VLC_AOUT"))
            qputenv("KORVEL_VLC_AOUT", "dummy");
        static const QString clip = [] {
            const QString path = testTempRoot() + QStringLiteral("/media-clock-10s.mpg");
            return QFile::exists(path) || makeMediaClip(path, ClipKind::Mpeg1Video, 10.0) ? path : QString();
        }();
        return !clip.isEmpty() && player_.setFileName(clip)
            && QTest::qWaitFor([&] { return player_.position() > 0.0; }, 30000);
    }
    // Seconds of the clip played.
    double now() const { return player_.position(); }
    // Runs the caller's events until `seconds` more have passed on the clock.
    bool pass(double seconds)
    {
        const double until = now() + seconds;
        return QTest::qWaitFor([&] { return now() >= until; }, 30000 + int(seconds * 1000));
    }

private:
    VlcMediaPlayer player_;
};

}  // namespace korvel::test
