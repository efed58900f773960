#pragma once
// The DVD window's two tool bars, shown in full-screen and free-window mode at the window's top:
// the main bar (Picture3: transport, the move handle, MENU with its RETURN picture, the lists,
// FREE with its FULL picture, the settings bar, the panel, volume, minimize, close and the elapsed
// time) and the settings bar (Picture5: restart, bookmarks, the stream lists, snapshot, the disc
// menu's buttons, zoom and the way back to the main bar). Each button runs a command of the
// registry on release; one outline shows at a time.
#include "framework/skin/label_button.h"

#include <QLabel>
#include <QList>

namespace korvel {

class CommandRegistry;
class SkinWindow;

class DvdToolbar : public QLabel {
    Q_OBJECT
public:
    enum class Bar { Main, Settings };

    DvdToolbar(SkinWindow &window, CommandRegistry &commands, Bar bar);

    // The bar's buttons in the order of its layout table, then (main bar) Picture7 and Picture10.
    const QList<LabelButton *> &buttons() const { return group_.buttons(); }
    LabelButton *button(const QString &objectName) const;

    // Main bar only (null on the settings bar): the RETURN picture over MENU, the FULL picture
    // over FREE and the elapsed time.
    LabelButton *returnPicture() const { return returnPicture_; }
    LabelButton *fullPicture() const { return fullPicture_; }
    QLabel *elapsed() const { return elapsed_; }

private:
    void addMainBarExtras(SkinWindow &window, CommandRegistry &commands);

    LabelButtonGroup group_;
    LabelButton *returnPicture_ = nullptr;
    LabelButton *fullPicture_ = nullptr;
    QLabel *elapsed_ = nullptr;
};

}  // namespace korvel
