// links: korvel_fakes
#include "platform/fake/fake_cd_audio.h"
#include "tests/support/cd_audio_contract.h"

using namespace korvel;

namespace {

// Runs the shared CD audio contract against the fake. The harness moves the fake's clock by
// calling advance(), so the waits take no real time.
class FakeHarness : public test::CdAudioHarness {
public:
    FakeHarness() { cd_.insertDisc(trackLengthsMs()); }
    CdAudio &cd() override { return cd_; }
    QList<qint64> trackLengthsMs() const override { return {1000, 2000, 1600}; }
    void passIdle(qint64 ms) override { cd_.advance(ms); }
    bool playFor(qint64 ms) override
    {
        // Refusing before advance() keeps the clock still when nothing plays.
        if (cd_.mode() != CdAudio::Playing)
            return false;
        cd_.advance(ms);
        return true;
    }
    void settle() override {}
    bool waitForMode(int mode, qint64 ms) override
    {
        // The mode is checked before each 10 ms step, so a mode already reached costs no time. The
        // bound is inclusive: a wait of 100 may advance 110 ms.
        for (qint64 t = 0; t <= ms && cd_.mode() != mode; t += 10)
            cd_.advance(10);
        return cd_.mode() == mode;
    }
    qint64 slackMs() const override { return 0; }

    FakeCdAudio cd_;
};

}  // namespace

using test::CdAudioContract;

INSTANTIATE_TEST_SUITE_P(Fake, CdAudioContract,
                         testing::Values(test::CdAudioHarnessMaker{
                             "Fake", [] { return std::make_unique<FakeHarness>(); }}),
                         [](const testing::TestParamInfo<test::CdAudioHarnessMaker> &p) { return std::string(p.param.name); });

TEST(FakeCdAudio, RecordsCommandsAndNeedsADisc)
{
    FakeCdAudio cd;
    EXPECT_FALSE(cd.command(QStringLiteral("open")));  // empty drive
    cd.insertDisc({60000, 60000});
    EXPECT_TRUE(cd.command(QStringLiteral("open")));
    EXPECT_TRUE(cd.command(QStringLiteral("play")));
    // One second past the end of the first 60000 ms track, so the position must name track 2.
    cd.advance(61000);
    cd.setTimeFormat(CdAudio::Tmsf);
    EXPECT_EQ(cd.position(), 2 | 1 << 16);  // track 2, 0:01, frame 0
    EXPECT_TRUE(cd.command(QStringLiteral("eject")));
    EXPECT_EQ(cd.ejectCount(), 1);
    // The refused "open" on the empty drive is recorded too, hence two of them.
    EXPECT_EQ(cd.commands(), QStringList({"open", "open", "play", "eject"}));
    cd.removeDisc();
    EXPECT_FALSE(cd.command(QStringLiteral("open")));
}
