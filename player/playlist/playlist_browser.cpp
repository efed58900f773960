/*
 * Keeps three linked boxes, for drives, folders and media files, in step around one current
 * folder. setFolder is the single place where that folder changes: it tests the path, rebuilds the
 * tree, has the files listed, remembers the folder for its drive and announces it. A drive choice
 * first goes through a background readiness test, whose answer ends either in setFolder or in a
 * question to the user. Choosing a file changes nothing here and only sends its full path out as a
 * signal.
 */
#include "player/playlist/playlist_browser.h"

#include "framework/skin/skin_window.h"
#include "framework/tasks/background_call.h"
#include "platform/desktop/audio_disc_root.h"
#include "platform/desktop/cd_toc.h"
#include "platform/desktop/drives.h"
#include "platform/desktop/wildcard_pattern.h"
#include "player/playlist/playlist_layout.h"
#include "player/playlist/playlist_patterns.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QStyle>
#include <QTreeWidget>

#include <dirent.h>
#include <vector>

namespace korvel {

namespace pl = playlist_layout;

namespace {

// Each folder item carries its full path under this role, because its visible text is only the
// last part of that path.
constexpr int PathRole = Qt::UserRole;

// The folder box shows the path as an indented list, as folder lists do: no branch marks, since
// nothing in it folds.
class FolderList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}
};

bool isEnter(const QEvent *event)
{
    // The type must be tested first: the cast below is valid for key events only.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// "/media/usb/" -> "/media/usb"; "/" and audio disc roots stay as they are.
QString folderOfRoot(const QString &root)
{
    if (root.size() > 1 && root.endsWith(QLatin1Char('/')) && !AudioDiscRoot::isAudioDiscPath(root))
        return root.chopped(1);
    return root;
}

QString driveCaption(const DriveInfo &d)
{
    if (AudioDiscRoot::isAudioDiscPath(d.root))
        return AudioDiscRoot::sourceOf(d.root) + QStringLiteral(" [CD]");
    return d.root;
}

}  // namespace

PlaylistBrowser::PlaylistBrowser(SkinWindow &window, const QString &startFolder)
    : QObject(&window), window_(window)
{
    drives_ = new QComboBox(&window);
    drives_->setObjectName(QStringLiteral("Drive1"));
    drives_->setGeometry(window.toPixels(pl::DriveBox));
    // Box row and list index are the same number from here on: chooseDrive and showDriveOfFolder
    // use one as the other, so both must keep the same order and length.
    driveList_ = Drives::list();
    for (const DriveInfo &d : driveList_)
        drives_->addItem(driveCaption(d));
    // Only the user's choices switch drives; the box set back by the program does not.
    connect(drives_, &QComboBox::activated, this, &PlaylistBrowser::chooseDrive);

    folders_ = new FolderList(&window);
    folders_->setObjectName(QStringLiteral("Dir1"));
    folders_->setGeometry(window.toPixels(pl::FolderBox));
    folders_->setHeaderHidden(true);
    folders_->setRootIsDecorated(false);
    folders_->setItemsExpandable(false);
    folders_->setExpandsOnDoubleClick(false);
    folders_->setIndentation(window.toPixels(150));
    folders_->setFrameShape(QFrame::NoFrame);
    folders_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    folders_->header()->setStretchLastSection(false);
    connect(folders_, &QTreeWidget::itemDoubleClicked, this, &PlaylistBrowser::openFolderItem);
    folders_->installEventFilter(this);

    files_ = new QListWidget(&window);
    files_->setObjectName(QStringLiteral("File1"));
    files_->setGeometry(window.toPixels(pl::FileBox));
    files_->setFrameShape(QFrame::NoFrame);
    files_->setUniformItemSizes(true);
    // A click adds; key moves only select (clicked() comes from the mouse alone).
    connect(files_, &QListWidget::clicked, this, [this](const QModelIndex &index) { chooseFile(index.row()); });
    files_->installEventFilter(this);

    // Must come last, since setFolder fills all three boxes. The folderChanged sent from here
    // comes before the creator can connect to it, so the starting folder has to be read with
    // folder().
    if (!setFolder(startFolder) && !setFolder(QDir::homePath()))
        setFolder(QStringLiteral("/"));
}

