#pragma once
// The settings window's tone controls: the tone meter with its bass and treble options, which
// set the bass or treble level of one tone-control instance, and the sound-source list with its
// level meter, which set a source's level through a second instance. The meters' levels live in
// the instances; the meters keep only their picture.
#include "framework/skin/hot_zone.h"
#include "framework/skin/level_meter.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QRadioButton>

#include <memory>
#include <vector>

class QWidget;

namespace korvel {

class SkinWindow;
class ToneControl;

// A meter's rows in twips (row 0 the bottom one), the pointer heights at which it redraws them
// (one per row) and its level at the top edge: a drag at height y sends levelAtTop - y.
struct MeterTable {
    std::vector<HotZone> segments;
    std::vector<int> triggers;
    double levelAtTop = 0;
};
MeterTable toneMeterTable();    // Pictures: bass or treble
MeterTable sourceMeterTable();  // Picture4: the chosen sound source

class ToneMeters : public QObject {
    Q_OBJECT
public:
    // The option buttons and the tone meter go into `titleToneFrame` (Frame3), the source list
    // and its meter into `body` (Picture1). Owned by `window`; the instances are owned here.
    ToneMeters(SkinWindow &window, QWidget *titleToneFrame, QWidget *body, std::unique_ptr<ToneControl> toneInstance,
               std::unique_ptr<ToneControl> sourceInstance);
    ~ToneMeters() override;

    QRadioButton *trebleOption() const;  // Option1
    QRadioButton *bassOption() const;    // Option2
    LevelMeter *toneMeter() const;       // Pictures
    QComboBox *sourceList() const;       // cmbCustom
    LevelMeter *sourceMeter() const;     // Picture4
    ToneControl &toneInstance() { return *tone_; }          // ucEQPro1
    ToneControl &sourceInstance() { return *source_; }      // audio

    // What choosing the source at a list position does (the list's own activation runs it).
    void chooseSource(int position);

private:
    ToneControl *tone_;
    ToneControl *source_;
    QPointer<QRadioButton> treble_;
    QPointer<QRadioButton> bass_;
    QPointer<LevelMeter> toneMeter_;
    QPointer<QComboBox> sourceList_;
    QPointer<LevelMeter> sourceMeter_;
};

}  // namespace korvel
