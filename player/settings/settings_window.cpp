/*
 * Builds the settings window from a layout in twips and ties its parts together. The constructor
 * lays out the body and its pages, then hands frames and references to the playback options, the
 * tone meters, the A-B repeat and the mail pages. Label buttons find their action in the command
 * registry by label name, so what a click does is decided outside this class. Changes of the A-B
 * repeat come back through a signal, while page switches, previews and information texts come in
 * through method calls.
 */
#include "player/settings/settings_window.h"

#include "framework/skin/command_registry.h"
#include "framework/skin/level_meter.h"
#include "framework/skin/outline_shape.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/vb_color.h"
#include "player/session/orlena_services.h"
#include "player/settings/ab_repeat.h"
#include "player/settings/mail_pages.h"
#include "player/settings/playback_options.h"
#include "player/settings/settings_commands.h"
#include "player/settings/settings_layout.h"
#include "player/settings/tone_meters.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

namespace korvel {

namespace sl = settings_layout;
namespace sc = settings_commands;

namespace {

constexpr double CaptionTwips = 180;  // caption text height
// The multi-screen buttons' outline, &H00C8EDEE&.
constexpr std::uint32_t ScreensOutlineColor = 0x00C8EDEE;

// Indexed by the Page value, as PagePictures is. The numbers in the names do not follow that order
// (Picture10 stands before Picture9), so a reordering has to touch both arrays and the enum
// together.
constexpr const char *PageNames[] = {"Picture2", "Picture10", "Picture9", "Picture11"};
constexpr const char *PagePictures[] = {"settings/page_settings.png", "settings/page_skins.png",
                                        "settings/page_feedback.png", "settings/page_support.png"};

struct SkinEntry {
    const char *label;
    const char *caption;  // UTF-8
    QPoint place;         // twips in Frame7
    const char *picture;
    const char *pictureName;
};
// The position here plus one is the number preview() takes. A label also needs its row in
// settings_commands::Labels, or its button gets no command.
constexpr SkinEntry SkinEntries[SettingsWindow::PreviewCount] = {
    {"Label49", "Korvel之星", {480, 240}, "settings/preview1.png", "Picture7"},
    {"Label50", "经典之作", {480, 600}, "settings/preview2.png", "Picture12"},
    {"Label51", "光辉岁月", {480, 960}, "settings/preview3.png", "Picture13"},
    {"Label52", "典雅之选", {480, 1320}, "settings/preview4.png", "Picture14"},
};
constexpr QPoint ApplyPlace{4680, 1920};  // Label48, in Frame7

// A plain text of the window (marks, information), black on the skin.
QLabel *plainText(QWidget *parent, const char *name, const QString &text, const QRect &place, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setGeometry(place);
    // The colour goes into the label's own palette, so the text stays black where the system theme
    // would use a light one.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(sl::CaptionRgb));
    label->setPalette(pal);
    return label;
}

}  // namespace

SettingsWindow::SettingsWindow(OrlenaSession &session, CommandRegistry &commands, SettingsStore &store,
                               OrlenaServices &services, Hooks hooks)
    : session_(session), commands_(commands), hooks_(std::move(hooks)),
      tabGroup_(LabelButtonGroup::Feedback::Text, LabelButtonGroup::Trigger::Click),
      skinGroup_(LabelButtonGroup::Feedback::Text, LabelButtonGroup::Trigger::Click),
      windowGroup_(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Click),
      screensGroup_(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Click),
      bookmarkGroup_(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Click)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("设置窗口"));
    resize(toPixels(sl::Window.width()), toPixels(sl::Window.height()));

    const qreal dpr = devicePixelRatioF();
    body_ = new QLabel(this);
    body_->setObjectName(QStringLiteral("Picture1"));
    body_->setPixmap(skinPixmap(QStringLiteral("settings/background.png"), dpr));
    // rect() is the size set above, so the resize has to come first.
    body_->setGeometry(rect());

    titleStrip_ = new QWidget(body_);
    titleStrip_->setObjectName(QStringLiteral("Picture3"));
    titleStrip_->setGeometry(toPixels(sl::TitleStrip));
    titleStrip_->setCursor(Qt::SizeAllCursor);
    addDragSurface(titleStrip_);

    // The order matters. makePages() fills pages_ and frames_, which the options, the tone meters,
    // the skin page and the mail frames take as parents; makeButtons() creates the loop label and
    // the mark texts that showRepeatTexts() writes to.
    makePages();
    options_ = new PlaybackOptions(session_, hooks_.activePanel, *this, frames_[0], frames_[1], frames_[2], this);
    toneMeters_ = new ToneMeters(*this, frames_[2], body_, services.makeToneControl(), services.makeToneControl());
    makeButtons();
    makeSkinPage();
    makeInformation();

    abRepeat_ = new AbRepeat(session_, [this] { return static_cast<QWidget *>(this); }, this);
    // The signal reports later changes, so the texts are filled once by a direct call.
    connect(abRepeat_, &AbRepeat::changed, this, &SettingsWindow::showRepeatTexts);
    showRepeatTexts();

    // The frame covers its whole page, so the mail layout's places count from the page's corner.
    // The mail page object becomes a child of this frame and is destroyed with it.
    const auto mailFrame = [this](Page page, const char *name) {
        auto *frame = new QWidget(pages_[int(page)]);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(pages_[int(page)]->rect());
        return frame;
    };
    // A null action here would make the page create one of its own that calls send().
    feedback_ = new FeedbackPage(mailFrame(Page::Feedback, "Frame6"), *this, store, services,
                                 commands_.action(QString::fromLatin1(sc::SendFeedback)));
    support_ = new SupportPage(mailFrame(Page::Support, "Frame5"), *this, store, services,
                               commands_.action(QString::fromLatin1(sc::SendSupport)));

    // The pointer on the body clears every hover look of the window; on the title strip, the
    // tabs' and the window buttons'; on the skin page's frame, the skin names'.
    for (LabelButtonGroup *g : {&tabGroup_, &skinGroup_})
        g->setTextColors(QColor::fromRgb(sl::CaptionHoverRgb), QColor::fromRgb(sl::CaptionRgb));
    // The pages count as the body: a move from a tab down onto its page clears the tab.
    for (QWidget *background : QList<QWidget *>{body_, pages_[0], pages_[1], pages_[2], pages_[3]})
        for (LabelButtonGroup *g : {&tabGroup_, &windowGroup_, &screensGroup_, &bookmarkGroup_, &skinGroup_})
            g->watchBackground(background);
    tabGroup_.watchBackground(titleStrip_);
    windowGroup_.watchBackground(titleStrip_);
    skinGroup_.watchBackground(skinFrame_);

    centreOnScreen();
}

