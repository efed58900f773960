#pragma once
// The video window's tool bar strip (Picture4): the transport and window buttons, each a label
// button running a command of the registry, and the move handle. One outline shows at a time.
#include "framework/skin/label_button.h"

#include <QLabel>
#include <QList>

namespace korvel {

class CommandRegistry;
class SkinWindow;

class VideoToolbar : public QLabel {
    Q_OBJECT
public:
    // `window` places the strip's pictures and buttons in its dpi and is what the move handle moves.
    VideoToolbar(SkinWindow &window, CommandRegistry &commands);

    // Label3 to Label17 in the order of the layout table (Label16 hidden).
    const QList<LabelButton *> &buttons() const { return buttons_; }
    // Label18 (minimize) and Label19 (maximize).
    const QList<LabelButton *> &windowButtons() const { return windowButtons_; }
    // Picture6: shows its outline like a button, moves the window when pressed.
    LabelButton *moveHandle() const { return moveHandle_; }
    LabelButtonGroup &group() { return group_; }

private:
    LabelButtonGroup group_;
    QList<LabelButton *> buttons_;
    QList<LabelButton *> windowButtons_;
    LabelButton *moveHandle_ = nullptr;
};

}  // namespace korvel
