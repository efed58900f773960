/*
 * Builds a pop-up menu of checkable entries, some in two submenus, and reports a click as one
 * signal carrying the entry's enum value. The constructor makes the entries through add(), which
 * files each action under that value, so item() and checkOnly() can index the array directly. A
 * click by itself moves no mark; the receiver of the signal does that with checkOnly().
 */
#include "player/capture/capture_menu.h"

namespace korvel {

CaptureMenu::CaptureMenu(QWidget *parent) : QMenu(QStringLiteral("截取图像控制"), parent)
{
    setObjectName(QStringLiteral("qpp"));
    speed_ = addMenu(QStringLiteral("截取速度控制"));
    speed_->setObjectName(QStringLiteral("lo"));
    speed_->menuAction()->setObjectName(QStringLiteral("lo"));
    add(speed_, Fast, "fast", "快速", false);
    speed_->addSeparator();
    add(speed_, Normal, "normal", "正常", true);
    speed_->addSeparator();
    add(speed_, Slow, "slow", "慢速", false);

    follow_ = addMenu(QStringLiteral("同步播放控制"));
    follow_->setObjectName(QStringLiteral("lkiuj"));
    follow_->menuAction()->setObjectName(QStringLiteral("lkiuj"));
    add(follow_, Follow, "btong", "同步", false);
    follow_->addSeparator();
    add(follow_, FollowOff, "qtong", "停止", true);

    addSeparator();
    add(this, Grab, "run", "截取图像", true);
    add(this, GrabOff, "ting", "停止截取", false);
}

QAction *CaptureMenu::add(QMenu *menu, Item item, const char *objectName, const char *caption, bool checked)
{
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(objectName));
    a->setCheckable(true);
    a->setChecked(checked);
    // Qt flips a checkable item before it reports it; the wall sets the marks itself.
    connect(a, &QAction::triggered, this, [this, a, item] {
        // setChecked() does not emit triggered, so undoing the flip here cannot call this handler
        // again.
        a->setChecked(!a->isChecked());
        Q_EMIT chosen(item);
    });
    items_[item] = a;
    return a;
}

// Entries outside the set keep their marks.
void CaptureMenu::checkOnly(Item on, std::initializer_list<Item> set)
{
    for (const Item i : set)
        items_[i]->setChecked(i == on);
}

}  // namespace korvel
