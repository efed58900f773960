// links: korvel_desktop
// Without an X server (offscreen, a console, a Wayland session with no XWayland) the desktop
// services do nothing, report it, and never crash.
#include "platform/desktop/launcher_notice.h"
#include "platform/desktop/launcher_message.h"
#include "platform/desktop/screen_saver.h"
#include "platform/desktop/x11_window_lookup.h"
#include "tests/support/qt_printers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace korvel;

TEST(DesktopWithoutDisplay, ServicesDoNothingAndSaySo)
{
    qunsetenv("DISPLAY");

    ScreenSaver saver;
    EXPECT_FALSE(saver.suppress());
    EXPECT_FALSE(saver.isSuppressed());
    EXPECT_EQ(saver.rememberedTimeout(), -1);
    EXPECT_FALSE(saver.restore());

    EXPECT_EQ(findTopLevelWindowByTitle(QStringLiteral("Autorun")), 0u);
    EXPECT_FALSE(sendLauncherMessage(0x400001));

    // The clipboard step does not depend on the launcher being there.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier text"));
    EXPECT_FALSE(LauncherNotice::send());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
}
