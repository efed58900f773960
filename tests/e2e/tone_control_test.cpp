// links: korvel_vlc korvel_fakes PkgConfig::VLC
// The tone control contract for the real control and its double, then what the real one does
// to the libvlc outputs registered with it.
#include "platform/fake/fake_tone_control.h"
#include "platform/vlc/audio_levels.h"
#include "platform/vlc/vlc_instance.h"
#include "platform/vlc/vlc_output_registry.h"
#include "platform/vlc/vlc_tone_control.h"
#include "tests/support/media_fixtures.h"

#include <QFile>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

#include <vlc/vlc.h>

namespace korvel {
namespace {

struct VlcTone {
    static constexpr bool kReal = true;
    static std::unique_ptr<ToneControl> make() { return std::make_unique<VlcToneControl>(); }
};
struct FakeTone {
    static constexpr bool kReal = false;
    static std::unique_ptr<ToneControl> make()
    {
        auto tone = std::make_unique<FakeToneControl>();
        tone->setFailingLines({ToneControl::Midi, ToneControl::LineIn});  // as on a machine without a mixer
        return tone;
    }
};

template <class T>
class ToneControlContract : public ::testing::Test {};
using ToneImplementations = ::testing::Types<VlcTone, FakeTone>;
class ToneNames {
public:
    template <class T>
    static std::string GetName(int) { return T::kReal ? "Vlc" : "Fake"; }
};
TYPED_TEST_SUITE(ToneControlContract, ToneImplementations, ToneNames);

TYPED_TEST(ToneControlContract, SelectorsOfTheCallersAreTakenOthersRefused)
{
    auto tone = TypeParam::make();
    EXPECT_EQ(tone->line(), 0);  // a fresh control acts on the master level
    for (int line : {101, 102, 1, 2, 3, 4, 0}) {
        EXPECT_TRUE(tone->setLine(line)) << line;
        EXPECT_EQ(tone->line(), line);
    }
    for (int line : {5, 100, 103, -1}) {
        EXPECT_FALSE(tone->setLine(line)) << line;
        EXPECT_EQ(tone->line(), 0);
    }
}

TYPED_TEST(ToneControlContract, LevelsReadBackAsIntegersUnclampedPerLine)
{
    auto tone = TypeParam::make();
    const struct {
        int line;
        double written;
        int read;
    } cases[] = {
        {0, 650, 650},      // the capture wall's step above 600 reads back, so its next click stops
        {0, -50, -50},      // and the one below 0
        {0, 614.5, 614},    // halves to even
        {1, 75.5, 76},
        {3, 420, 420},
        {101, -25, -25},    // tone meter bottom
        {102, 605, 605},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(tone->setLine(c.line));
        EXPECT_TRUE(tone->setLevel(c.written)) << c.line << " " << c.written;
        EXPECT_EQ(tone->level(), c.read) << c.line << " " << c.written;
    }
    // Each line kept its own.
    tone->setLine(1);
    EXPECT_EQ(tone->level(), 76);
    tone->setLine(0);
    EXPECT_EQ(tone->level(), 614);
}

TYPED_TEST(ToneControlContract, MidiAndLineInSelectButTheirLevelsFail)
{
    auto tone = TypeParam::make();
    for (int line : {2, 4}) {
        EXPECT_TRUE(tone->setLine(line));
        EXPECT_FALSE(tone->setLevel(300));
        EXPECT_EQ(tone->level(), 0);
    }
}

class VlcOutputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("KORVEL_VLC_AOUT", "dummy");
        ASSERT_NE(sharedVlcInstance(), nullptr);
        for (auto &p : players)
            p = libvlc_media_player_new(sharedVlcInstance());
        master.setLine(VlcToneControl::MasterLine);
        master.setLevel(600);
        lines.setLine(ToneControl::WaveAudio);
        lines.setLevel(600);
        lines.setLine(ToneControl::CdAudioLine);
        lines.setLevel(600);
    }
    void TearDown() override
    {
        for (auto *p : players) {
            registry().remove(p);
            libvlc_media_player_stop(p);
            libvlc_media_player_release(p);
        }
    }
    static VlcOutputRegistry &registry() { return VlcOutputRegistry::instance(); }
    static int volumeFor(double amplitude) { return audio::vlcVolumeForAmplitude(amplitude); }

