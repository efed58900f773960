#pragma once
// Label buttons: transparent labels over a skin picture that carry a tooltip, give feedback by
// an outline or by their text colour, and trigger a command of the program's registry. A group
// shows one button's feedback at a time.
#include "framework/skin/outline_shape.h"

#include <QLabel>
#include <QList>
#include <QPointer>

class QAction;

namespace korvel {

class LabelButtonGroup;

class LabelButton : public QLabel {
    Q_OBJECT
public:
    LabelButton(LabelButtonGroup *group, QWidget *parent, const QRect &geometry, const QString &tooltip,
                QAction *command, OutlineShape *outline = nullptr);

    OutlineShape *outline() const { return outline_; }
    QAction *command() const { return command_; }
    void runAction() const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LabelButtonGroup *group_;
    QPointer<QAction> command_;
    QPointer<OutlineShape> outline_;
    bool pressed_ = false;
};

class LabelButtonGroup : public QObject {
    Q_OBJECT
public:
    enum class Feedback { Outline, Text };
    enum class Trigger {
        Click,    // the action runs on click; the outline keeps its colour
        Release,  // tool bars: the outline turns to the press colour while down, the action runs on release
    };

    LabelButtonGroup(Feedback feedback, Trigger trigger, QObject *parent = nullptr);

    // Text variant colours (hover, normal).
    void setTextColors(const QColor &hover, const QColor &normal);
    // Pointer over this widget (the container picture or window background) removes all feedback.
    void watchBackground(QWidget *background);

    void add(LabelButton *button);
    const QList<LabelButton *> &buttons() const { return buttons_; }

    // Feedback of this button on, every other button's off.
    void showFeedback(LabelButton *button);
    void clearFeedback();
    bool feedbackShown(const LabelButton *button) const;

    Feedback feedback() const { return feedback_; }
    Trigger trigger() const { return trigger_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setShown(LabelButton *button, bool shown);

    Feedback feedback_;
    Trigger trigger_;
    QColor hoverText_ = Qt::white;
    QColor normalText_ = Qt::black;
    QList<LabelButton *> buttons_;
};

}  // namespace korvel
