// links: orlena_tables
// orlena switches the X server's screen saver off while its video window exists and gives the
// timeout found back when it ends, by its close button or by a termination signal.
#include "player/tables/panel_zone_tables.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/orlena_process.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

using namespace korvel;
using test::OrlenaProcess;

namespace {

constexpr int CloseZone = 23;

enum class Ending { CloseButton, Terminate };

// Polls, since the setting is changed by another process at a moment the test can't know.
bool waitForTimeout(int expected)
{
    return test::pollUntil([&] { return test::screenSaverTimeout() == expected; });
}

class OrlenaScreenSaver : public testing::TestWithParam<Ending> {};

}  // namespace

TEST_P(OrlenaScreenSaver, OffWhileTheVideoWindowExistsAndBackAfterTheEnd)
{
    const test::MediaFixtures &media = test::mediaFixtures();
    ASSERT_TRUE(media.ok);
    // A known non-zero timeout comes first, so that the 0 expected later can't be a value that was
    // there already.
    ASSERT_TRUE(test::runXset({QStringLiteral("s"), QStringLiteral("600")}));
    const QString found = test::screenSaverLine();
    ASSERT_EQ(test::screenSaverTimeout(), 600) << found.toStdString();

    OrlenaProcess orlena(OrlenaProcess::Sound::Silent);
    ASSERT_TRUE(orlena.start({media.mpeg}));
    ASSERT_NE(orlena.waitForPanel().id, 0u);
    // A failure here doesn't stop the test, so the ending below is still tried.
    EXPECT_TRUE(waitForTimeout(0)) << "while the video window exists: " << test::screenSaverLine().toStdString();

    if (GetParam() == Ending::CloseButton)
        orlena.clickZone(firstSkinZones().zone(CloseZone));
    else
        orlena.terminate();
    // The settings line is read only after the exit, because until then the timeout may still be
    // 0.
    ASSERT_TRUE(orlena.waitForExit(test::kPatientMs));
    // A process killed by a signal counts as CrashExit, so in the Terminate case orlena must catch
    // the signal and exit by itself.
    EXPECT_EQ(orlena.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(test::screenSaverLine(), found);
}

INSTANTIATE_TEST_SUITE_P(Endings, OrlenaScreenSaver, testing::Values(Ending::CloseButton, Ending::Terminate),
                         [](const testing::TestParamInfo<Ending> &param) {
                             // Gives names ending in /CloseButton and /Terminate in place of
                             // gtest's default /0 and /1.
                             return param.param == Ending::CloseButton ? "CloseButton" : "Terminate";
                         });
