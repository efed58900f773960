// Skin texts: a text made for after its window shows is a bare label until the window's first
// picture is on the screen and the event loop has turned once (words, font and colour would each
// hold the skin off the screen), yet tells and takes its words all along; every other text is
// dressed from the start.
#include "framework/skin/skin_text.h"

#include <QApplication>
#include <QEvent>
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

// Counts a widget's paints, and how many had been made when a label took its font.
class PaintOrder : public QObject {
public:
    PaintOrder(QWidget *painted, QLabel *label) : painted_(painted), label_(label)
    {
        painted->installEventFilter(this);
        label->installEventFilter(this);
    }
    int paintsBeforeFont = -1;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == painted_ && event->type() == QEvent::Paint)
            ++paints_;
        if (watched == label_ && event->type() == QEvent::FontChange && paintsBeforeFont < 0)
            paintsBeforeFont = paints_;
        return false;
    }

private:
    QObject *painted_;
    QObject *label_;
    int paints_ = 0;
};

TEST(SkinText, ATextForAfterTheWindowShowsIsDressedOnceItsFirstPictureIsUp)
{
    QWidget window;
    window.resize(80, 40);
    auto *surface = new QWidget(&window);
    surface->resize(80, 40);
    QLabel *later = text(surface, SkinTextTiming::AfterWindowShows);
    PaintOrder order(surface, later);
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
    EXPECT_GE(order.paintsBeforeFont, 1) << "the text came before the window's first picture";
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
