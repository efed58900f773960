#pragma once
// The play-list window's file browser: the drive box (Drive1), the folder box (Dir1) and the
// file box (File1). A click on a file, or Enter on it, hands its full path on; moving through
// the file box with the keys only selects. A drive that cannot be read asks the user what to do.
#include "platform/desktop/drive_info.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvel {

class SkinWindow;

class PlaylistBrowser : public QObject {
    Q_OBJECT
public:
    // The boxes are made on `window`; the folder box opens `startFolder` (the home folder, then
    // "/", when that cannot be read).
    PlaylistBrowser(SkinWindow &window, const QString &startFolder);

    QComboBox *driveBox() const { return drives_; }
    QTreeWidget *folderBox() const { return folders_; }
    QListWidget *fileBox() const { return files_; }

    // Dir1's path: no trailing "/" except for the root.
    QString folder() const { return folder_; }
    // Lists `path` in the folder box and its media files in the file box; false (and nothing
    // changes) when it cannot be read.
    bool setFolder(const QString &path);
    // As choosing entry `index` of the drive box.
    void chooseDrive(int index);
    const QList<DriveInfo> &drives() const { return driveList_; }

    // The folder, then one "/" unless it ends with one, then the name.
    static QString joinPath(const QString &folder, const QString &name);
    // Whether a drive's root can be read (an audio disc root: whether a disc is in). May block.
    static bool driveReady(const QString &root);

Q_SIGNALS:
    void fileChosen(const QString &path);
    void folderChanged(const QString &path);

private:
    void listFiles();
    void openFolderItem(QTreeWidgetItem *item);
    void chooseFile(int row);
    void driveAnswered(int index, bool ready);
    void askAboutDrive(int index);
    // The drive whose root holds `path` (the longest such root), or -1.
    int driveOf(const QString &path) const;
    void showDriveOfFolder();
    bool eventFilter(QObject *watched, QEvent *event) override;

    SkinWindow &window_;
    QComboBox *drives_ = nullptr;
    QTreeWidget *folders_ = nullptr;
    QListWidget *files_ = nullptr;
    QList<DriveInfo> driveList_;
    QString folder_;
    // The folder last open on each drive, by root: switching back to a drive returns there.
    QHash<QString, QString> driveFolders_;
    // Answers to an earlier drive choice are dropped once another choice was made.
    quint64 driveTicket_ = 0;
};

}  // namespace korvel
