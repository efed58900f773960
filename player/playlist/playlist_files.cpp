/*
 * Moves the play list to and from list files and adds single media files, all through dialogs that
 * return at once and finish in a signal handler. Saving and opening share one dialog that is set
 * up anew for each showing; direction_ records which of the two is under way until listDialogDone
 * reads it. The file work itself sits in saveTo and openFrom, which need no dialog.
 */
#include "player/playlist/playlist_files.h"

#include "framework/playlist/playlist_codec.h"
#include "player/playlist/playlist_patterns.h"
#include "player/session/playlist_model.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace korvel {

namespace {

// Used both to install the filter and to select it again; the two texts must be identical for the
// selection to work.
const QString ListFilter = QStringLiteral("数字媒体文件播放列表 (*.plf)");

}  // namespace

PlaylistFiles::PlaylistFiles(QWidget &window, PlaylistModel &list) : QObject(&window), window_(window), list_(list) {}

QFileDialog *PlaylistFiles::listDialog() const
{
    return listDialog_.data();
}

void PlaylistFiles::save()
{
    showListDialog(Direction::Save);
}

void PlaylistFiles::open()
{
    showListDialog(Direction::Open);
}

void PlaylistFiles::showListDialog(Direction direction)
{
    // Made on first use and then kept. The finished signal is connected only here, since
    // connecting at each showing would handle one choice several times.
    if (!listDialog_) {
        listDialog_ = new QFileDialog(&window_);
        listDialog_->setObjectName(QStringLiteral("Comm"));
        // Qt's own dialog: the same on every desktop, and with no window manager too.
        listDialog_->setOption(QFileDialog::DontUseNativeDialog);
        listDialog_->setDefaultSuffix(QStringLiteral("plf"));
        listDialog_->setNameFilters({ListFilter});
        connect(listDialog_, &QDialog::finished, this, &PlaylistFiles::listDialogDone);
    }
    // The finished signal carries only a result code, so the purpose must be stored before the
    // dialog opens.
    direction_ = direction;
    const bool saving = direction == Direction::Save;
    listDialog_->setWindowTitle(saving ? QStringLiteral("保存列表") : QStringLiteral("打开列表"));
    listDialog_->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening must not.
    listDialog_->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    listDialog_->selectNameFilter(ListFilter);
    // The first showing offers playlist.plf in the home folder, later ones the last path accepted
    // for either purpose.
    const QString chosen = lastPath_.isEmpty() ? QDir::home().filePath(QStringLiteral("playlist.plf")) : lastPath_;
    listDialog_->setDirectory(QFileInfo(chosen).absolutePath());
    listDialog_->selectFile(QFileInfo(chosen).fileName());
    listDialog_->open();
}

void PlaylistFiles::listDialogDone(int result)
{
    if (!listDialog_)
        return;
    // The dialog is kept for the next list, and with it its name completer: Enter typed while
    // the completion list shows closes the dialog but not that list, which would stay on screen.
    for (QCompleter *completer : listDialog_->findChildren<QCompleter *>())
        if (completer->popup())
            completer->popup()->hide();
    if (result != QDialog::Accepted)
        return;
    // value(0) gives an empty string when nothing is selected, where indexing would be out of
    // range.
    const QString path = listDialog_->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    // Stored before the file is touched, so a path that fails is offered again next time.
    lastPath_ = path;
    if (direction_ == Direction::Save)
        saveTo(path);
    else
        openFrom(path);
}

void PlaylistFiles::saveTo(const QString &path)
{
    QString error;
    QStringList skipped;
    // Three outcomes: all written, which stays silent; written with some entries left out; or not
    // written. The last two share the box below, with the text built to suit.
    const bool saved = savePlaylistFile(path, list_.entries(), &error, &skipped);
    if (saved && skipped.isEmpty())
        return;
    QString text = saved ? QStringLiteral("列表已保存到 %1").arg(path) : QStringLiteral("无法保存列表文件 %1").arg(path);
    if (!saved && !error.isEmpty())
        text += QLatin1Char('\n') + error;
    // An entry holding a line break would come back as several: it was left out, and is named.
    if (!skipped.isEmpty())
        text += QStringLiteral("\n\n以下条目含有换行，未能写入:\n") + skipped.join(QLatin1Char('\n'));
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Korvel Velmo"), text, QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("saveFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void PlaylistFiles::openFrom(const QString &path)
{
    // No value means the file could not be loaded and the list stays. A loaded but empty list is
    // still a value and clears it.
    if (const std::optional<QStringList> entries = loadPlaylistFile(path))
        list_.setEntries(*entries);
}

// Unlike the list dialog, this one is made anew each time, starts in the home folder and deletes
// itself on closing.
void PlaylistFiles::addFile()
{
    auto *dialog = new QFileDialog(&window_, QStringLiteral("添加媒体文件"), QDir::homePath());
    dialog->setObjectName(QStringLiteral("Com"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt expects the patterns inside a filter's brackets to be separated by spaces: "*.vob *.gif"
    // and so on.
    const QString media = playlist_patterns::mediaPatternList().join(QLatin1Char(' '));
    dialog->setNameFilters({QStringLiteral("音频及视频媒体文件 (") + media + QLatin1Char(')'),
                            QStringLiteral("音频及视频媒体文件格式(*.*)")});
    // fileSelected is sent only when the dialog is accepted, so cancelling adds nothing.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (!path.isEmpty())
            list_.append(path);
    });
    dialog->open();
}

}  // namespace korvel