SettingsWindow::~SettingsWindow() = default;

QAction *SettingsWindow::commandOf(const char *label) const
{
    // The names are compared as text: the caller's literal and the table's are separate arrays, so
    // comparing pointers would not do. A label without a row yields null.
    for (const auto &row : sc::Labels)
        if (qstrcmp(row.label, label) == 0)
            return commands_.action(QString::fromLatin1(row.command));
    return nullptr;
}

void SettingsWindow::makePages()
{
    const qreal dpr = devicePixelRatioF();
    // The pages lie on top of each other at one place, and visibility alone decides which is seen.
    for (int i = 0; i < 4; ++i) {
        auto *page = new QLabel(body_);
        page->setObjectName(QString::fromLatin1(PageNames[i]));
        page->setPixmap(skinPixmap(QString::fromLatin1(PagePictures[i]), dpr));
        page->setGeometry(toPixels(sl::Page));
        page->setVisible(i == int(Page::Settings));
        pages_[i] = page;
    }
    // Neighbouring frames overlap by 15 twips: Frame1 ends at 975 while Frame2 starts at 960, and
    // Frame2 ends at 960 + 615 = 1575 while Frame3 starts at 1560. Qt stacks later siblings on
    // top, so the creation order decides which frame gets the pointer in the shared strip.
    const struct {
        const char *name;
        QRect place;
    } frames[] = {{"Frame1", sl::RateSoundFrame}, {"Frame2", sl::ChannelFrame}, {"Frame3", sl::TitleToneFrame}};
    for (int i = 0; i < 3; ++i) {
        frames_[i] = new QWidget(pages_[int(Page::Settings)]);
        frames_[i]->setObjectName(QString::fromLatin1(frames[i].name));
        frames_[i]->setGeometry(toPixels(frames[i].place));
    }
}

LabelButton *SettingsWindow::textButton(LabelButtonGroup &group, QWidget *parent, const char *name,
                                        const QString &text, const QRect &place)
{
    // The name does two jobs: it picks the command here and becomes the object name that
    // labelButton() searches for.
    auto *b = new LabelButton(&group, parent, place, QString(), commandOf(name));
    b->setObjectName(QString::fromLatin1(name));
    QFont caption = font();
    caption.setPixelSize(toPixels(CaptionTwips));
    b->setFont(caption);
    b->setText(text);
    return b;
}

