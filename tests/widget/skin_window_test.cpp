// links: korvel_skin
// A skin window's first show: the window itself is up before its children show, every child
// that would show with it does, and a child hidden on purpose stays hidden; later shows and
// hides are Qt's own.
#include "framework/skin/skin_window.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Notes whether its top-level window was already visible when it was shown.
class ShowWatcher : public QWidget {
public:
    using QWidget::QWidget;
    int shows = 0;
    bool windowUpFirst = false;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        ++shows;
        const QWindow *handle = window()->windowHandle();
        windowUpFirst = handle && handle->isVisible();
    }
};

TEST(SkinWindow, FirstShowPutsTheWindowUpBeforeItsChildrenAndKeepsHiddenOnesHidden)
{
    SkinWindow window;
    window.resize(200, 100);
    auto *plain = new ShowWatcher(&window);
    auto *shownEarly = new ShowWatcher(&window);
    shownEarly->show();  // before the window: it shows with it
    auto *hidden = new ShowWatcher(&window);
    hidden->hide();
    auto *nested = new ShowWatcher(plain);

    window.show();

    for (ShowWatcher *child : {plain, shownEarly, nested}) {
        EXPECT_TRUE(child->isVisible());
        EXPECT_EQ(child->shows, 1);
        EXPECT_TRUE(child->windowUpFirst);
    }
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->shows, 0);

    // Hidden and shown again: the children follow the window as Qt has them do.
    window.hide();
    EXPECT_FALSE(plain->isVisible());
    window.show();
    EXPECT_TRUE(plain->isVisible());
    EXPECT_TRUE(shownEarly->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(plain->shows, 2);
}

}  // namespace
}  // namespace korvel
