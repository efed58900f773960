// links: korvel_cd
// The CD audio device on a BIN/CUE image, played through libvlc with the dummy audio output.
#include "platform/cd/cd_audio_device.h"
#include "tests/support/cd_audio_contract.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

using namespace korvel;

namespace {

class DeviceHarness : public test::CdAudioHarness {
public:
    DeviceHarness()
    {
        // The libvlc instance is made once per process, with the output named before that.
        qputenv("KORVEL_VLC_AOUT", "dummy");
        image_ = test::makeAudioCdImage(dir_.path());
        qputenv("KORVEL_CD_DEVICE", image_.cuePath.toUtf8());
        cd_ = std::make_unique<CdAudioDevice>();
        cd_->setClock([this] { return clock_; });
    }
    ~DeviceHarness() override
    {
        cd_.reset();
        qunsetenv("KORVEL_CD_DEVICE");
    }
    CdAudio &cd() override { return *cd_; }
    QList<qint64> trackLengthsMs() const override
    {
        return {image_.trackLengthMs(1), image_.trackLengthMs(2), image_.trackLengthMs(3)};
    }
    void passIdle(qint64 ms) override { clock_ += ms; }
    bool playFor(qint64 ms) override
    {
        cd_->setTimeFormat(CdAudio::Milliseconds);
        const qint64 from = cd_->position();
        return QTest::qWaitFor([&] { return cd_->position() >= from + ms; }, int(ms) + 5000);
    }
    void settle() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    bool waitForMode(int mode, qint64 ms) override
    {
        return QTest::qWaitFor([&] { return cd_->mode() == mode; }, int(ms) + 5000);
    }
    void placing() override { placed_.start(); }
    // What the device reads ahead of the audible place, plus the time the test took since.
    qint64 slackMs() const override { return 400 + (placed_.isValid() ? placed_.elapsed() : 0); }

private:
    test::TempDir dir_;
    test::AudioCdImage image_;
    std::unique_ptr<CdAudioDevice> cd_;
    qint64 clock_ = 1000000;
    QElapsedTimer placed_;
};

}  // namespace

using test::CdAudioContract;

INSTANTIATE_TEST_SUITE_P(Device, CdAudioContract,
                         testing::Values(test::CdAudioHarnessMaker{
                             "Device", [] { return std::make_unique<DeviceHarness>(); }}),
                         [](const testing::TestParamInfo<test::CdAudioHarnessMaker> &p) { return std::string(p.param.name); });

TEST(CdAudioDevice, NoDiscNoOpen)
{
    test::TempDir dir;
    const QString folder = test::makeVideoCdFolder(dir.path());
    const struct { QString device; } cases[] = {
        {folder},                                      // a folder acting as a disc has no audio
        {dir.file(QStringLiteral("missing.cue"))},
    };
    for (const auto &c : cases) {
        qputenv("KORVEL_CD_DEVICE", c.device.toUtf8());
        CdAudioDevice cd;
        EXPECT_FALSE(cd.command(QStringLiteral("open"))) << c.device.toStdString();
        EXPECT_EQ(cd.mode(), 524);
        EXPECT_FALSE(cd.command(QStringLiteral("eject")));
    }
    qunsetenv("KORVEL_CD_DEVICE");
}
