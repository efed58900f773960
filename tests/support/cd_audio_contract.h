#pragma once
// The cases every CdAudio must pass, run against the real device (on the BIN/CUE image) and the
// fake alike. Include once in a test program and instantiate CdAudioContract with its harness.
#include "framework/components/cd_audio.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace korvel::test {

class CdAudioHarness {
public:
    virtual ~CdAudioHarness() = default;
    virtual CdAudio &cd() = 0;
    // Track lengths of the disc in the drive, as its CUE sheet gives them (milliseconds).
    virtual QList<qint64> trackLengthsMs() const = 0;
    // Time passes while the disc does not play (the three-second rule of "prev").
    virtual void passIdle(qint64 ms) = 0;
    // Lets the disc play on until its position moved at least `ms`; false when it does not.
    virtual bool playFor(qint64 ms) = 0;
    // Lets the device act on its commands (the real one starts its engine from the event loop).
    virtual void settle() = 0;
    // Until the mode is `mode`, for at most `ms` of disc time; whether it got there.
    virtual bool waitForMode(int mode, qint64 ms) = 0;
    // Called just before the contract puts playback somewhere it then reads back.
    virtual void placing() {}
    // How far a position read while playing may run ahead of where playback was last put: the
    // real disc plays on however slowly the test runs, so its slack grows with the time since.
    virtual qint64 slackMs() const = 0;
};

struct CdAudioHarnessMaker {
    const char *name;
    std::function<std::unique_ptr<CdAudioHarness>()> make;
};

inline std::string PrintToString(const CdAudioHarnessMaker &m)
{
    return m.name;
}

class CdAudioContract : public testing::TestWithParam<CdAudioHarnessMaker> {
protected:
    void SetUp() override
    {
        h_ = GetParam().make();
        ASSERT_TRUE(h_);
        lengths_ = h_->trackLengthsMs();
        ASSERT_EQ(lengths_.size(), 3);
    }
    CdAudio &cd() { return h_->cd(); }
    qint64 start(int track) const
    {
        qint64 ms = 0;
        for (int t = 1; t < track; ++t)
            ms += lengths_[t - 1];
        return ms;
    }
    qint64 discLength() const { return start(4); }
    qint64 ms()
    {
        cd().setTimeFormat(CdAudio::Milliseconds);
        return cd().position();
    }
    int tmsfTrack()
    {
        cd().setTimeFormat(CdAudio::Tmsf);
        const int track = static_cast<int>(cd().position() & 127);
        cd().setTimeFormat(CdAudio::Milliseconds);
        return track;
    }
    // Puts the disc, paused, a little into `track`.
    void pauseInside(int track, qint64 offset = 500)
    {
        ASSERT_TRUE(cd().setFrom(start(track) + offset));
        ASSERT_TRUE(cd().command(QStringLiteral("play")));
        h_->settle();
        ASSERT_TRUE(cd().command(QStringLiteral("pause")));
        ASSERT_EQ(tmsfTrack(), track);
    }

    std::unique_ptr<CdAudioHarness> h_;
    QList<qint64> lengths_;
};

TEST_P(CdAudioContract, ModesFollowTheCommands)
{
    const struct { const char *command; bool ok; int mode; } steps[] = {
        {"play", false, 524},  {"pause", false, 524}, {"stop", false, 524}, {"next", false, 524},
        {"prev", false, 524},  {"close", false, 524}, {"open", true, 525},  {"open", true, 525},
        {"pause", false, 525}, {"stop", true, 525},   {"play", true, 526},  {"play", true, 526},
        {"pause", true, 529},  {"pause", true, 529},  {"play", true, 526},  {"stop", true, 525},
        {"play", true, 526},   {"close", true, 524},  {"open", true, 525},  {"play", true, 526},
        {"eject", true, 524},  {"eject", false, 524}, {"rewind", false, 524},
    };
    EXPECT_EQ(cd().mode(), 524);
    for (const auto &s : steps) {
        EXPECT_EQ(cd().command(QString::fromLatin1(s.command)), s.ok) << s.command;
        h_->settle();
        EXPECT_EQ(cd().mode(), s.mode) << s.command;
    }
    EXPECT_EQ(cd().tracks(), 0);
    EXPECT_EQ(cd().position(), 0);
}

