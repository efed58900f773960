#include "framework/skin/bookmark_menu.h"

namespace korvel {

BookmarkMenu::BookmarkMenu(const BookmarkMenuNames &names, QWidget *parent) : QMenu(parent)
{
    setObjectName(QString::fromLatin1(names.menu));
    add_ = addAction(QStringLiteral("添加书签"));
    add_->setObjectName(QString::fromLatin1(names.add));
    addSeparator()->setObjectName(QString::fromLatin1(names.separator));
    // The line under "添加书签" shows even before the first bookmark. It is then the menu's last
    // item, which the style draws against the lower frame where it reads as the frame itself:
    // room below the items keeps it a line of its own.
    setSeparatorsCollapsible(false);
    setContentsMargins(0, 0, 0, SeparatorClearance);
    for (int i = 0; i < 10; ++i) {
        items_[i] = addAction(QString());
        items_[i]->setObjectName(QString::fromLatin1(names.item) + QString::number(i + 1));
        items_[i]->setVisible(false);
    }
}

QAction *BookmarkMenu::item(int slot) const
{
    return slot >= 1 && slot <= 10 ? items_[slot - 1] : nullptr;
}

void BookmarkMenu::showBookmark(int slot, const QString &caption)
{
    if (QAction *a = item(slot)) {
        a->setText(itemText(caption));
        a->setVisible(true);
    }
}

void BookmarkMenu::setEmptyCaption(int slot, const QString &caption)
{
    if (QAction *a = item(slot))
        a->setText(itemText(caption));
}

QString BookmarkMenu::itemText(const QString &caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace korvel