    libvlc_media_player_t *players[2] = {};
    VlcToneControl master;  // the video window's `q`
    VlcToneControl lines;   // the settings window's `audio`
};

TEST_F(VlcOutputs, MasterScalesEveryOutputEachLineOnlyItsOwn)
{
    auto *wave = players[0];
    auto *cd = players[1];
    registry().add(wave, VlcOutputRegistry::Line::Wave);
    registry().add(cd, VlcOutputRegistry::Line::Cd);
    registry().setPlayerGain(wave, audio::playerVolumeToAmplitude(-600));  // the player's own -6 dB

    master.setLevel(450);  // -10 dB
    lines.setLine(ToneControl::CdAudioLine);
    lines.setLevel(300);   // -20 dB on CD only

    const double minus6 = audio::decibelsToAmplitude(-6);
    EXPECT_EQ(registry().effectiveVolume(wave), volumeFor(minus6 * audio::decibelsToAmplitude(-10)));
    EXPECT_EQ(registry().effectiveVolume(cd), volumeFor(audio::decibelsToAmplitude(-30)));
    // Another control reads the same master (the capture wall reads the knob's level).
    VlcToneControl other;
    EXPECT_EQ(other.level(), 450);

    master.setLevel(0);
    EXPECT_EQ(registry().effectiveVolume(wave), 0);
    EXPECT_EQ(registry().effectiveVolume(cd), 0);
}

TEST_F(VlcOutputs, APlayingOutputGetsItsVolumeAtOnceAndALateOneOnJoining)
{
    ASSERT_TRUE(test::mediaFixtures().ok);
    auto *wave = players[0];
    // Sound into memory, so the volume libvlc's output is given can be seen (the dummy output
    // keeps none).
    static std::atomic<int> outputVolume{-1};
    libvlc_audio_set_callbacks(
        wave, [](void *, const void *, unsigned, int64_t) {}, nullptr, nullptr, nullptr, nullptr, nullptr);
    libvlc_audio_set_volume_callback(wave, [](void *, float volume, bool) { outputVolume = qRound(volume * 100); });
    libvlc_audio_set_format(wave, "S16N", 44100, 2);
    registry().add(wave, VlcOutputRegistry::Line::Wave);
    libvlc_media_t *media =
        libvlc_media_new_path(sharedVlcInstance(), QFile::encodeName(test::mediaFixtures().wav).constData());
    libvlc_media_player_set_media(wave, media);
    libvlc_media_release(media);
    libvlc_media_player_play(wave);
    ASSERT_TRUE(QTest::qWaitFor([&] { return libvlc_media_player_get_time(wave) > 200; }, 10000));

    master.setLevel(300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outputVolume == volumeFor(0.1); }, 2000)) << outputVolume;

    // The CD device registering later starts at the levels already set.
    lines.setLine(ToneControl::CdAudioLine);
    lines.setLevel(450);
    registry().add(players[1], VlcOutputRegistry::Line::Cd);
    EXPECT_EQ(registry().effectiveVolume(players[1]),
              volumeFor(audio::decibelsToAmplitude(-20) * audio::decibelsToAmplitude(-10)));
}

TEST_F(VlcOutputs, BassAndTrebleKeepPlaybackGoingThroughTheEqualizer)
{
    ASSERT_TRUE(test::mediaFixtures().ok);
    auto *wave = players[0];
    registry().add(wave, VlcOutputRegistry::Line::Wave);
    libvlc_media_t *media =
        libvlc_media_new_path(sharedVlcInstance(), QFile::encodeName(test::mediaFixtures().mp3).constData());
    libvlc_media_player_set_media(wave, media);
    libvlc_media_release(media);
    libvlc_media_player_play(wave);
    ASSERT_TRUE(QTest::qWaitFor([&] { return libvlc_media_player_get_time(wave) > 100; }, 10000));

    VlcToneControl tone;
    for (const auto &[line, level] : {std::pair{101, 600}, {102, 0}, {101, 300}, {102, 300}}) {
        tone.setLine(line);
        EXPECT_TRUE(tone.setLevel(level));
        EXPECT_EQ(tone.level(), level);
    }
    // The equalizer switched in and out while playing: the audio chain still runs to the end.
    const libvlc_time_t before = libvlc_media_player_get_time(wave);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return libvlc_media_player_get_time(wave) > before || libvlc_media_player_get_state(wave) == libvlc_Ended; },
        10000));
}

}  // namespace
}  // namespace korvel
