#pragma once
// The parts that lie on a panel's skin surface besides its zones: the text labels of the display
// glass, the status marks, the volume knob or slider and the seek bar's thumb.
#include "player/panel/panel_layout.h"

#include <QLabel>

namespace korvel {

class PanelFace {
public:
    PanelFace(QWidget *surface, const char *pictureFolder, const panel_layout::SkinLayout &layout);

    QLabel *Label13 = nullptr;  // TrackCount (first skin)
    QLabel *Label20 = nullptr;  // TrackNumber
    QLabel *Label2 = nullptr;   // TrackTimeText
    QLabel *Label8 = nullptr;   // ElapsedText
    QLabel *Image1 = nullptr;   // PlayMark
    QLabel *Image2 = nullptr;   // PauseMark
    QLabel *Image4 = nullptr;   // LoopMark
    QLabel *Image6 = nullptr;   // RepeatMark
    QLabel *Picture8 = nullptr; // volume knob or slider, covering the volume strips
    QLabel *Picture3 = nullptr; // seek bar
    QLabel *Image3 = nullptr;   // seek thumb

private:
    QLabel *text(QWidget *parent, const panel_layout::TwipPoint &at, const QString &initial, bool shown);
    QLabel *picture(QWidget *parent, const QString &name, const panel_layout::TwipRect &at, bool shown);

    QString folder_;
    QColor textColour_;
    double dpi_;
};

}  // namespace korvel
