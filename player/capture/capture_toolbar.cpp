/*
 * Lays out the wall's button strip over its background picture and ties the buttons to actions
 * from the command registry. The constructor does nearly all the work: it places the picture,
 * covers the printed screen count when the wall does not have sixteen, then adds an outline and a
 * button for each row of the layout table and last the wait text. After that the strip only hands
 * out its parts and hides outlines when the wall asks.
 */
#include "player/capture/capture_toolbar.h"

#include "framework/skin/command_registry.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_window.h"
#include "player/capture/capture_commands.h"
#include "player/capture/capture_layout.h"

#include <QPainter>

namespace korvel {

namespace cl = capture_layout;

namespace {

// Where the strip's art names the sixteen-screen wall, in pixels of the 1x picture.
constexpr QRect ScreensBadge{10, 0, 80, 33};

// The strip's art says "16 画面"; the four-screen wall covers it with its own number, drawn on
// the strip's own metal (its left edge, stretched) in the art's brightest colour there.
QPixmap screensBadge(int screens, qreal dpr)
{
    const QImage strip = skinImage(QStringLiteral("capture/toolbar.png"));
    if (strip.isNull())
        return {};
    // Saturation plus value picks the ink: plain white scores 0 + 255 = 255, pure yellow 255 + 255
    // = 510, so a strong colour beats white. Starting best at -1 lets even a black pixel replace
    // the white default.
    QColor ink(Qt::white);
    int best = -1;
    for (int y = ScreensBadge.top(); y <= ScreensBadge.bottom() && y < strip.height(); ++y)
        for (int x = ScreensBadge.left(); x <= ScreensBadge.right() && x < strip.width(); ++x) {
            const QColor c = strip.pixelColor(x, y);
            if (c.saturation() + c.value() > best) {
                best = c.saturation() + c.value();
                ink = c;
            }
        }
    // Allocated in device pixels but painted in logical ones: at a ratio of 1.5 the 80 by 33 badge
    // holds 120 by 50 pixels, and the drawing below still works in 80 by 33.
    QPixmap badge(ScreensBadge.size() * dpr);
    badge.setDevicePixelRatio(dpr);
    QPainter p(&badge);
    p.drawImage(QRect(QPoint(0, 0), ScreensBadge.size()), strip.copy(2, 0, 1, ScreensBadge.height()));
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRect(QPoint(0, 0), ScreensBadge.size()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1 画面").arg(screens));
    return badge;
}

}  // namespace

QLabel *makeWhiteText(QWidget *parent, const QString &text, const char *objectName, int pixelSize)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    // Must follow the font change, since callers place the label by its final size.
    label->adjustSize();
    return label;
}

CaptureToolbar::CaptureToolbar(SkinWindow &window, QWidget *parent, CommandRegistry &commands, int screens)
    : QLabel(parent), group_(LabelButtonGroup::Feedback::Outline, LabelButtonGroup::Trigger::Release)
{
    setObjectName(QStringLiteral("Picture27"));
    const qreal dpr = window.devicePixelRatioF();
    setPixmap(skinPixmap(QStringLiteral("capture/toolbar.png"), dpr));
    setGeometry(window.toPixels(cl::Toolbar));
    if (screens != 16) {
        auto *badge = new QLabel(this);
        badge->setObjectName(QStringLiteral("ScreensBadge"));
        badge->setPixmap(screensBadge(screens, dpr));
        badge->setGeometry(ScreensBadge);
    }

    group_.watchBackground(this);
    for (const auto &row : cl::Buttons) {
        const QString label = QString::fromLatin1(row.label);
        auto *outline = new OutlineShape(this, window.toPixels(row.place));
        // The digits after "Label" are reused, so Label10 gets Shape10.
        outline->setObjectName(QStringLiteral("Shape") + label.mid(5));
        auto *b = new LabelButton(&group_, this, window.toPixels(row.place), QString::fromUtf8(row.tooltip),
                                  commands.action(capture_commands::nameOf(row)), outline);
        b->setObjectName(label);
        buttons_.append(b);
    }

    wait_ = makeWhiteText(this, QStringLiteral("请稍等……"), "Label12", 12);
    // The layout's y is the middle of the text, hence half the label's height is taken off.
    wait_->move(window.toPixels(cl::WaitText.x()), window.toPixels(cl::WaitText.y()) - wait_->height() / 2);
}

void CaptureToolbar::hideWallOutlines()
{
    for (LabelButton *b : buttons_)
        if (b->objectName() != QLatin1String("Label9") && b->objectName() != QLatin1String("Label10") && b->outline())
            b->outline()->hide();
}

}  // namespace korvel
