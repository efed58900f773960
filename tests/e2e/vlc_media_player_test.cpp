// links: korvel_vlc korvel_video_surface
// What only the real libvlc player can show: real pictures, real files that are not media,
// streams, several players, and stopping while libvlc's threads are busy.
#include "framework/video/video_surface.h"
#include "platform/vlc/vlc_media_player.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace korvel {
namespace {

constexpr int kWaitMs = 10000;

// Ends the program if the UI thread is stuck (a deadlock), instead of waiting for the CTest timeout.
class Watchdog {
public:
    explicit Watchdog(const char *what, int seconds = 30)
        : thread_([this, what, seconds] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
                  std::fprintf(stderr, "hung: %s\n", what);
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// Share of pixels that are not (nearly) black.
double litShare(const QImage &frame)
{
    qsizetype lit = 0;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4)
            lit += qGray(frame.pixel(x, y)) > 24;
    return static_cast<double>(lit) / ((frame.height() / 4) * (frame.width() / 4));
}

class VlcMediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("KORVEL_VLC_AOUT", "dummy");
        ASSERT_TRUE(media.ok) << "ffmpeg could not make the media fixtures";
    }
    const test::MediaFixtures &media = test::mediaFixtures();
};

TEST_F(VlcMediaPlayerTest, PicturesOfAnMpegClipAreRealAndKeepTheirShape)
{
    struct Case {
        QString path;
        QSize size;
        double pixelAspect;
    };
    const Case cases[] = {
        {media.mpeg, {640, 360}, 1.0},
        // NTSC video CD: 352x240 shown as 4:3, so each pixel is 10:11.
        {media.vcdSegments[0], {352, 240}, (4.0 / 3.0) / (352.0 / 240.0)},
    };
    VlcMediaPlayer player;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QSignalSpy frames(&player, &MediaPlayer::frameReady);
        QSignalSpy pictures(&player, &MediaPlayer::pictureFound);
        ASSERT_TRUE(player.setFileName(c.path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 5; }, kWaitMs));
        // Told once per start that the media has a picture.
        EXPECT_EQ(pictures.count(), 1);
        const QImage frame = player.currentFrame();
        EXPECT_EQ(frame.size(), c.size);
        EXPECT_GT(litShare(frame), 0.5);
        EXPECT_NEAR(VideoSurface::pixelAspectOf(frame), c.pixelAspect, 0.01);
    }
    // No row lost or added (libvlc offers a buffer of the decoder's aligned 384 rows and would
    // stretch the picture into it): the clip's bottom bands sit exactly where they were made.
    ASSERT_TRUE(player.setFileName(media.mpeg));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.currentFrame().isNull(); }, kWaitMs));
    const QImage frame = player.currentFrame();
    ASSERT_EQ(frame.height(), 360);
    for (int x : {20, 320, 620}) {
        for (int y : {345, 350})
            EXPECT_LT(qGray(frame.pixel(x, y)), 40) << x << "," << y;
        for (int y : {353, 358})
            EXPECT_GT(qGray(frame.pixel(x, y)), 215) << x << "," << y;
    }
    player.setFileName(QString());
    EXPECT_TRUE(player.currentFrame().isNull());
}

TEST_F(VlcMediaPlayerTest, AFrameKeptByAPainterIsNeverOverwritten)
{
    VlcMediaPlayer player;
    QSignalSpy frames(&player, &MediaPlayer::frameReady);
    ASSERT_TRUE(player.setFileName(media.mpeg));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 3; }, kWaitMs));
    const QImage kept = player.currentFrame();
    const QImage snapshot = kept.copy();
    const int seen = frames.count();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= seen + 10; }, kWaitMs));
    EXPECT_TRUE(kept == snapshot);
    EXPECT_FALSE(player.currentFrame() == snapshot);  // the picture did move on
}

TEST_F(VlcMediaPlayerTest, AudioOnlyFilesPlayToTheirEndWithoutPictures)
{
    for (const QString &path : {media.mp3, media.wav}) {
        SCOPED_TRACE(path.toStdString());
        VlcMediaPlayer player;
        QSignalSpy ends(&player, &MediaPlayer::endOfMedia);
        QSignalSpy pictures(&player, &MediaPlayer::pictureFound);
        QThread *endThread = nullptr;
        QObject::connect(&player, &MediaPlayer::endOfMedia, [&] { endThread = QThread::currentThread(); });
        ASSERT_TRUE(player.setFileName(path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.length() > 0; }, kWaitMs));
        EXPECT_NEAR(player.length(), 2.0, 0.2);
        ASSERT_TRUE(ends.wait(kWaitMs));
        EXPECT_EQ(endThread, qApp->thread());
        EXPECT_TRUE(player.currentFrame().isNull());
        EXPECT_EQ(pictures.count(), 0) << "no picture to show";
    }
}

TEST_F(VlcMediaPlayerTest, RateChangesHowFastTheMediaPlays)
{
    VlcMediaPlayer normal;
    VlcMediaPlayer fast;
    QSignalSpy normalEnds(&normal, &MediaPlayer::endOfMedia);
    QSignalSpy fastEnds(&fast, &MediaPlayer::endOfMedia);
    ASSERT_TRUE(fast.setRate(2.0));  // set before opening: it holds for what opens next
    // A video clip: its pictures keep playback on the clock (the dummy sound output of the
    // tests runs ahead by its buffer).
    ASSERT_TRUE(normal.setFileName(media.mpeg));
    ASSERT_TRUE(fast.setFileName(media.mpeg));
    ASSERT_TRUE(fastEnds.wait(kWaitMs));
    // Started together, the clip at double speed is done when the other is about half way.
    EXPECT_EQ(normalEnds.count(), 0);
    EXPECT_LT(normal.position(), 1.7);
}

