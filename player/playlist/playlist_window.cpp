/*
 * Builds the play-list window and turns its clicks into edits of the session's list, registry
 * commands or signals. The list view sits directly on the session's model, so entries added by the
 * file browser or the search appear without any refresh here. Buttons get their actions from the
 * registry through a label table, and a close from the window system takes the same route as a
 * command. The two delete methods edit the model themselves and emit okRequested() in the cases
 * where the removal should also end the window's work.
 */
#include "player/playlist/playlist_window.h"

#include "framework/skin/command_registry.h"
#include "framework/skin/outline_shape.h"
#include "framework/skin/skin_picture.h"
#include "player/playlist/playlist_browser.h"
#include "player/playlist/playlist_commands.h"
#include "player/playlist/playlist_files.h"
#include "player/playlist/playlist_layout.h"
#include "player/playlist/playlist_search.h"
#include "player/session/orlena_session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListView>

namespace korvel {

namespace pl = playlist_layout;
namespace pc = playlist_commands;

namespace {

constexpr double CaptionTwips = 180;  // caption text height

// Finds the registry's action for a button label by walking the label table. A label without a row
// gives null, and its button is then made with a null action.
QAction *commandOf(const CommandRegistry &commands, const char *label)
{
    for (const auto &row : pc::Labels)
        if (qstrcmp(row.label, label) == 0)
            return commands.action(QString::fromLatin1(row.command));
    return nullptr;
}

// Light text on dark boxes, matching the steel of the skin; the boxes inherit it.
QPalette darkBoxes(QPalette pal)
{
    const QColor box(0x17, 0x19, 0x1c), text(0xe8, 0xee, 0xf4), dim(0x9a, 0xa4, 0xae);
    pal.setColor(QPalette::Base, box);
    // 115 means 15 percent brighter: the box colour's strongest channel, 28, becomes about 32,
    // just enough to tell alternate rows apart.
    pal.setColor(QPalette::AlternateBase, box.lighter(115));
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Window, QColor(0x2a, 0x2d, 0x32));
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Button, QColor(0x2a, 0x2d, 0x32));
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xa8));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::PlaceholderText, dim);
    // Has to follow the general Text colour above: that call writes every colour group, so in the
    // other order it would overwrite this one.
    pal.setColor(QPalette::Disabled, QPalette::Text, dim);
    return pal;
}

}  // namespace

PlaylistWindow::PlaylistWindow(OrlenaSession &session, CommandRegistry &commands, const QString &startFolder)
    : session_(session), commands_(commands),
      textGroup_(LabelButtonGroup::Feedback::Text, LabelButtonGroup::Trigger::Click),
      windowGroup_(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Click)
{
    setObjectName(QStringLiteral("fileslist"));
    setWindowTitle(QStringLiteral("文件选择窗口"));
    setPalette(darkBoxes(palette()));
    resize(toPixels(pl::Window.width()), toPixels(pl::Window.height()));
    placeTwips(pl::Window.left(), pl::Window.top());

    const qreal dpr = devicePixelRatioF();
    // Made before the other children, so it lies at the bottom of the stack and they are drawn
    // over it.
    background_ = new QLabel(this);
    background_->setObjectName(QStringLiteral("background"));
    background_->setPixmap(skinPixmap(QStringLiteral("playlist/background.png"), dpr));
    background_->setGeometry(rect());

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Picture1"));
    title_->setPixmap(skinPixmap(QStringLiteral("playlist/title.png"), dpr));
    title_->setGeometry(toPixels(pl::TitlePicture));
    title_->setCursor(Qt::SizeAllCursor);
    addDragSurface(title_);

    browser_ = new PlaylistBrowser(*this, startFolder);
    connect(browser_, &PlaylistBrowser::fileChosen, this, [this](const QString &path) { session_.playlist().append(path); });
    connect(browser_, &PlaylistBrowser::folderChanged, this, &PlaylistWindow::folderChanged);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(toPixels(pl::PlayList));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One row height for all: a search of every drive may put 100 000 entries here.
    list_->setUniformItemSizes(true);
    // The view does not own its model. The list is a member of the session, so the session must
    // outlive this window.
    list_->setModel(&session_.playlist());
    // Rows and entries share one numbering, so the clicked row is used directly as the list index.
    connect(list_, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT entryActivated(session_.playlist().at(index.row())); });

    files_ = new PlaylistFiles(*this, session_.playlist());
    makeButtons(commands);
    // Must come after makeButtons(): the search is given the mnuFindFiles label by reference, and
    // labelButton() returns null for a name no button carries. The button table therefore has to
    // keep a row of that name.
    search_ = new PlaylistSearch(*this, session_.playlist(), *list_, *labelButton(QStringLiteral("mnuFindFiles")));

    // The pointer on the background clears every hover look; on the title, the outlines.
    textGroup_.setTextColors(QColor::fromRgb(pl::CaptionHoverRgb), QColor::fromRgb(pl::CaptionRgb));
    textGroup_.watchBackground(background_);
    windowGroup_.watchBackground(background_);
    windowGroup_.watchBackground(title_);
}

