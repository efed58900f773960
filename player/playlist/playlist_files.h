#pragma once
// The play-list window's file dialogs: saving the list to a list file and replacing it by one
// (one dialog, Comm, for both, so it offers the last name chosen), and adding one media file
// from anywhere (Com). Every dialog opens without blocking the program.
#include <QObject>
#include <QPointer>
#include <QString>

class QFileDialog;
class QWidget;

namespace korvel {

class PlaylistModel;

class PlaylistFiles : public QObject {
    Q_OBJECT
public:
    PlaylistFiles(QWidget &window, PlaylistModel &list);

    // Open the dialogs; what the user picks is handled when the dialog closes.
    void save();
    void open();
    void addFile();

    // What follows a file chosen in the dialogs.
    // Writes the list; a failure (or entries left out) is reported in a message box.
    void saveTo(const QString &path);
    // Replaces the list by the file's entries; a file that cannot be read leaves it as it was.
    void openFrom(const QString &path);

    QFileDialog *listDialog() const;

private:
    enum class Direction { Save, Open };
    void showListDialog(Direction direction);
    void listDialogDone(int result);

    QWidget &window_;
    PlaylistModel &list_;
    QPointer<QFileDialog> listDialog_;
    Direction direction_ = Direction::Save;
    QString lastPath_;
};

}  // namespace korvel
