// Skin texts: a text made for after its window shows keeps the plain font until the window has
// shown and the event loop has turned once, so choosing the font never holds the window off the
// screen; every other text has its font from the start.
#include "framework/skin/skin_text.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace korvel {
namespace {

bool hasSkinFont(const QLabel *label)
{
    return label->font().family() == QStringLiteral("DejaVu Sans") && label->font().pixelSize() == 11;
}

QLabel *text(QWidget *parent, SkinTextFont font)
{
    return makeSkinText(parent, "Label1", QPoint(4, 4), QStringLiteral("00:00"), Qt::green, font);
}

TEST(SkinText, ATextForAfterTheWindowShowsTakesItsFontOnceItHas)
{
    QWidget window;
    auto *surface = new QWidget(&window);
    QLabel *later = text(surface, SkinTextFont::AfterWindowShows);
    QLabel *now = text(surface, SkinTextFont::Now);
    EXPECT_TRUE(hasSkinFont(now));
    QApplication::processEvents();
    EXPECT_FALSE(hasSkinFont(later)) << "a window not shown yet";

    window.show();
    EXPECT_FALSE(hasSkinFont(later)) << "given while the window was still on its way to the screen";
    EXPECT_TRUE(QTest::qWaitFor([later] { return hasSkinFont(later); }));
    EXPECT_EQ(later->palette().color(QPalette::WindowText), QColor(Qt::green));

    // Made on a window already up: at once.
    EXPECT_TRUE(hasSkinFont(text(surface, SkinTextFont::AfterWindowShows)));

    // Shown again later: nothing more happens, and a text gone before its window showed is no fault.
    window.hide();
    QWidget other;
    delete text(&other, SkinTextFont::AfterWindowShows);
    other.show();
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(hasSkinFont(later));
}

}  // namespace
}  // namespace korvel
