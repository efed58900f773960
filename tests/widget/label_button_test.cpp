/*
 * Drives label buttons that share a group with hand-made mouse events, and checks the feedback
 * they show and the actions they run. Each event goes straight to a button or to the watched
 * background, where a move takes the hover feedback away. The ToolBar tests use outline feedback
 * and act on release; the last test uses caption colour and acts on a click.
 */
#include "framework/skin/label_button.h"
#include "framework/skin/vb_color.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace korvel;

namespace {

// sendEvent delivers the event before it returns, so a test can check the result on its next line.
// A release names its button in button() but leaves buttons() empty, since nothing is held any
// more.
void send(QWidget *w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF pos(2, 2);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct ToolBar : ::testing::Test {
    ToolBar() : group(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Release)
    {
        strip.resize(300, 30);
        group.watchBackground(&strip);
        for (int i = 0; i < 3; ++i) {
            auto *shape = new OutlineShape(&strip, QRect(i * 40, 3, 25, 22));
            auto *command = new QAction(&strip);
            // Reads the border while the action runs, so a test can tell a colour change before
            // the action from one after it. buttons[i] is set just below, before any event can
            // trigger the command.
            QObject::connect(command, &QAction::triggered, [this, i] {
                actions.append(i);
                colourDuringAction = buttons[i]->outline()->borderColor();
            });
            buttons[i] = new LabelButton(&group, &strip, QRect(i * 40, 0, 25, 25), QStringLiteral("b%1").arg(i),
                                         command, shape);
        }
        strip.show();
    }
    // Members are destroyed in reverse order, so group goes before strip, the parent of the
    // actions.
    QWidget strip;
    LabelButtonGroup group;
    LabelButton *buttons[3]{};
    QList<int> actions;
    QColor colourDuringAction;
};

}  // namespace

TEST_F(ToolBar, HoverShowsOneOutlineAndBackgroundClearsAll)
{
    send(buttons[1], QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(group.feedbackShown(buttons[0]));
    EXPECT_TRUE(group.feedbackShown(buttons[1]));
    send(buttons[2], QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(group.feedbackShown(buttons[1]));
    EXPECT_TRUE(group.feedbackShown(buttons[2]));
    send(&strip, QEvent::MouseMove, Qt::NoButton);
    for (auto *b : buttons)
        EXPECT_FALSE(group.feedbackShown(b));
}

TEST_F(ToolBar, PressColoursTheOutlineAndReleaseActsThenTurnsItWhite)
{
    send(buttons[0], QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(buttons[0]->outline()->borderColor(), vbColor(0x0080C0FF));
    EXPECT_TRUE(actions.isEmpty());
    // Any mouse button's release runs the action.
    send(buttons[0], QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(actions, QList<int>{0});
    // The action still saw the press colour, so the outline turns white only after the action has
    // run.
    EXPECT_EQ(colourDuringAction, vbColor(0x0080C0FF));
    EXPECT_EQ(buttons[0]->outline()->borderColor(), QColor(Qt::white));
}

TEST(LabelButtonText, HoverColoursTheCaptionAndClickActs)
{
    QWidget page;
    LabelButtonGroup group(LabelButtonGroup::Feedback::Text, LabelButtonGroup::Trigger::Click);
    group.setTextColors(vbColor(0x0080FF80), Qt::white);
    int clicked = 0;
    QAction okCommand;
    QObject::connect(&okCommand, &QAction::triggered, [&] { ++clicked; });
    QAction cancelCommand;
    auto *ok = new LabelButton(&group, &page, QRect(0, 0, 40, 20), QString(), &okCommand);
    auto *cancel = new LabelButton(&group, &page, QRect(50, 0, 40, 20), QString(), &cancelCommand);
    group.watchBackground(&page);
    page.show();

    send(ok, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(ok->palette().color(QPalette::WindowText), QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(cancel->palette().color(QPalette::WindowText), QColor(Qt::white));
    send(ok, QEvent::MouseButtonPress);
    send(ok, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicked, 1);
    // The same pair of events with the right button must leave the count at 1.
    send(ok, QEvent::MouseButtonPress, Qt::RightButton);
    send(ok, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(clicked, 1);  // click variant: left button only
    send(&page, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(ok->palette().color(QPalette::WindowText), QColor(Qt::white));
}
