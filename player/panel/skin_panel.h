#pragma once
// The player's skin panel (Form1 / Form80): a frameless window cut to its mask, whose face is a
// hot-zone surface. Exactly one panel is shown at a time.
#include "framework/components/cd_audio.h"
#include "framework/skin/command_table.h"
#include "framework/skin/drag_surface.h"
#include "framework/skin/hot_zone_surface.h"
#include "player/panel/panel_face.h"
#include "player/panel/panel_state.h"
#include "player/panel/skin_definition.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace korvel {

class AnimationBox;
class DisplayStrip;
class OrlenaApp;

class SkinPanel : public QWidget {
    Q_OBJECT
public:
    SkinPanel(OrlenaApp &app, const SkinDefinition &skin);
    ~SkinPanel() override;

    const SkinDefinition &skin() const { return skin_; }
    PanelState &state() { return state_; }
    const PanelState &state() const { return state_; }

    // The panel's load: drag surfaces, placement, shape, zones, animation cell.
    void load();
    bool isLoadedPanel() const { return loaded_; }
    // Top so the bottom edge is 1400 twips above the screen bottom, with the current height.
    void placeAboveScreenBottom();

    // The close command: the orderly end of the program.
    void closeCommand();
    // The panel's unload: closes the CD device if open, unloads the other panel.
    void unloadPanel();

    HotZoneSurface *surface() const { return picture1_; }
    DisplayStrip *displayStrip() const { return picture6_; }
    AnimationBox *animationBox() const { return picture4_; }
    DragSurface &displayStripDrag() { return *picture6Drag_; }
    DragSurface &animationBoxDrag() { return *picture4Drag_; }
    CdAudio *cdAudio() const { return mmControl1_.get(); }
    CommandTable &commands() { return commands_; }
    // The texts, marks, knob and seek bar; made on first use (see showEvent).
    PanelFace &face() const;

    // The status marks.
    void setPlayMark(bool shown) { face().Image1->setVisible(shown); }
    void setPauseMark(bool shown) { face().Image2->setVisible(shown); }
    bool playMark() const { return !face().Image1->isHidden(); }
    bool pauseMark() const { return !face().Image2->isHidden(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void registerCommands();
    void onSurfaceClicked(int zone);
    QRect screenPixels() const;
    double dpi() const;

    OrlenaApp &app_;
    const SkinDefinition &skin_;
    PanelState state_;
    HotZoneSurface *picture1_ = nullptr;
    DisplayStrip *picture6_ = nullptr;
    AnimationBox *picture4_ = nullptr;
    DragSurface *picture6Drag_ = nullptr;
    DragSurface *picture4Drag_ = nullptr;
    mutable std::unique_ptr<PanelFace> face_;
    std::unique_ptr<CdAudio> mmControl1_;
    CommandTable commands_;
    bool loaded_ = false;
};

}  // namespace korvel
