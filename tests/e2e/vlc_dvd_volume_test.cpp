// links: korvel_vlc
// The DVD navigator's volume as a listener hears it: libvlc plays the test disc through ALSA
// into a file (libvlc's own file output leaves the volume out), and the tone written there is
// measured against the same tone played at full volume.
#include "platform/vlc/vlc_dvd_navigator.h"
#include "tests/support/dvd_fixture.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace korvel::test {
namespace {

constexpr int kRate = 48000;

// Before the shared libvlc instance exists: ALSA's default device converted to 16-bit stereo
// 48 kHz and written to heard.raw, then dropped.
QString setUpSound()
{
    static TempDir home;
    const QString heard = home.file(QStringLiteral("heard.raw"));
    QFile rc(home.file(QStringLiteral(".asoundrc")));
    if (rc.open(QIODevice::WriteOnly)) {
        rc.write(QStringLiteral("pcm.!default {\n"
                                "  type plug\n"
                                "  slave { pcm \"korvelfile\"; format S16_LE; rate %1; channels 2 }\n"
                                "}\n"
                                "pcm.korvelfile {\n"
                                "  type file\n"
                                "  slave.pcm \"null\"\n"
                                "  file \"%2\"\n"
                                "  format \"raw\"\n"
                                "}\n")
                     .arg(kRate)
                     .arg(heard)
                     .toUtf8());
    }
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("KORVEL_VLC_AOUT", "alsa");
    return heard;
}
const QString kHeard = setUpSound();

// Level of the tone in what was heard: the median RMS of the 20 ms windows of the left channel
// that hold sound (the disc's menu is silent). 0 when nothing was heard.
double toneLevel(const QByteArray &raw)
{
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    const qsizetype frames = raw.size() / 4;
    const qsizetype window = kRate / 50;
    std::vector<double> levels;
    for (qsizetype start = 0; start + window <= frames; start += window) {
        double sum = 0;
        for (qsizetype i = start; i < start + window; ++i)
            sum += double(samples[2 * i]) * samples[2 * i];
        const double rms = std::sqrt(sum / double(window));
        if (rms > 1)  // the silent menu decodes to zeros; a tone 60 dB down is thrice this
            levels.push_back(rms);
    }
    if (levels.size() < 25)  // half a second at least
        return 0;
    std::nth_element(levels.begin(), levels.begin() + qsizetype(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

// Plays three seconds of title 2 (a 440 Hz tone at an eighth of full scale) at `hundredthsDb`
// and returns the level heard.
double levelHeardAt(const QString &disc, int hundredthsDb, bool setWhilePlaying)
{
    QFile::remove(kHeard);
    {
        VlcDvdNavigator nav(disc);
        if (!setWhilePlaying) {
            EXPECT_EQ(nav.setVolumeLevel(hundredthsDb), DvdError::Ok);
        }
        EXPECT_EQ(nav.startPlayback(), DvdError::Ok);
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav.titleCount() == 2; }, 15000));
        EXPECT_EQ(nav.jumpToTitle(2), DvdError::Ok);
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav.displayNumberA() == 2; }, 15000));
        if (setWhilePlaying) {
            EXPECT_EQ(nav.setVolumeLevel(hundredthsDb), DvdError::Ok);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav.elapsedTimeText() >= QStringLiteral("00:00:03"); }, 15000))
            << nav.elapsedTimeText().toStdString();
        nav.stopPlayback();
    }
    QFile f(kHeard);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return toneLevel(f.readAll());
}

TEST(VlcDvdVolume, EachHundredthOfADecibelIsHeardAsOne)
{
    QString error;
    const QString disc = DvdFixture::folder(&error);
    ASSERT_FALSE(disc.isEmpty()) << error.toStdString();

    const double full = levelHeardAt(disc, 0, false);
    ASSERT_GT(full, 1000) << "the tone at full volume reached the output";
    const struct { int hundredthsDb; bool whilePlaying; } cases[] = {
        {-2000, false}, {-600, false}, {-3000, true},
    };
    for (const auto &c : cases) {
        const double heard = levelHeardAt(disc, c.hundredthsDb, c.whilePlaying);
        ASSERT_GT(heard, 0) << c.hundredthsDb << ": nothing heard";
        EXPECT_NEAR(20 * std::log10(heard / full), c.hundredthsDb / 100.0, 1.0) << c.hundredthsDb;
    }
}

}  // namespace
}  // namespace korvel::test
