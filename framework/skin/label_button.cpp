/*
 * Handles hover and press for labels laid over a skin picture. A button registers with its group
 * on construction, and the group then decides how feedback looks and when the command runs. A move
 * over a button lights it and turns the others off; a move reaching a watched background clears
 * them all. Buttons hold the group by plain pointer, so it has to outlive the mouse events they
 * receive.
 */
#include "framework/skin/label_button.h"

#include "framework/skin/skin_accessibility.h"
#include "framework/skin/vb_color.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>

namespace korvel {

LabelButton::LabelButton(LabelButtonGroup *group, QWidget *parent, const QRect &geometry, const QString &tooltip,
                         QAction *command, OutlineShape *outline)
    : QLabel(parent), group_(group), command_(command), outline_(outline)
{
    setGeometry(geometry);
    setToolTip(tooltip);
    // Without tracking, moves arrive only while a mouse button is held, and plain hovering would
    // show nothing.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // add() turns this button's feedback off at once, which needs outline_ to be set already.
    group_->add(this);
    installSkinAccessibility();
}

void LabelButton::runAction() const
{
    if (command_)
        command_->trigger();
}

void LabelButton::mouseMoveEvent(QMouseEvent *event)
{
    group_->showFeedback(this);
    // Taken here: passed on, the move would reach the container, whose moves clear the group.
    event->accept();
}

void LabelButton::mousePressEvent(QMouseEvent *)
{
    pressed_ = true;
    if (group_->trigger() == LabelButtonGroup::Trigger::Release && outline_)
        outline_->setBorderColor(vbColor(PressOutlineColor));
}

void LabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed_)
        return;
    pressed_ = false;
    if (group_->trigger() == LabelButtonGroup::Trigger::Release) {
        // Tool bars act on the release of any button, then the outline returns to white.
        QPointer<OutlineShape> outline = outline_;
        // The command may delete this button, so after it only the local guarded pointer is used,
        // no member.
        runAction();
        if (outline)
            outline->setBorderColor(vbColor(WhiteColor));
        return;
    }
    // The label keeps the mouse while pressed, so the release can land outside it; dragging off
    // before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        runAction();
}

LabelButtonGroup::LabelButtonGroup(Feedback feedback, Trigger trigger, QObject *parent)
    : QObject(parent), feedback_(feedback), trigger_(trigger)
{
}

void LabelButtonGroup::setTextColors(const QColor &hover, const QColor &normal)
{
    hoverText_ = hover;
    normalText_ = normal;
    for (LabelButton *b : buttons_)
        setShown(b, false);
}

void LabelButtonGroup::watchBackground(QWidget *background)
{
    background->setMouseTracking(true);
    background->installEventFilter(this);
}

void LabelButtonGroup::add(LabelButton *button)
{
    buttons_.append(button);
    // By the time destroyed is sent the LabelButton part is gone, so the pointer is only compared,
    // not dereferenced.
    connect(button, &QObject::destroyed, this, [this, button] { buttons_.removeAll(button); });
    setShown(button, false);
}

void LabelButtonGroup::setShown(LabelButton *button, bool shown)
{
    if (feedback_ == Feedback::Outline) {
        if (button->outline())
            button->outline()->setVisible(shown);
        return;
    }
    QPalette pal = button->palette();
    pal.setColor(QPalette::WindowText, shown ? hoverText_ : normalText_);
    button->setPalette(pal);
}

// A null button lights nothing, so the call then acts like clearFeedback().
void LabelButtonGroup::showFeedback(LabelButton *button)
{
    // A picture laid over a button shares its outline: hiding the others must not hide that one.
    const auto lit = [button](const LabelButton *b) {
        return b == button || (b->outline() && button && b->outline() == button->outline());
    };
    for (LabelButton *b : buttons_)
        if (!lit(b))
            setShown(b, false);
    if (button)
        setShown(button, true);
}

void LabelButtonGroup::clearFeedback()
{
    for (LabelButton *b : buttons_)
        setShown(b, false);
}

bool LabelButtonGroup::feedbackShown(const LabelButton *button) const
{
    // isHidden() reads the outline's own flag, so the answer holds even while the parent window is
    // not shown.
    if (feedback_ == Feedback::Outline)
        return button->outline() && !button->outline()->isHidden();
    return button->palette().color(QPalette::WindowText) == hoverText_;
}

bool LabelButtonGroup::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        clearFeedback();
    // False lets the background still receive the move.
    return false;
}

}  // namespace korvel