PlaylistWindow::~PlaylistWindow() = default;

void PlaylistWindow::makeButtons(CommandRegistry &commands)
{
    QFont caption = font();
    // Set in pixels converted from twips, so the captions scale with the plates they stand on.
    caption.setPixelSize(toPixels(CaptionTwips));
    for (const auto &row : pl::TextButtons) {
        const QString text = QString::fromUtf8(row.caption);
        // The whole plate drawn on the background answers; the caption stays centred on it.
        auto *b = new LabelButton(&textGroup_, this, toPixels(row.plate), QString(), commandOf(commands, row.label));
        b->setObjectName(QString::fromLatin1(row.label));
        b->setFont(caption);
        b->setText(text);
        b->setAlignment(Qt::AlignCenter);
    }

    // Each row ties a button to the outline that serves as its hover look. Both use the same
    // rectangle, so the outline frames exactly the area that answers.
    const struct {
        const char *label, *outline, *tooltip;
        QRect place;
    } windowRows[] = {{"Label8", "Shape1", "关闭", pl::CloseButton}, {"Label2", "Shape2", "最小化", pl::MinimizeButton}};
    for (const auto &row : windowRows) {
        // The outline has to exist before the button, whose constructor takes it.
        auto *outline = new OutlineShape(this, toPixels(row.place), Qt::white, false);
        outline->setObjectName(QString::fromLatin1(row.outline));
        auto *b = new LabelButton(&windowGroup_, this, toPixels(row.place), QString::fromUtf8(row.tooltip),
                                  commandOf(commands, row.label), outline);
        b->setObjectName(QString::fromLatin1(row.label));
    }
}

LabelButton *PlaylistWindow::labelButton(const QString &name) const
{
    // Compares object names, which makeButtons() sets from the label tables. The text buttons are
    // looked through first, so they would win if a name occurred in both groups.
    for (LabelButton *b : textGroup_.buttons() + windowGroup_.buttons())
        if (b->objectName() == name)
            return b;
    return nullptr;
}

int PlaylistWindow::selectedRow() const
{
    // The view allows a single selection, so the first row is the only one.
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void PlaylistWindow::deleteSelected()
{
    PlaylistModel &list = session_.playlist();
    const int row = selectedRow();
    // With nothing selected there is no entry to compare with the file playing.
    if (row < 0)
        return;
    // Worked out before the removal, because afterwards the entry can no longer be read. If the
    // list holds only "a.mp3" and that is the player's file, OK is asked for; with a second entry,
    // or another file in the player, the entry just goes.
    const bool lastOnePlaying = list.size() == 1 && list.at(row) == session_.playerFileName();
    list.removeAt(row);
    if (lastOnePlaying)
        Q_EMIT okRequested();
}

void PlaylistWindow::deleteAll()
{
    PlaylistModel &list = session_.playlist();
    // Also read before the list is emptied. Unlike deleteSelected(), this does not look at the
    // player's file: one entry asks for OK, while none or several do not.
    const bool one = list.size() == 1;
    list.clear();
    if (one)
        Q_EMIT okRequested();
}

void PlaylistWindow::closeEvent(QCloseEvent *event)
{
    // A close asked for by the window system is the close button's.
    event->ignore();
    commands_.trigger(QString::fromLatin1(pc::Close));
}

}  // namespace korvel
