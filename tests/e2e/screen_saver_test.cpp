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
    // Compares all four fields, so a restore that gets only the timeout right still fails.
    bool operator==(const SaverSettings &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SaverSettings. A failed comparison then prints the four numbers.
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

// Xlib queues requests per connection. The ScreenSaver is not handed this Display, so the XSync
// makes sure the server has applied the settings before it looks at them.
void put(Display *dpy, const SaverSettings &s)
{
    XSetScreenSaver(dpy, s.timeout, s.interval, s.preferBlanking, s.allowExposures);
    XSync(dpy, False);
}

class ScreenSaverTest : public testing::Test {
protected:
    // The connection is opened by the member initialiser. A failed assertion here skips the test
    // body but still runs TearDown, hence the null check there.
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
    // The third case starts at timeout 0: suppress must still count as holding the saver, remember
    // 0 and let restore succeed.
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
        // Only the timeout may change, to 0; for the first case {600, 300, ...} becomes {0, 300,
        // ...}.
        EXPECT_EQ(off, (SaverSettings{0, before.interval, before.preferBlanking, before.allowExposures}));
        EXPECT_EQ(saver.rememberedTimeout(), before.timeout);

        // A second switch-off keeps the first remembered settings, not the switched-off ones.
        EXPECT_TRUE(saver.suppress());
        EXPECT_EQ(saver.rememberedTimeout(), before.timeout);

        EXPECT_TRUE(saver.restore());
        EXPECT_EQ(current(dpy_), before);
        // Nothing is held any more, so a second restore reports false and leaves the server alone.
        EXPECT_FALSE(saver.restore());
        EXPECT_EQ(current(dpy_), before);
        // -1 means nothing is remembered; 0 could not serve, as it is a real remembered timeout in
        // the third case.
        EXPECT_EQ(saver.rememberedTimeout(), -1);
    }
}

TEST_F(ScreenSaverTest, GoingAwayRestores)
{
    const SaverSettings before{900, 60, DontPreferBlanking, DontAllowExposures};
    put(dpy_, before);
    {
        // The inner block ends the saver's life without a restore call, so its destructor has to
        // put the settings back.
        ScreenSaver saver;
        ASSERT_TRUE(saver.suppress());
        EXPECT_EQ(current(dpy_).timeout, 0);
    }
    EXPECT_EQ(current(dpy_), before);
}

TEST_F(ScreenSaverTest, LeavesATimeoutSetWhileItHeldTheSaverOff)
{
    // Two programs overlap (the saver is one per X session), or the user sets a timeout meanwhile:
    // whoever restores puts back its settings only over the 0 it set, so the saver ends up on.
    const SaverSettings before{600, 60, DontPreferBlanking, AllowExposures};
    const struct {
        const char *name;
        bool firstRestoresFirst;
    } cases[] = {{"first in, first out", true}, {"first in, last out", false}};
    // First out early: `first` puts 600 over the 0, then `second` finds 600 and leaves it. Last
    // out early: `second` puts its remembered 0 over 0, then `first` puts back 600. Both orders
    // end at `before`.
    for (const auto &c : cases) {
        put(dpy_, before);
        ScreenSaver first, second;
        ASSERT_TRUE(first.suppress());
        ASSERT_TRUE(second.suppress());
        EXPECT_EQ(second.rememberedTimeout(), 0) << c.name;
        ScreenSaver &early = c.firstRestoresFirst ? first : second;
        ScreenSaver &late = c.firstRestoresFirst ? second : first;
        EXPECT_TRUE(early.restore()) << c.name;
        EXPECT_TRUE(late.restore()) << c.name;
        EXPECT_EQ(current(dpy_), before) << c.name;
        EXPECT_FALSE(late.isSuppressed()) << c.name;
    }

    put(dpy_, before);
    ScreenSaver saver;
    ASSERT_TRUE(saver.suppress());
    // Differs from `before` in all four fields, so even one old value written back would show.
    const SaverSettings chosen{300, 30, PreferBlanking, DontAllowExposures};
    put(dpy_, chosen);
    // True although nothing is put back: the result says that a hold was ended, not that the
    // server's settings were changed.
    EXPECT_TRUE(saver.restore());
    EXPECT_EQ(current(dpy_), chosen);
    EXPECT_FALSE(saver.isSuppressed());
}
