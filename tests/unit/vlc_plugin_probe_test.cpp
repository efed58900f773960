// links: korvel_vlc
// The engine check behind "no decoder": a plugin counts only when libvlc could load it.
#include "platform/vlc/vlc_plugin_probe.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(VlcPluginProbe, FindsTheInstalledDvdAccess)
{
    EXPECT_TRUE(vlcDvdPluginAvailable());
    EXPECT_FALSE(vlcPluginLoadable(QStringLiteral("no_such_module"), vlcPluginFolders()));
}

TEST(VlcPluginProbe, AFileThatDoesNotLoadIsNoPlugin)
{
    test::TempDir tmp;
    QFile fake(tmp.file(QStringLiteral("libdvdnav_plugin.so")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a shared object");
    fake.close();
    EXPECT_FALSE(vlcPluginLoadable(QStringLiteral("dvdnav"), {tmp.path()}));
    EXPECT_FALSE(vlcPluginLoadable(QStringLiteral("dvdnav"), {}));
}

}  // namespace
}  // namespace korvel
