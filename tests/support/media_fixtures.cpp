/*
 * Builds small audio and video files with ffmpeg and hands their paths to tests. The first request
 * in a process takes a lock on the shared folder, works out the paths, and either accepts a set
 * already marked complete or makes every file and then writes the marker. The outcome, success or
 * failure, is kept for the rest of the process. Single clips of another length can be made through
 * the same ffmpeg runner, without lock or marker.
 */
#include "tests/support/media_fixtures.h"

#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>

namespace korvel::test {

namespace {

// Bump when a recipe below changes.
constexpr auto kSetName = "media-v2";

bool runFfmpeg(const QStringList &args)
{
    // False covers every way to fail: ffmpeg not found, still running after 120 s, crashed, or
    // ended with a non-zero code. Its errors go to the test's own stderr.
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-threads", "1"} + args);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

QStringList sine(double seconds, int frequency)
{
    return {"-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(frequency).arg(seconds)};
}

bool makeVcdSegment(const QString &path, double seconds, int frequency)
{
    // A video CD's own format: NTSC VCD MPEG-1 program stream, 4:3 pictures of 352x240.
    return runFfmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=size=352x240:rate=30000/1001"} +
                     sine(seconds, frequency) +
                     QStringList{"-t", QString::number(seconds), "-target", "ntsc-vcd", "-aspect", "4:3", "-f",
                                 "vcd", path});
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

MediaFixtures describe(const QString &dir)
{
    // Only puts paths together and touches no file, so it serves a finished set and one about to
    // be built alike.
    MediaFixtures f;
    f.mp3 = dir + "/sine.mp3";
    f.wav = dir + "/sine.wav";
    f.mpeg = dir + "/clip.mpg";
    f.vcdRoot = dir + "/vcd";
    for (int n = 1; n <= 3; ++n)
        f.vcdSegments << QStringLiteral("%1/mpegav/avseq%2.dat").arg(f.vcdRoot).arg(n, 2, 10, QChar('0'));
    f.corrupt = dir + "/corrupt.mp3";
    f.empty = dir + "/empty.mp3";
    return f;
}

bool build(const MediaFixtures &f)
{
    if (!QDir().mkpath(f.vcdRoot + "/mpegav"))
        return false;
    const double segmentSeconds[] = {1.0, 1.5, 2.0};
    bool ok = makeMediaClip(f.mp3, ClipKind::Mp3, 2) && makeMediaClip(f.wav, ClipKind::Wav, 2) &&
              makeMediaClip(f.mpeg, ClipKind::Mpeg1Video, 2);
    // Segment i gets its own length and pitch: 1 s at 440 Hz, 1.5 s at 550 Hz, 2 s at 660 Hz. The
    // first failure ends the loop.
    for (int i = 0; ok && i < 3; ++i)
        ok = makeVcdSegment(f.vcdSegments[i], segmentSeconds[i], 440 + 110 * i);
    // Fixed seed: the same "corrupt" bytes every run.
    QRandomGenerator random(20250101);
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    // The range is counted in 32-bit words: 65536 bytes are 16384 of them.
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    return ok && writeFile(f.corrupt, noise) && writeFile(f.empty, {});
}

}  // namespace

bool makeMediaClip(const QString &path, ClipKind kind, double seconds)
{
    const QString t = QString::number(seconds);
    switch (kind) {
    case ClipKind::Mp3:
        return runFfmpeg(sine(seconds, 440) + QStringList{"-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", path});
    case ClipKind::Wav:
        return runFfmpeg(sine(seconds, 440) + QStringList{"-ac", "2", "-c:a", "pcm_s16le", path});
    case ClipKind::Mpeg1Video:
        // The last 16 rows are a black band over a white one, so a picture that lost or gained
        // rows on its way shows it.
        return runFfmpeg(QStringList{"-f", "lavfi", "-i",
                                     "testsrc2=size=640x360:rate=25,drawbox=y=344:w=640:h=8:color=black:t=fill,"
                                     "drawbox=y=352:w=640:h=8:color=white:t=fill"} +
                         sine(seconds, 440) +
                         QStringList{"-t", t, "-c:v", "mpeg1video", "-q:v", "4", "-g", "12", "-c:a", "mp2",
                                     "-b:a", "128k", "-f", "mpeg", path});
    }
    // Reached only with a value outside the enum, since each case returns.
    return false;
}

const MediaFixtures &mediaFixtures()
{
    static const MediaFixtures fixtures = [] {
        const QString dir = testTempRoot() + "/" + kSetName;
        // The folder has to exist before the lock, because the lock file lies inside it.
        QDir().mkpath(dir);
        // Test programs may run side by side: one makes the set, the others wait for it.
        QLockFile lock(dir + "/.lock");
        lock.lock();
        MediaFixtures f = describe(dir);
        const QString done = dir + "/.complete";
        // The marker is written last, so a build that broke off leaves none and the next process
        // makes the whole set again; ffmpeg's -y lets it overwrite what is there.
        f.ok = QFile::exists(done) || (build(f) && writeFile(done, "1"));
        return f;
    }();
    return fixtures;
}

}  // namespace korvel::test
