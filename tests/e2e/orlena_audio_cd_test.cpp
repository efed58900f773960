// links: X11::X11
// orlena started with an audio CD in its drive (a BIN/CUE image standing in for the drive)
// starts the disc by itself: the sound reaches the audio output. The output here is VLC's
// file output, so the test can listen to what a person would hear.
#include "tests/support/cd_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>

using namespace korvel;

namespace {

// The loudest sample of 16-bit PCM after the 44-byte WAV header.
int peakOf(const QByteArray &wav)
{
    int peak = 0;
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2) {
        const auto v = static_cast<qint16>(static_cast<quint8>(wav[i]) | static_cast<quint8>(wav[i + 1]) << 8);
        peak = std::max(peak, std::abs(int(v)));
    }
    return peak;
}

}  // namespace

TEST(OrlenaAudioCd, StartsTheDiscFoundAtStartUpAndPlaysItAloud)
{
    test::TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("disc")));
    const test::AudioCdImage disc = test::makeAudioCdImage(dir.file(QStringLiteral("disc")));
    ASSERT_TRUE(QFile::exists(disc.cuePath));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.file(QStringLiteral("run")));
    env.insert(QStringLiteral("KORVEL_CD_DEVICE"), disc.cuePath);
    env.insert(QStringLiteral("KORVEL_VLC_AOUT"), QStringLiteral("afile"));  // writes ./audiofile.wav
    QDir().mkpath(dir.file(QStringLiteral("run")));
    QFile::setPermissions(dir.file(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess orlena;
    orlena.setProcessEnvironment(env);
    orlena.setWorkingDirectory(dir.path());
    orlena.start(qEnvironmentVariable("KORVEL_BUILD_DIR") + QStringLiteral("/player/orlena"), {});
    ASSERT_TRUE(orlena.waitForStarted());

    // The disc is 4.6 s long; wait until more than a second of sound has been written.
    const QString heard = dir.file(QStringLiteral("audiofile.wav"));
    const qint64 oneSecond = 44100 * 4;
    test::pollUntil([&] { return QFileInfo(heard).size() >= 44 + oneSecond; });
    orlena.kill();
    orlena.waitForFinished();

    QFile f(heard);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no sound reached the output";
    const QByteArray wav = f.readAll();
    EXPECT_GE(wav.size(), 44 + oneSecond);
    // The first track is a 440 Hz tone at about a quarter of full scale.
    EXPECT_GT(peakOf(wav), 4000);
}
