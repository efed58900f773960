// Skin texts: a text made for after its window shows is a bare label until the window has shown
// and the event loop has turned once (words, font and colour would each hold the window off the
// screen), yet tells and takes its words all along; every other text is dressed from the start.
#include "framework/skin/skin_text.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace korvel {
namespace {

bool dressed(const QLabel *label)
{
    return label->font().family() == QStringLiteral("DejaVu Sans") && label->font().pixelSize() == 11 &&
           label->palette().color(QPalette::WindowText) == QColor(Qt::green) && !label->text().isEmpty();
}

QLabel *text(QWidget *parent, SkinTextTiming timing, const QString &words = QStringLiteral("00:00"))
{
    return makeSkinText(parent, "Label1", QPoint(4, 4), words, Qt::green, timing);
}

TEST(SkinText, ATextForAfterTheWindowShowsIsDressedOnceItHas)
{
    QWidget window;
    auto *surface = new QWidget(&window);
    QLabel *later = text(surface, SkinTextTiming::AfterWindowShows);
    QLabel *now = text(surface, SkinTextTiming::Now);
    EXPECT_TRUE(dressed(now));
    EXPECT_EQ(skinText(now), QStringLiteral("00:00"));
    QApplication::processEvents();
    EXPECT_FALSE(dressed(later)) << "a window not shown yet";
    EXPECT_TRUE(later->text().isEmpty());
    EXPECT_EQ(skinText(later), QStringLiteral("00:00"));

    // Words given meanwhile are the ones it shows.
    setSkinText(later, QStringLiteral("01:02"));
    EXPECT_TRUE(later->text().isEmpty());
    EXPECT_EQ(skinText(later), QStringLiteral("01:02"));

    window.show();
    EXPECT_FALSE(dressed(later)) << "dressed while the window was still on its way to the screen";
    EXPECT_TRUE(QTest::qWaitFor([later] { return dressed(later); }));
    EXPECT_EQ(later->text(), QStringLiteral("01:02"));
    setSkinText(later, QStringLiteral("01:03"));
    EXPECT_EQ(later->text(), QStringLiteral("01:03"));
    EXPECT_EQ(skinText(later), QStringLiteral("01:03"));

    // Made on a window already up: at once.
    EXPECT_TRUE(dressed(text(surface, SkinTextTiming::AfterWindowShows)));

    // Shown again later: nothing more happens, and a text gone before its window showed is no fault.
    window.hide();
    QWidget other;
    delete text(&other, SkinTextTiming::AfterWindowShows);
    other.show();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(later->text(), QStringLiteral("01:03"));
}

}  // namespace
}  // namespace korvel