TEST_P(CdAudioContract, TracksAsTheTableOfContentsGivesThem)
{
    EXPECT_FALSE(cd().setTrack(1));  // not open
    ASSERT_TRUE(cd().command(QStringLiteral("open")));
    EXPECT_EQ(cd().tracks(), 3);
    EXPECT_EQ(cd().track(), 1);
    for (int t = 1; t <= 3; ++t) {
        ASSERT_TRUE(cd().setTrack(t));
        EXPECT_EQ(cd().track(), t);
        EXPECT_EQ(cd().trackStart(), start(t)) << t;
        EXPECT_EQ(cd().trackLength(), lengths_[t - 1]) << t;
    }
    EXPECT_FALSE(cd().setTrack(0));
    EXPECT_FALSE(cd().setTrack(4));
    EXPECT_EQ(cd().track(), 3);
    // Choosing the track the lengths are read for moves nothing: the position timer does it
    // every second while the disc plays.
    EXPECT_EQ(ms(), 0);
    EXPECT_EQ(cd().mode(), 525);
}

TEST_P(CdAudioContract, NextAndPrevStepThroughTheTracks)
{
    ASSERT_TRUE(cd().command(QStringLiteral("open")));
    EXPECT_EQ(tmsfTrack(), 1);
    const struct { const char *command; bool ok; int track; } steps[] = {
        {"next", true, 2}, {"next", true, 3},
        {"next", false, 3},  // the last track: it stays
        {"prev", true, 3},   // the start of the current track
        {"prev", true, 2},   {"prev", true, 1},
        {"prev", true, 1},   // never before track 1
    };
    for (const auto &s : steps) {
        EXPECT_EQ(cd().command(QString::fromLatin1(s.command)), s.ok) << s.command;
        EXPECT_EQ(tmsfTrack(), s.track) << s.command;
        EXPECT_EQ(ms(), start(s.track)) << s.command;
        EXPECT_EQ(cd().mode(), 525) << s.command;  // moves keep the mode
    }
}

TEST_P(CdAudioContract, PrevGoesFurtherBackOnlyWithinThreeSeconds)
{
    ASSERT_TRUE(cd().command(QStringLiteral("open")));
    pauseInside(3);
    EXPECT_GT(ms(), start(3));
    EXPECT_TRUE(cd().command(QStringLiteral("prev")));
    EXPECT_EQ(ms(), start(3));
    h_->passIdle(2900);
    EXPECT_TRUE(cd().command(QStringLiteral("prev")));  // within three seconds: one back
    EXPECT_EQ(ms(), start(2));
    h_->passIdle(3100);
    EXPECT_TRUE(cd().command(QStringLiteral("prev")));  // later: the start of the current track
    EXPECT_EQ(ms(), start(2));
    EXPECT_TRUE(cd().command(QStringLiteral("prev")));
    EXPECT_EQ(ms(), start(1));
    EXPECT_EQ(cd().mode(), 529);
    h_->settle();
    EXPECT_EQ(cd().mode(), 529);
    EXPECT_EQ(ms(), start(1));
}

TEST_P(CdAudioContract, TmsfPacksTrackMinuteSecondFrame)
{
    ASSERT_TRUE(cd().command(QStringLiteral("open")));
    ASSERT_TRUE(cd().setTimeFormat(CdAudio::Tmsf));
    EXPECT_FALSE(cd().setFrom(4 | 1 << 16));  // there is no track 4
    h_->placing();
    ASSERT_TRUE(cd().setFrom(2 | 0 << 8 | 1 << 16 | 30 << 24));  // track 2, 0:01 and 30 frames
    ASSERT_TRUE(cd().command(QStringLiteral("play")));
    h_->settle();
    ASSERT_TRUE(cd().command(QStringLiteral("pause")));
    const qint64 packed = cd().position();
    EXPECT_EQ(packed & 127, 2);
    EXPECT_EQ((packed >> 8) & 0xff, 0);
    EXPECT_EQ((packed >> 16) & 0xff, 1);
    const qint64 frames = (packed >> 24) & 0xff;
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 30 + h_->slackMs() * 75 / 1000);
    EXPECT_EQ(cd().timeFormat(), CdAudio::Tmsf);
    EXPECT_FALSE(cd().setTimeFormat(5));
    EXPECT_EQ(cd().timeFormat(), CdAudio::Tmsf);
    ASSERT_TRUE(cd().setTimeFormat(CdAudio::Milliseconds));
    EXPECT_GE(cd().position(), start(2) + 1400 - 14);
    EXPECT_LE(cd().position(), start(2) + 1400 + h_->slackMs());
}

