#pragma once
// The player's skin panel (Form1 / Form80): a frameless window cut to its mask, whose face is a
// hot-zone surface. Exactly one panel is shown at a time. It shows the session's state and
// reports the zone a click ran on; the program's commands do the rest.
#include "framework/skin/hot_zone_surface.h"
#include "framework/skin/skin_window.h"
#include "player/panel/panel_face.h"
#include "player/panel/skin_definition.h"

#include <QPixmap>
#include <memory>

namespace korvel {

class AnimationBox;
class CommandRegistry;
class DisplayStrip;
class OrlenaSession;

class SkinPanel : public SkinWindow {
    Q_OBJECT
public:
    SkinPanel(OrlenaSession &session, CommandRegistry &commands, const SkinDefinition &skin);
    ~SkinPanel() override;

    // The skin pictures a panel of `skin` decodes before its first show, in the order it does.
    static QStringList firstShowPictures(const SkinDefinition &skin);

    const SkinDefinition &skin() const { return skin_; }

    // The panel's load: drag surfaces, placement, shape, zones, animation cell.
    void load();
    bool isLoadedPanel() const { return loaded_; }
    // The panel's unload: it lets its drag surfaces go and hides.
    void unloadPanel();
    // Top so the bottom edge is 1400 twips above the screen bottom, with the current height.
    void placeAboveScreenBottom();

    HotZoneSurface *surface() const { return surface_; }
    DisplayStrip *displayStrip() const { return displayStrip_; }
    AnimationBox *animationBox() const { return animationBox_; }
    DragSurface *displayStripDrag() const { return displayStripDrag_; }
    DragSurface *animationBoxDrag() const { return animationBoxDrag_; }
    // The texts, marks, knob and seek bar; made on first use (see showEvent).
    PanelFace &face() const;

    int animCell() const { return animCell_; }
    double scrollX() const { return scrollX_; }

    // Size commands. The window region stays as it was built.
    void toggleExpansion();
    bool expansionShown() const;
    void setHeightTwips(int twips);
    void setWidthTwips(int twips);
    // Where the second skin pops up its bookmark menu, on the screen.
    QPoint bookmarkMenuPlace() const;

    // The display timer's work: the animation steps, the title scrolls.
    void displayTick();
    // The title back at the strip's left edge (where scrolling starts again from).
    void resetTitleScroll();
    // The display strip (Picture6) shown or hidden.
    void setTitleStripShown(bool shown);

Q_SIGNALS:
    // A click ended on the skin surface; `zone` was pressed (-1: none).
    void zoneClicked(int zone);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showState();

    OrlenaSession &session_;
    CommandRegistry &commands_;
    const SkinDefinition &skin_;
    QPixmap normal_;
    QPixmap pressed_;
    HotZoneSurface *surface_ = nullptr;
    DisplayStrip *displayStrip_ = nullptr;
    AnimationBox *animationBox_ = nullptr;
    DragSurface *displayStripDrag_ = nullptr;
    DragSurface *animationBoxDrag_ = nullptr;
    mutable std::unique_ptr<PanelFace> face_;
    bool loaded_ = false;
    int animCell_ = 1;
    double scrollX_ = 0;
};

}  // namespace korvel