void SettingsWindow::makeButtons()
{
    QFont caption = font();
    caption.setPixelSize(toPixels(CaptionTwips));
    const QFontMetrics metrics(caption);
    // Measured in the same font that textButton() sets. If the two fonts drift apart, captions get
    // cut off or leave a gap.
    const auto captionSize = [&](const QString &text) { return metrics.size(Qt::TextSingleLine, text) + QSize(2, 0); };

    // Tabs: the whole plate drawn on the body answers; the caption stays centred on it.
    for (const auto &tab : sl::Tabs) {
        const QString text = QString::fromUtf8(tab.caption);
        textButton(tabGroup_, body_, tab.label, text, toPixels(tab.plate))->setAlignment(Qt::AlignCenter);
    }
    // A-B repeat: "循环" and "停止" take the same room.
    const struct {
        const char *label, *caption;
        QPoint place;
    } repeat[] = {{"Label8", "起点", sl::RepeatStart}, {"Label9", "终点", sl::RepeatEnd}, {"Label10", "循环", sl::RepeatLoop}};
    for (const auto &row : repeat) {
        const QString text = QString::fromUtf8(row.caption);
        textButton(tabGroup_, body_, row.label, text,
                   QRect(QPoint(toPixels(row.place.x()), toPixels(row.place.y())), captionSize(text)));
    }

    const struct {
        LabelButtonGroup *group;
        const char *label, *outline, *tooltip;
        QRect place;
        QColor colour;
        bool rounded;
    } outlined[] = {
        {&windowGroup_, "Label33", "Shape1", "最小化", sl::MinimizeButton, Qt::white, false},
        {&windowGroup_, "Label43", "Shape2", "关闭", sl::CloseButton, Qt::white, false},
        {&screensGroup_, "Label44", "Shape3", "4画面显示,只针对视频媒体文件有效!", sl::FourScreens,
         vbColor(ScreensOutlineColor), true},
        {&screensGroup_, "Label45", "Shape4", "16画面显示,只针对视频媒体文件有效!", sl::SixteenScreens,
         vbColor(ScreensOutlineColor), true},
        {&bookmarkGroup_, "Label46", "Shape5", "书签", sl::BookmarkButton, Qt::black, false},
    };
    for (const auto &row : outlined) {
        // The outline is created before its button: the button, as the later sibling, lies over it
        // and receives the pointer.
        auto *outline = new OutlineShape(body_, toPixels(row.place), row.colour, row.rounded);
        outline->setObjectName(QString::fromLatin1(row.outline));
        auto *b = new LabelButton(row.group, body_, toPixels(row.place), QString::fromUtf8(row.tooltip),
                                  commandOf(row.label), outline);
        b->setObjectName(QString::fromLatin1(row.label));
    }
    // The wall opened from the 16-screen button takes its place from this window's: it
    // centres itself on the way there.
    labelButton(QStringLiteral("Label45"))->installEventFilter(this);

    // The "00:00" is a placeholder; the constructor replaces it through showRepeatTexts() once the
    // repeat exists.
    startMark_ = plainText(body_, "Label17", QStringLiteral("00:00"),
                           QRect(toPixels(sl::StartMarkText.x()), toPixels(sl::StartMarkText.y()), toPixels(600),
                                 metrics.height()),
                           caption);
    endMark_ = plainText(body_, "Label16", QStringLiteral("00:00"),
                         QRect(toPixels(sl::EndMarkText.x()), toPixels(sl::EndMarkText.y()), toPixels(600),
                               metrics.height()),
                         caption);
}

void SettingsWindow::makeSkinPage()
{
    QWidget *page = pages_[int(Page::Skins)];
    skinFrame_ = new QWidget(page);
    skinFrame_->setObjectName(QStringLiteral("Frame7"));
    skinFrame_->setGeometry(page->rect());

    const qreal dpr = devicePixelRatioF();
    QFont caption = font();
    caption.setPixelSize(toPixels(CaptionTwips));
    const QFontMetrics metrics(caption);
    for (int i = 0; i < PreviewCount; ++i) {
        const SkinEntry &entry = SkinEntries[i];
        auto *picture = new QLabel(skinFrame_);
        picture->setObjectName(QString::fromLatin1(entry.pictureName));
        picture->setPixmap(skinPixmap(QString::fromLatin1(entry.picture), dpr));
        picture->setGeometry(toPixels(sl::Preview));
        // The previews share one rectangle. The first starts visible, and preview() keeps it to
        // one at a time.
        picture->setVisible(i == 0);
        previews_[i] = picture;

        const QString text = QString::fromUtf8(entry.caption);
        textButton(skinGroup_, skinFrame_, entry.label, text,
                   QRect(QPoint(toPixels(entry.place.x()), toPixels(entry.place.y())),
                         metrics.size(Qt::TextSingleLine, text) + QSize(2, 0)));
    }
    const QString apply = QStringLiteral("选定界面");
    textButton(skinGroup_, skinFrame_, "Label48", apply,
               QRect(QPoint(toPixels(ApplyPlace.x()), toPixels(ApplyPlace.y())),
                     metrics.size(Qt::TextSingleLine, apply) + QSize(2, 0)));
}