QString PlaylistBrowser::joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Uses no member of the object, which lets chooseDrive run it in the background while the window
// goes on working.
bool PlaylistBrowser::driveReady(const QString &root)
{
    if (AudioDiscRoot::isAudioDiscPath(root)) {
        const QString source = AudioDiscRoot::sourceOf(root);
        return !source.isEmpty() && !CdToc::read(source).isEmpty();
    }
    // Opening the directory proves it can be read, which its mere existence does not.
    DIR *dir = ::opendir(QFile::encodeName(root).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

bool PlaylistBrowser::setFolder(const QString &path)
{
    // Everything that can fail runs before folder_ is assigned, so a false return leaves the boxes
    // and the current folder untouched.
    QString clean;
    QStringList subfolders;
    if (AudioDiscRoot::isAudioDiscPath(path)) {
        // A disc's tracks have no folders; none of them is a media file of the list either.
        clean = path;
    } else {
        // Makes a relative path absolute and drops "..", doubled slashes and a trailing slash. The
        // splitting below and joinPath build on this form.
        clean = QDir::cleanPath(QDir(path).absolutePath());
        const QDir dir(clean);
        if (!dir.exists() || !driveReady(clean))
            return false;
        subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    }
    folder_ = clean;

    folders_->clear();
    const QIcon open = window_.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = window_.style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The folder's ancestors from the root down, the folder itself, then its subfolders.
    QStringList chain;
    // "/media/usb" gives the chain "/", "/media", "/media/usb"; the root or a disc is a chain of
    // one.
    if (AudioDiscRoot::isAudioDiscPath(clean) || clean == QLatin1String("/")) {
        chain.append(clean);
    } else {
        chain.append(QStringLiteral("/"));
        QString at;
        for (const QString &step : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            at += QLatin1Char('/') + step;
            chain.append(at);
        }
    }
    QTreeWidgetItem *parent = nullptr;
    for (const QString &p : chain) {
        // The last section of "/" would be empty, so the root shows its whole path, as does a disc
        // standing alone.
        const QString name = chain.size() == 1 || p == QLatin1String("/") ? p : p.section(QLatin1Char('/'), -1);
        auto *item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(folders_, {name});
        item->setIcon(0, open);
        item->setData(0, PathRole, p);
        parent = item;
    }
    QTreeWidgetItem *current = parent;
    for (const QString &name : subfolders) {
        auto *item = new QTreeWidgetItem(current, {name});
        item->setIcon(0, closed);
        item->setData(0, PathRole, joinPath(clean, name));
    }
    // Nothing in this tree can be unfolded by hand, so items left collapsed would hide the current
    // folder and its subfolders.
    folders_->expandAll();
    folders_->setCurrentItem(current);
    folders_->scrollToItem(current);

    listFiles();
    // A folder under none of the listed drives gives -1 and is not remembered.
    const int drive = driveOf(folder_);
    if (drive >= 0)
        driveFolders_.insert(driveList_.at(drive).root, folder_);
    showDriveOfFolder();
    // Sent last, so that a listener asking for the folder or the boxes already finds the new
    // state.
    Q_EMIT folderChanged(folder_);
    return true;
}

void PlaylistBrowser::listFiles()
{
    files_->clear();
    if (AudioDiscRoot::isAudioDiscPath(folder_))
        return;
    // The patterns are built once for the whole listing rather than again for each name.
    std::vector<WildcardPattern> patterns;
    for (const QString &p : playlist_patterns::mediaPatternList())
        patterns.emplace_back(p);
    const QStringList names = QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList shown;
    for (const QString &name : names) {
        for (const WildcardPattern &p : patterns) {
            if (p.matches(name)) {
                shown.append(name);
                // One match is enough; going on could list a name twice.
                break;
            }
        }
    }
    files_->addItems(shown);
}

void PlaylistBrowser::openFolderItem(QTreeWidgetItem *item)
{
    // The path is copied out of the item before the call, because setFolder clears the tree and
    // deletes this item with it.
    if (item)
        setFolder(item->data(0, PathRole).toString());
}

void PlaylistBrowser::chooseFile(int row)
{
    // item() gives null for a row that does not exist, so Enter with no current file (row -1) does
    // nothing.
    if (const QListWidgetItem *item = files_->item(row))
        Q_EMIT fileChosen(joinPath(folder_, item->text()));
}

int PlaylistBrowser::driveOf(const QString &path) const
{
    // With the slash added, "/media/usb" matches a root "/media/usb/", while "/media/usb2" does
    // not. If "/" is listed too, both roots match the first path and the longer one wins.
    const QString withSlash = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    int best = -1;
    for (int i = 0; i < driveList_.size(); ++i) {
        const QString &root = driveList_.at(i).root;
        if (withSlash.startsWith(root) && (best < 0 || root.size() > driveList_.at(best).root.size()))
            best = i;
    }
    return best;
}

void PlaylistBrowser::showDriveOfFolder()
{
    // An index of -1 leaves the drive box without a selection.
    drives_->setCurrentIndex(driveOf(folder_));
}

void PlaylistBrowser::chooseDrive(int index)
{
    if (index < 0 || index >= driveList_.size())
        return;
    // A copy, so the background test works on its own string and never reaches into driveList_.
    const QString root = driveList_.at(index).root;
    const quint64 ticket = ++driveTicket_;
    // A disc may take seconds to answer: the window stays live meanwhile.
    runInBackground<bool>(
        this, [root] { return driveReady(root); },
        [this, ticket, index](bool ready) {
            // Choosing two drives quickly gives tickets 1 and 2; when the first answer arrives, 1
            // no longer equals 2 and it is ignored, even if it comes after the second.
            if (ticket == driveTicket_)
                driveAnswered(index, ready);
        });
}

void PlaylistBrowser::driveAnswered(int index, bool ready)
{
    if (!ready) {
        askAboutDrive(index);
        return;
    }
    const QString root = driveList_.at(index).root;
    const QString last = driveFolders_.value(root);
    // The remembered folder may have been removed or become unreadable since; the drive's root is
    // then opened instead. A drive not visited yet has an empty entry and goes straight to its
    // root.
    if (last.isEmpty() || !setFolder(last))
        setFolder(folderOfRoot(root));
}

void PlaylistBrowser::askAboutDrive(int index)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Wrong"), QStringLiteral("无法访问，设备尚未准备就绪。"),
                                QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, &window_);
    box->setObjectName(QStringLiteral("driveNotReady"));
    box->setDefaultButton(QMessageBox::Retry);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Child of the window: an unload while it is open takes the box and this handler with it.
    connect(box, &QMessageBox::finished, this, [this, box, index] {
        switch (box->standardButton(box->clickedButton())) {
        case QMessageBox::Retry:
            // Starts the whole test again under a new ticket, so a drive that is still not ready
            // brings up a new box.
            chooseDrive(index);
            break;
        case QMessageBox::Abort:
            // Reopening the current folder also sets the drive box back. If that folder can no
            // longer be read, setFolder changes nothing, so the drive box is set back on its own.
            if (!setFolder(folder_))
                showDriveOfFolder();
            break;
        default:  // Ignore: the box keeps showing the chosen drive
            break;
        }
    });
    // Returns at once; the answer arrives through the finished handler above.
    box->open();
}

bool PlaylistBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == files_) {
            chooseFile(files_->currentRow());
            // Returning true keeps the key from the box itself, so Enter has this one effect.
            // Other keys go on to the box as usual.
            return true;
        }
        if (watched == folders_) {
            openFolderItem(folders_->currentItem());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korvel
