/*
 * Builds the tool bar strip once, from the layout tables: a row becomes an outline and a label
 * button tied to its registry command. The strip's buttons, the window buttons and the move handle
 * share one group, so one outline shows across all of them.
 */
#include "player/video/video_toolbar.h"

#include "framework/skin/command_registry.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_window.h"
#include "player/video/toolbar_layout.h"

namespace korvel {

namespace vt = video_toolbar_layout;

namespace {

// A row without a command, such as Label16, yields a null action.
QAction *commandOf(const CommandRegistry &commands, const vt::ToolButton &row)
{
    return row.command ? commands.action(QString::fromLatin1(row.command)) : nullptr;
}

}  // namespace

VideoToolbar::VideoToolbar(SkinWindow &window, CommandRegistry &commands)
    : QLabel(&window), group_(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Release)
{
    setObjectName(QStringLiteral("Picture4"));
    const qreal dpr = window.devicePixelRatioF();
    setPixmap(skinPixmap(QStringLiteral("video/toolbar.png"), dpr));
    // At 96 dpi a pixel is 15 twips, so the 15360 by 420 strip becomes 1024 by 28.
    setGeometry(window.toPixels(vt::Strip));
    // The strip's own moves between the buttons leave the shown outline alone.
    setMouseTracking(true);

    // Places are relative to the parent: Label18's left of 180 inside Picture5, itself at 240,
    // lands at 420 on the strip.
    const auto addButton = [&](QWidget *parent, const vt::ToolButton &row, bool rounded) {
        auto *outline = new OutlineShape(parent, window.toPixels(row.outline), Qt::white, rounded);
        auto *b = new LabelButton(&group_, parent, window.toPixels(row.place), QString::fromUtf8(row.tooltip),
                                  commandOf(commands, row), outline);
        b->setObjectName(QString::fromLatin1(row.label));
        // A hidden button is still returned and listed, so list indexes keep matching table rows.
        if (!row.visible)
            b->hide();
        return b;
    };

    auto *windowGroup = new QLabel(this);
    windowGroup->setObjectName(QStringLiteral("Picture5"));
    windowGroup->setPixmap(skinPixmap(QStringLiteral("video/window_buttons.png"), dpr));
    windowGroup->setGeometry(window.toPixels(vt::WindowButtons));
    // Qt sets mouse tracking per widget, so the strip's own setting does not cover this child.
    windowGroup->setMouseTracking(true);
    for (const auto &row : vt::WindowButtonList)
        windowButtons_.append(addButton(windowGroup, row, false));

    for (const auto &row : vt::Buttons)
        buttons_.append(addButton(this, row, true));

    auto *handleOutline = new OutlineShape(this, window.toPixels(vt::MoveHandleOutline));
    handleOutline->setObjectName(QStringLiteral("Shape14"));
    moveHandle_ = new LabelButton(&group_, this, window.toPixels(vt::MoveHandle), QString(), nullptr, handleOutline);
    moveHandle_->setObjectName(QStringLiteral("Picture6"));
    moveHandle_->setPixmap(skinPixmap(QStringLiteral("video/move_handle.png"), dpr));
    moveHandle_->setCursor(Qt::SizeAllCursor);
    // The outline rings the handle, so it is drawn over the handle's picture.
    handleOutline->raise();
    window.addDragSurface(moveHandle_);
}

}  // namespace korvel
