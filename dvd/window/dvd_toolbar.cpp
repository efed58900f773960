/*
 * Turns one of two layout tables into a bar of buttons: each row becomes an outline and a button
 * bound to a command's action, all in one LabelButtonGroup. The main bar then gets a move handle,
 * two overlay pictures and the elapsed time. The order counts, since the overlays look up the
 * buttons they lie over by object name, so the table's buttons must be made and named first. The
 * bar starts hidden; its owner places it, shows it and fills in the time.
 */
#include "dvd/window/dvd_toolbar.h"

#include "dvd/dvd_layout.h"
#include "framework/skin/command_registry.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_text.h"
#include "framework/skin/skin_window.h"

#include <span>

namespace korvel {

namespace {

std::span<const dvd_layout::ToolButton> rowsOf(DvdToolbar::Bar bar)
{
    if (bar == DvdToolbar::Bar::Main)
        return dvd_layout::Toolbar1Buttons;
    return dvd_layout::Toolbar2Buttons;
}

}  // namespace

DvdToolbar::DvdToolbar(SkinWindow &window, CommandRegistry &commands, Bar bar)
    : QLabel(&window), group_(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Release)
{
    const bool main = bar == Bar::Main;
    setObjectName(main ? QStringLiteral("Picture3") : QStringLiteral("Picture5"));
    setPixmap(skinPixmap(main ? QStringLiteral("dvd/toolbar1.png") : QStringLiteral("dvd/toolbar2.png"),
                         window.devicePixelRatioF()));
    setGeometry(window.toPixels(dvd_layout::Toolbar));
    // The art ends at its own width; a wider bar (full screen) goes on in the art's black.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without the fill Qt would not paint the black Window colour set below, and the area beyond
    // the pixmap would show what lies behind the bar.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    group_.watchBackground(this);
    // An explicit hide keeps the bar away when its window is shown; otherwise Qt shows a child
    // together with its parent.
    hide();

    for (const auto &row : rowsOf(bar)) {
        auto *outline = new OutlineShape(this, window.toPixels(row.outline));
        auto *b = new LabelButton(&group_, this, window.toPixels(row.place), QString::fromUtf8(row.tooltip),
                                  commands.action(QString::fromLatin1(row.role)), outline);
        // This name is the key for button(); addMainBarExtras() looks for "Label11" and "Label14"
        // among these names.
        b->setObjectName(QString::fromLatin1(row.label));
    }
    if (main)
        addMainBarExtras(window, commands);
}

void DvdToolbar::addMainBarExtras(SkinWindow &window, CommandRegistry &commands)
{
    const qreal dpr = window.devicePixelRatioF();

    auto *handleOutline = new OutlineShape(this, window.toPixels(dvd_layout::Toolbar1MoveOutline));
    auto *handle = new LabelButton(&group_, this, window.toPixels(dvd_layout::Toolbar1MoveHandle),
                                   QStringLiteral("移动"), nullptr, handleOutline);
    handle->setObjectName(QStringLiteral("Picture6"));
    handle->setCursor(Qt::SizeAllCursor);
    // The outline was made before the handle and so lies below it; raising brings it to the top.
    handleOutline->raise();
    window.addDragSurface(handle);

    // The RETURN and FULL pictures lie over MENU and FREE and light their outlines.
    const auto overlay = [&](const char *name, const char *button, const char *file, const QRect &place,
                             const char *command) {
        // If no button has this name the result is null, and the picture is made without an
        // outline.
        LabelButton *under = this->button(QString::fromLatin1(button));
        auto *picture = new LabelButton(&group_, this, window.toPixels(place), QString(),
                                        commands.action(QString::fromLatin1(command)), under ? under->outline() : nullptr);
        picture->setObjectName(QString::fromLatin1(name));
        picture->setPixmap(skinPixmap(QString::fromLatin1(file), dpr));
        picture->setScaledContents(true);
        picture->hide();
        return picture;
    };
    returnPicture_ = overlay("Picture7", "Label11", "dvd/return_toolbar.png", dvd_layout::Toolbar1Return, "returnFromMenu");
    fullPicture_ = overlay("Picture10", "Label14", "dvd/full_toolbar.png", dvd_layout::Toolbar1Full, "fullScreen");

    const QPoint at(window.toPixels(dvd_layout::Toolbar1Elapsed.x()), window.toPixels(dvd_layout::Toolbar1Elapsed.y()));
    elapsed_ = makeSkinText(this, "Label18", at, QStringLiteral("00:00:00"), QColor::fromRgba(dvd_layout::DisplayText));
}

// Takes the first button of that name in the order they were added; null when there is none, so
// callers must check.
LabelButton *DvdToolbar::button(const QString &objectName) const
{
    for (LabelButton *b : group_.buttons())
        if (b->objectName() == objectName)
            return b;
    return nullptr;
}

}  // namespace korvel