void SettingsWindow::makeInformation()
{
    QFont caption = font();
    caption.setPixelSize(toPixels(CaptionTwips));
    const int line = QFontMetrics(caption).height();
    // The layout gives corners, so widths are chosen per text and the height is one line of the
    // caption font. The widths keep the row apart: "Duration:" ends at 1560 + 1020 = 2580, before
    // the track time at 2640, which ends at 3340, before the elapsed time at 3360.
    const auto at = [&](QPoint place, int widthTwips) {
        return QRect(toPixels(place.x()), toPixels(place.y()), toPixels(widthTwips), line);
    };
    // The title runs to the right edge of its frame on the body picture.
    title_ = plainText(body_, "Label19", QString(), at(sl::TitleText, 2760), caption);
    plainText(body_, "Label20", QStringLiteral("Duration:"), at(sl::DurationCaption, 1020), caption);
    trackTime_ = plainText(body_, "Label21", QString(), at(sl::TrackTimeText, 700), caption);
    elapsed_ = plainText(body_, "Label22", QString(), at(sl::ElapsedText, 700), caption);
}

LabelButton *SettingsWindow::labelButton(const QString &name) const
{
    // The send buttons are not found here, because they belong to the hover groups of their mail
    // pages. An unknown name gives null.
    for (const LabelButtonGroup *g : {&tabGroup_, &skinGroup_, &windowGroup_, &screensGroup_, &bookmarkGroup_})
        for (LabelButton *b : g->buttons())
            if (b->objectName() == name)
                return b;
    return nullptr;
}

void SettingsWindow::showPage(Page which)
{
    for (int i = 0; i < 4; ++i) {
        // Puts the page back at its layout place before it is shown; the settings page is left
        // where it is.
        if (i == int(which) && which != Page::Settings)
            pages_[i]->setGeometry(toPixels(sl::Page));
        pages_[i]->setVisible(i == int(which));
    }
}

void SettingsWindow::preview(int entry)
{
    // Entries count from 1: entry 3 shows previews_[2], which is Picture13. A number out of range,
    // such as 0, leaves both the picture and previewed_ as they were.
    if (entry < 1 || entry > PreviewCount)
        return;
    for (int i = 0; i < PreviewCount; ++i)
        previews_[i]->setVisible(i == entry - 1);
    previewed_ = entry;
}

void SettingsWindow::setInformation(const QString &title, const QString &trackTime, const QString &elapsed)
{
    // The labels keep the size given in makeInformation(), so a longer text is cut off at the
    // label's edge.
    title_->setText(title);
    trackTime_->setText(trackTime);
    elapsed_->setText(elapsed);
}

void SettingsWindow::centreOnScreen()
{
    const QRect screen = screenPixels();
    // The screen's own left and top are added, so this also works on a screen that does not start
    // at 0. With a screen from 1920 that is 1920 wide and a window 389 wide, the left edge lands
    // at 1920 + 1531 / 2 = 2685.
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
}

void SettingsWindow::showRepeatTexts()
{
    // Changing the caption does not resize the button, whose room was measured for "循环" in
    // makeButtons(); a wider caption would be cut off.
    if (LabelButton *loop = labelButton(QStringLiteral("Label10")))
        loop->setText(abRepeat_->loopCaption());
    startMark_->setText(abRepeat_->startMarkText());
    endMark_->setText(abRepeat_->endMarkText());
}

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first, since the label lookup walks the hover groups and this
    // filter sees the label's other events too. With the hook unset, or no video window visible,
    // the window stays where it is.
    if (event->type() == QEvent::MouseMove && watched == labelButton(QStringLiteral("Label45")) &&
        hooks_.videoWindowVisible && hooks_.videoWindowVisible())
        centreOnScreen();
    // Centring does not consume the move: the base class still gets it and decides whether it goes
    // on to the button.
    return SkinWindow::eventFilter(watched, event);
}

void SettingsWindow::closeEvent(QCloseEvent *event)
{
    // A close asked for by the window system is the close button's.
    event->ignore();
    // The command's handler decides how the window goes. It can't do so through close(), which
    // ends up here again and is ignored, so it has to hide or destroy the window another way.
    commands_.trigger(QString::fromLatin1(sc::Close));
}

}  // namespace korvel
