#pragma once
// The wall's tool bar strip (Picture27): ten label buttons running commands of the registry,
// each with its rounded outline (one shown at a time, the press colour while held), the
// "请稍等……" text (Label12), and on the four-screen wall its own number over the strip's "16 画面".
#include "framework/skin/label_button.h"

#include <QLabel>
#include <QList>

namespace korvel {

class CommandRegistry;
class SkinWindow;

// A white text label sized to its text.
QLabel *makeWhiteText(QWidget *parent, const QString &text, const char *objectName, int pixelSize);

class CaptureToolbar : public QLabel {
    Q_OBJECT
public:
    // `window` gives the dpi the places are converted in.
    CaptureToolbar(SkinWindow &window, QWidget *parent, CommandRegistry &commands, int screens);

    // Label1 to Label10 in the layout's order.
    const QList<LabelButton *> &buttons() const { return buttons_; }
    LabelButtonGroup &group() { return group_; }
    QLabel *waitText() const { return wait_; }
    // The pointer over the wall hides the outlines of Label1 to Label8; the volume buttons keep theirs.
    void hideWallOutlines();

private:
    LabelButtonGroup group_;
    QList<LabelButton *> buttons_;
    QLabel *wait_ = nullptr;
};

}  // namespace korvel
