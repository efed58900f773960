// links: korvel_desktop
#include "framework/settings/settings_store.h"
#include "platform/desktop/cd_source.h"
#include "platform/desktop/drives.h"
#include "platform/desktop/wildcard_lookup.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace korvel;

namespace {

// The two start-up probes as the panel runs them on the root FindCdDrive gives.
struct Probes {
    QString vcdProbe;  // VcdFolder + first "*1*.dat"
    QString cdProbe;   // CdRoot + first "*01*.cda"
};

// A lookup that finds nothing adds an empty name, so a failed probe equals the bare folder it
// searched. The tests below use that to tell "no such disc" from a hit.
Probes probe(const QString &cdRoot)
{
    const QString vcdFolder = cdRoot + QStringLiteral("mpegav/");
    return {vcdFolder + WildcardLookup::firstMatch(vcdFolder, QStringLiteral("*1*.dat")),
            cdRoot + WildcardLookup::firstMatch(cdRoot, QStringLiteral("*01*.cda"))};
}

// Each test gets a fresh fixture, and so an empty settings store and an empty disc folder.
class FindCdDriveTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A settings store of our own, so the machine's settings never take part.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    // The environment belongs to the whole process, so both variables are cleared here, before the
    // temporary folders they point into are deleted with the fixture.
    void TearDown() override
    {
        qunsetenv("KORVEL_CD_DEVICE");
        qunsetenv("XDG_CONFIG_HOME");
    }
    test::TempDir config_;
    test::TempDir discs_;
};

}  // namespace

// Changes the named disc three times within one process, so FindCdDrive() has to read the variable
// again on each call.
TEST_F(FindCdDriveTest, NamedDiscsGiveTheRootsTheProbesExpect)
{
    const QString vcd = test::makeVideoCdFolder(discs_.file(QStringLiteral("vcd")));
    const test::AudioCdImage image = test::makeAudioCdImage(discs_.path());

    qputenv("KORVEL_CD_DEVICE", vcd.toUtf8());
    const QString vcdRoot = FindCdDrive();
    // The root ends in a slash because the probes append names to it directly.
    EXPECT_EQ(vcdRoot, vcd + QLatin1Char('/'));
    EXPECT_EQ(probe(vcdRoot).vcdProbe, vcd + QStringLiteral("/mpegav/avseq01.dat"));
    EXPECT_EQ(probe(vcdRoot).cdProbe, vcdRoot);  // no "Track01.cda": no audio CD

    qputenv("KORVEL_CD_DEVICE", image.cuePath.toUtf8());
    const QString audioRoot = FindCdDrive();
    // An image gets a "cdda:" root with the cue file in the place of a folder, and its tracks are
    // then found by name below it.
    EXPECT_EQ(audioRoot, QStringLiteral("cdda:") + image.cuePath + QLatin1Char('/'));
    EXPECT_EQ(probe(audioRoot).cdProbe, audioRoot + QStringLiteral("Track01.cda"));
    EXPECT_EQ(probe(audioRoot).vcdProbe, audioRoot + QStringLiteral("mpegav/"));  // no video CD

    // A named disc that does not exist gives an empty root; the search does not move on to a real
    // drive.
    qputenv("KORVEL_CD_DEVICE", discs_.file(QStringLiteral("gone.cue")).toUtf8());
    EXPECT_EQ(FindCdDrive(), QString());
}

TEST_F(FindCdDriveTest, TheSettingNamesTheDiscWhenTheEnvironmentDoesNot)
{
    const QString vcd = test::makeVideoCdFolder(discs_.file(QStringLiteral("vcd")));
    // Must come after SetUp() has redirected the configuration folder, or the value would land in
    // the user's own settings.
    ASSERT_TRUE(WriteSetting(QStringLiteral("korvel"), QStringLiteral("cd"), QStringLiteral("device"), vcd));
    qunsetenv("KORVEL_CD_DEVICE");
    EXPECT_EQ(FindCdDrive(), vcd + QLatin1Char('/'));

    const QString other = test::makeVideoCdFolder(discs_.file(QStringLiteral("other")), 1);
    // The setting still names the first folder here, so both sources compete and the result shows
    // which one is preferred.
    qputenv("KORVEL_CD_DEVICE", other.toUtf8());  // the environment wins (tests)
    EXPECT_EQ(FindCdDrive(), other + QLatin1Char('/'));
}

// The kind follows from the path alone, with neither the variable nor the setting involved.
// Missing and empty paths both give None.
TEST_F(FindCdDriveTest, SourceKindsByWhatThePathIs)
{
    const test::AudioCdImage image = test::makeAudioCdImage(discs_.path());
    const struct { QString path; CdSource::Kind kind; } cases[] = {
        {discs_.path(), CdSource::Kind::Folder},
        {image.cuePath, CdSource::Kind::Image},
        {discs_.file(QStringLiteral("missing")), CdSource::Kind::None},
        {QStringLiteral("/dev/null"), CdSource::Kind::None},  // a character device is no disc
        {QString(), CdSource::Kind::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CdSource::fromPath(c.path).kind(), c.kind) << c.path.toStdString();
}

// The result depends on the machine: without a CD-ROM drive the root must be empty, otherwise it
// must be that of the first listed drive.
TEST_F(FindCdDriveTest, WithoutANamedDiscTheFirstCdRomDriveWins)
{
    // With the variable gone and the fixture's settings store empty, nothing names a disc and the
    // drive list decides.
    qunsetenv("KORVEL_CD_DEVICE");
    const QStringList drives = Drives::cdromDevices();
    if (drives.isEmpty()) {
        EXPECT_EQ(FindCdDrive(), QString());
        return;
    }
    EXPECT_EQ(FindCdDrive(), Drives::cdromRoot(drives.front()));
}
