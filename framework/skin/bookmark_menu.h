#pragma once
// The bookmark menu both programs pop up: "添加书签", a separator line, then ten slot items,
// hidden until their slot holds a bookmark. Each program names the menu and its items as its
// own windows do, and gives the items' captions.
#include <QMenu>

namespace korvel {

struct BookmarkMenuNames {
    const char *menu;       // objectName of the menu
    const char *add;        // of the "添加书签" item
    const char *separator;  // of the line under it
    const char *item;       // slot n's item is this followed by n
};

class BookmarkMenu : public QMenu {
    Q_OBJECT
public:
    explicit BookmarkMenu(const BookmarkMenuNames &names, QWidget *parent = nullptr);

    // Pixels between the last item and the lower frame.
    static constexpr int SeparatorClearance = 4;

    QAction *addItem() const { return add_; }
    // Slot 1 to 10; nullptr for any other.
    QAction *item(int slot) const;
    // Slot n's item reads `caption` (plain text: an "&" in it shows as itself) and shows; once
    // shown it stays for the run.
    void showBookmark(int slot, const QString &caption);
    // An item's caption before any bookmark gives it one (hidden all the same).
    void setEmptyCaption(int slot, const QString &caption);

    // `caption` as a menu item shows it, with "&" doubled so it is not taken as a shortcut mark.
    static QString itemText(const QString &caption);

private:
    QAction *add_ = nullptr;
    QAction *items_[10]{};
};

}  // namespace korvel
