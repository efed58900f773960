// links: korvel_desktop
// The X11 screen-saver settings on a real X server: switched off, then restored exactly.
#include "platform/desktop/screen_saver.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

using namespace korvel;

namespace {

struct SaverSettings {
    int timeout;
    int interval;
    int preferBlanking;
    int allowExposures;
    bool operator==(const SaverSettings &) const = default;
};

void PrintTo(const SaverSettings &s, std::ostream *out)
{
    *out << "{" << s.timeout << ", " << s.interval << ", " << s.preferBlanking << ", " << s.allowExposures << "}";
}

SaverSettings current(Display *dpy)
{
    SaverSettings s{};
    XGetScreenSaver(dpy, &s.timeout, &s.interval, &s.preferBlanking, &s.allowExposures);
    return s;
}

void put(Display *dpy, const SaverSettings &s)
{
    XSetScreenSaver(dpy, s.timeout, s.interval, s.preferBlanking, s.allowExposures);
    XSync(dpy, False);
}

class ScreenSaverTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(dpy_, nullptr); }
    void TearDown() override
    {
        if (dpy_)
            XCloseDisplay(dpy_);
    }
    Display *dpy_ = XOpenDisplay(nullptr);
};

}  // namespace

TEST_F(ScreenSaverTest, SwitchesOffAndPutsBackExactlyWhatItFound)
{
    const SaverSettings cases[] = {
        {600, 300, DontPreferBlanking, AllowExposures},
        {3600, 5, PreferBlanking, DontAllowExposures},
        {0, 600, PreferBlanking, AllowExposures},  // already off
    };
    for (const SaverSettings &before : cases) {
        put(dpy_, before);
        ScreenSaver saver;
        ASSERT_TRUE(saver.suppress());
        const SaverSettings off = current(dpy_);
        EXPECT_EQ(off, (SaverSettings{0, before.interval, before.preferBlanking, before.allowExposures}));
        EXPECT_EQ(saver.rememberedTimeout(), before.timeout);

        // A second switch-off keeps the first remembered settings, not the switched-off ones.
        EXPECT_TRUE(saver.suppress());
        EXPECT_EQ(saver.rememberedTimeout(), before.timeout);

        EXPECT_TRUE(saver.restore());
        EXPECT_EQ(current(dpy_), before);
        EXPECT_FALSE(saver.restore());
        EXPECT_EQ(current(dpy_), before);
        EXPECT_EQ(saver.rememberedTimeout(), -1);
    }
}

TEST_F(ScreenSaverTest, GoingAwayRestores)
{
    const SaverSettings before{900, 60, DontPreferBlanking, DontAllowExposures};
    put(dpy_, before);
    {
        ScreenSaver saver;
        ASSERT_TRUE(saver.suppress());
        EXPECT_EQ(current(dpy_).timeout, 0);
    }
    EXPECT_EQ(current(dpy_), before);
}
