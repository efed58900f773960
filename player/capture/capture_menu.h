#pragma once
// The wall's pop-up menu qpp "截取图像控制": the grab speeds, follow mode on and off, grabbing on
// and off. Items carry their own check marks (set by the wall, not by Qt's toggling), so a click
// on a checked item leaves it checked.
#include <QMenu>

namespace korvel {

class CaptureMenu : public QMenu {
    Q_OBJECT
public:
    enum Item { Fast, Normal, Slow, Follow, FollowOff, Grab, GrabOff, ItemCount };

    explicit CaptureMenu(QWidget *parent);

    QAction *item(Item i) const { return items_[i]; }
    QMenu *speedMenu() const { return speed_; }
    QMenu *followMenu() const { return follow_; }
    // Checks `on` and unchecks the others of its set.
    void checkOnly(Item on, std::initializer_list<Item> set);

Q_SIGNALS:
    void chosen(CaptureMenu::Item item);

private:
    QAction *add(QMenu *menu, Item item, const char *objectName, const char *caption, bool checked);

    QMenu *speed_ = nullptr;
    QMenu *follow_ = nullptr;
    QAction *items_[ItemCount] = {};
};

}  // namespace korvel