TEST_F(VlcMediaPlayerTest, FilesThatAreNotMediaNeitherCrashNorEnd)
{
    // Random bytes named .mp3 open (the check is that the file can be read) but libvlc finds
    // nothing to decode: the player tells so once and raises no end, so the end-of-media handler
    // cannot replay it in a loop. An empty file is refused at once.
    VlcMediaPlayer player;
    QSignalSpy ends(&player, &MediaPlayer::endOfMedia);
    QSignalSpy failures(&player, &MediaPlayer::mediaFailed);
    EXPECT_TRUE(player.setFileName(media.corrupt));
    EXPECT_EQ(player.fileName(), media.corrupt);
    // The failure is libvlc's last word on the file: an end would have come before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() > 0; }, kWaitMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(ends.count(), 0);
    EXPECT_TRUE(player.currentFrame().isNull());
    EXPECT_EQ(player.length(), 0.0);
    EXPECT_FALSE(player.setFileName(media.empty));
    EXPECT_EQ(player.fileName(), QString());
    // The player is still usable afterwards.
    EXPECT_TRUE(player.setFileName(media.wav));
    EXPECT_TRUE(ends.wait(kWaitMs));
}

TEST_F(VlcMediaPlayerTest, StreamAddressesAreTakenWithoutACheck)
{
    VlcMediaPlayer player;
    QSignalSpy ends(&player, &MediaPlayer::endOfMedia);
    QSignalSpy failures(&player, &MediaPlayer::mediaFailed);
    // Nothing listens on port 9 of this machine: accepted now, fails later, never "ends".
    const QString address = QStringLiteral("http://127.0.0.1:9/stream.mp3");
    EXPECT_TRUE(player.setFileName(address));
    EXPECT_EQ(player.fileName(), address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() > 0; }, kWaitMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ends.count(), 0);
    // file:// addresses are files and are checked like paths.
    EXPECT_FALSE(player.setFileName(QUrl::fromLocalFile(media.mp3 + ".missing").toString()));
    EXPECT_TRUE(player.setFileName(QUrl::fromLocalFile(media.mp3).toString()));
}

TEST_F(VlcMediaPlayerTest, TwoPlayersPlayAtOnce)
{
    VlcMediaPlayer first;
    VlcMediaPlayer second;
    QSignalSpy firstEnds(&first, &MediaPlayer::endOfMedia);
    QSignalSpy secondEnds(&second, &MediaPlayer::endOfMedia);
    ASSERT_TRUE(first.setFileName(media.mpeg));
    ASSERT_TRUE(second.setFileName(media.vcdSegments[1]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.currentFrame().isNull() && !second.currentFrame().isNull(); },
                                kWaitMs));
    EXPECT_EQ(first.currentFrame().width(), 640);
    EXPECT_EQ(second.currentFrame().width(), 352);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstEnds.count() == 1 && secondEnds.count() == 1; }, kWaitMs));
}

TEST_F(VlcMediaPlayerTest, AnEndQueuedForAReplacedMediaIsDropped)
{
    VlcMediaPlayer player;
    QSignalSpy ends(&player, &MediaPlayer::endOfMedia);
    ASSERT_TRUE(player.setFileName(media.vcdSegments[0]));  // 1 s
    // The UI thread takes no events until libvlc has played the clip to its end (the player
    // then stands at its length): libvlc's end notice waits in the queue meanwhile.
    ASSERT_TRUE(test::pollUntil([&] { return player.length() > 0 && player.position() == player.length(); }));
    ASSERT_TRUE(player.setFileName(media.mpeg));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ends.count(), 0);
    // The new media's own end still arrives, once: it is the last thing libvlc tells of it.
    ASSERT_TRUE(ends.wait(kWaitMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(VlcMediaPlayerTest, StoppingWhileLibvlcDeliversPicturesNeverHangs)
{
    Watchdog watchdog("stop, replace or destroy while playing");
    for (int round = 0; round < 4; ++round) {
        auto player = std::make_unique<VlcMediaPlayer>();
        QSignalSpy frames(player.get(), &MediaPlayer::frameReady);
        ASSERT_TRUE(player->setFileName(media.mpeg));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 2; }, kWaitMs));
        // The UI thread does not take libvlc's notices while it stops: nothing may wait for it.
        // libvlc shows further pictures meanwhile (each in a buffer of its own while the one
        // held here is kept), so its notices are pending when the stop comes.
        const QImage held = player->currentFrame();
        ASSERT_TRUE(test::pollUntil([&] { return player->currentFrame().constBits() != held.constBits(); }, kWaitMs));
        switch (round) {
        case 0: EXPECT_TRUE(player->stop()); break;
        case 1: EXPECT_TRUE(player->setFileName(media.vcdSegments[2])); break;
        case 2: EXPECT_TRUE(player->setFileName(QString())); break;
        case 3: break;  // destroyed while playing
        }
        player.reset();
    }
}

}  // namespace
}  // namespace korvel
