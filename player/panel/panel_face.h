#pragma once
// The parts that lie on a panel's skin surface besides its zones: the texts of the display
// glass, the status marks, the volume control, the seek bar and (first skin) the expansion
// panel with the total time and the loop and bookmark buttons.
#include "framework/skin/label_button.h"
#include "player/panel/skin_definition.h"

#include <QLabel>
#include <QPixmap>
#include <memory>

namespace korvel {

class CommandRegistry;
class OrlenaSession;
class SeekBar;
class VolumeControl;

class PanelFace {
public:
    PanelFace(QWidget *surface, OrlenaSession &session, CommandRegistry &commands, const SkinDefinition &skin,
              const QPixmap &normal, const QPixmap &pressed);
    ~PanelFace();

    // Texts and marks as the session has them now.
    void showState(const OrlenaSession &session);

    QLabel *trackCountText = nullptr;  // Label13 (first skin)
    QLabel *trackNumberText = nullptr; // Label20
    QLabel *trackTimeText = nullptr;   // Label2
    QLabel *elapsedText = nullptr;     // Label8
    QLabel *playMark = nullptr;        // Image1
    QLabel *pauseMark = nullptr;       // Image2
    QLabel *loopMark = nullptr;        // Image4
    QLabel *repeatMark = nullptr;      // Image6
    VolumeControl *volume = nullptr;   // Picture8
    SeekBar *seekBar = nullptr;        // Picture3 with its thumb Image3
    // First skin only (null on the second).
    QWidget *expansionPanel = nullptr; // Picture5, hidden at start
    QLabel *totalText = nullptr;       // Label9
    LabelButton *loopButton = nullptr;     // Label4
    LabelButton *bookmarkButton = nullptr; // Label6

private:
    QLabel *text(QWidget *parent, const char *name, const panel_layout::TwipPoint &at, const QString &initial,
                 bool shown, const QColor &colour);
    QLabel *picture(QWidget *parent, const char *name, const QString &file, const panel_layout::TwipRect &at,
                    bool shown);
    QPixmap pixmap(const QString &file) const;
    void makeExpansion(QWidget *surface, CommandRegistry &commands, const panel_layout::ExpansionLayout &layout);

    QString folder_;
    QColor textColour_;
    double dpi_;
    std::unique_ptr<LabelButtonGroup> expansionButtons_;
};

}  // namespace korvel