TEST_P(CdAudioContract, PlaysOnAndMovesWhilePlaying)
{
    ASSERT_TRUE(cd().command(QStringLiteral("open")));
    ASSERT_TRUE(cd().command(QStringLiteral("play")));
    ASSERT_TRUE(h_->playFor(300));
    EXPECT_EQ(cd().mode(), 526);
    EXPECT_EQ(tmsfTrack(), 1);
    const qint64 before = ms();
    EXPECT_GE(before, 300);

    h_->placing();
    EXPECT_TRUE(cd().command(QStringLiteral("next")));
    EXPECT_EQ(cd().mode(), 526);
    EXPECT_GE(ms(), start(2));
    EXPECT_LE(ms(), start(2) + h_->slackMs());
    ASSERT_TRUE(h_->playFor(300));
    EXPECT_EQ(tmsfTrack(), 2);
    EXPECT_GE(ms(), start(2) + 300);

    h_->placing();
    EXPECT_TRUE(cd().command(QStringLiteral("prev")));
    EXPECT_EQ(cd().mode(), 526);
    EXPECT_LE(ms(), start(2) + h_->slackMs());
    EXPECT_EQ(tmsfTrack(), 2);

    // Rewind as the panel does it, near the start: from the disc start.
    h_->placing();
    ASSERT_TRUE(cd().setFrom(ms() - 5000));
    ASSERT_TRUE(cd().command(QStringLiteral("play")));
    EXPECT_EQ(cd().mode(), 526);
    EXPECT_LE(ms(), h_->slackMs());
    h_->settle();
    EXPECT_EQ(tmsfTrack(), 1);
}

TEST_P(CdAudioContract, TheDiscEndsByItself)
{
    EXPECT_FALSE(cd().setFrom(0));  // not open
    ASSERT_TRUE(cd().command(QStringLiteral("open")));
    ASSERT_TRUE(cd().setFrom(discLength() - 400));
    ASSERT_TRUE(cd().command(QStringLiteral("play")));
    EXPECT_EQ(cd().mode(), 526);
    ASSERT_TRUE(h_->waitForMode(525, 3000));
    EXPECT_EQ(ms(), discLength());
    EXPECT_EQ(tmsfTrack(), 3);
    h_->settle();
    EXPECT_EQ(cd().mode(), 525);  // nothing restarts it

    // Winding past the end lands on it: the disc ends at once.
    ASSERT_TRUE(cd().setFrom(discLength() + 5000));
    ASSERT_TRUE(cd().command(QStringLiteral("play")));
    ASSERT_TRUE(h_->waitForMode(525, 1000));

    // "play" after the end starts the disc again.
    h_->placing();
    ASSERT_TRUE(cd().command(QStringLiteral("play")));
    EXPECT_EQ(cd().mode(), 526);
    EXPECT_LE(ms(), h_->slackMs());
}

TEST_P(CdAudioContract, SilentIsKept)
{
    EXPECT_FALSE(cd().silent());
    EXPECT_TRUE(cd().setSilent(true));
    ASSERT_TRUE(cd().command(QStringLiteral("open")));
    ASSERT_TRUE(cd().command(QStringLiteral("play")));
    h_->settle();
    EXPECT_TRUE(cd().silent());
    EXPECT_TRUE(cd().setSilent(false));
    EXPECT_FALSE(cd().silent());
}

}  // namespace korvel::test
