/*
 * Paints the splash picture, two program icons and two pointers entirely in code. Each forge
 * function passes ForgeOutput a file name, a size and a callback that draws on the painter it is
 * given. The icons share one base plate, and the splash and the icons share the disc. Most
 * painters lay down layers from back to front and leave their last pen and brush set, so the order
 * of calls matters and each step sets what it needs.
 */
#include "tools/skinforge/brand_art.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include "player/panel/panel_layout.h"
#include "tools/skinforge/captions.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/metal.h"
#include "tools/skinforge/shapes.h"

namespace korvel::forge {

namespace {

// A silver disc with a rainbow sheen, as seen face on.
void paintDisc(QPainter &p, const QPointF &c, qreal r, qreal angle, int alpha)
{
    QConicalGradient sheen(c, angle);
    const QColor stops[] = {QColor(0xe0, 0xe6, 0xee), QColor(0x8a, 0xc8, 0xff), QColor(0xc0, 0x90, 0xff),
                            QColor(0x70, 0x76, 0x80), QColor(0xe0, 0xe6, 0xee), QColor(0xa0, 0xff, 0xc8),
                            QColor(0xff, 0xd8, 0x8a), QColor(0xe0, 0xe6, 0xee)};
    // The eight stops lie at 0, 1/7 and so on up to 1. The first and last colours are equal, so
    // the sheen closes without a seam at the start angle.
    for (int i = 0; i < 8; ++i) {
        QColor colour = stops[i];
        colour.setAlpha(alpha);
        sheen.setColorAt(i / 7.0, colour);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    QPainterPath hole;
    hole.addEllipse(c, r * 0.12, r * 0.12);
    // The hole is cut out of the path and not painted over, so whatever lies behind the disc shows
    // through it.
    p.drawPath(disc.subtracted(hole));
    p.setBrush(QColor(0x20, 0x24, 0x2a, alpha));
    QPainterPath hub;
    hub.addEllipse(c, r * 0.32, r * 0.32);
    p.drawPath(hub.subtracted(hole));
    p.setBrush(Qt::NoBrush);
    // The thin ring just outside the hub takes a third of the disc's alpha: 40 for the splash's
    // 120, 85 for a solid disc.
    p.setPen(QPen(QColor(255, 255, 255, alpha / 3), 1.0));
    p.drawEllipse(c, r * 0.33, r * 0.33);
    p.restore();
}

// Fills a path like polished metal. The jump to the `low` colour between 48% and 52% of the path's
// own height gives the hard horizon line, and a dark copy 1.5 lower is drawn first as a shadow.
void fillChrome(QPainter &p, const QPainterPath &path, const QColor &low)
{
    const QRectF b = path.boundingRect();
    QLinearGradient chrome(b.topLeft(), b.bottomLeft());
    chrome.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    chrome.setColorAt(0.48, QColor(0xd4, 0xdc, 0xe6));
    chrome.setColorAt(0.52, low);
    chrome.setColorAt(1.0, QColor(0xe8, 0xee, 0xf4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawPath(path.translated(0, 1.5));
    p.setBrush(chrome);
    p.drawPath(path);
}

void paintSplash(QPainter &p, QSize size)
{
    const Palette pal = darkSteel();
    const QRectF box(QPointF(0, 0), size);
    QLinearGradient back(box.topLeft(), box.bottomRight());
    back.setColorAt(0.0, QColor(0x1e, 0x24, 0x2c));
    back.setColorAt(1.0, QColor(0x05, 0x07, 0x0a));
    p.fillRect(box, back);
    QPainterPath all;
    all.addRect(box);
    // The reduced opacity is meant for the metal grain alone and is set back at once, or
    // everything after it would be faint too.
    p.setOpacity(0.35);
    fillBrushedMetal(p, all, pal, 101);
    p.setOpacity(1.0);

    p.save();
    // The disc reaches x = 630 and y = 300, beyond the 588 by 237 picture, so it is clipped to the
    // box.
    p.setClipRect(box);
    paintDisc(p, QPointF(480, 150), 150, 35, 120);
    // Light sweeping across the disc.
    QRadialGradient glow(QPointF(430, 70), 200);
    glow.setColorAt(0.0, QColor(0x7c, 0xf5, 0xc4, 60));
    glow.setColorAt(1.0, QColor(0x7c, 0xf5, 0xc4, 0));
    p.fillRect(box, glow);
    p.restore();
    // A fade so the words stand on a dark ground.
    QLinearGradient fade(box.topLeft(), box.topRight());
    // Nearly opaque on the left, where the words go, and clear at the right edge. It has to come
    // after the disc and before the captions.
    fade.setColorAt(0.0, QColor(0x05, 0x07, 0x0a, 230));
    fade.setColorAt(0.55, QColor(0x05, 0x07, 0x0a, 150));
    fade.setColorAt(1.0, QColor(0x05, 0x07, 0x0a, 0));
    p.fillRect(box, fade);

    drawCaption(p, QRectF(38, 30, 300, 16), QStringLiteral("K  O  R  V  E  L"), 13, pal.lit, Qt::AlignLeft | Qt::AlignVCenter, true);
    // The title is drawn as a path so that it can take the chrome fill. With captions switched off
    // the path is empty and nothing is painted.
    fillChrome(p, captionPath(QStringLiteral("Orlena"), 66, true, QPointF(34, 112)), QColor(0x7a, 0x86, 0x94));
    drawCaption(p, QRectF(40, 122, 300, 26), QStringLiteral("多媒体播放器"), 22, QColor(0xe8, 0xee, 0xf4), Qt::AlignLeft | Qt::AlignVCenter);
    drawCaption(p, QRectF(40, 152, 360, 16), QStringLiteral("音频文件  ·  视频文件  ·  CD  ·  VCD"), 12, pal.engrave,
                Qt::AlignLeft | Qt::AlignVCenter);

    p.fillRect(QRectF(0, size.height() - 34, size.width(), 34), QColor(0, 0, 0, 150));
    p.fillRect(QRectF(0, size.height() - 34, size.width(), 1), QColor(0x7c, 0xf5, 0xc4, 120));
    drawCaption(p, QRectF(40, size.height() - 34, 200, 34), QStringLiteral("正在启动 …"), 12, QColor(0xd0, 0xd8, 0xe2),
                Qt::AlignLeft | Qt::AlignVCenter);
    drawCaption(p, QRectF(size.width() - 240, size.height() - 34, 220, 34), QStringLiteral("Korvel Velmo  ·  korvel.example"), 11,
                pal.engrave, Qt::AlignRight | Qt::AlignVCenter);
    p.setPen(QPen(QColor(0x5a, 0x62, 0x6c), 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel pen on whole pixels inside the picture.
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Paints the plate under both icons: brushed metal, a light from the top edge clipped to the
// shape, a pale line and the rim.
void paintIconBase(QPainter &p, const QRectF &box, const Palette &pal)
{
    QPainterPath shape;
    shape.addRoundedRect(box, box.width() * 0.2, box.width() * 0.2);
    fillBrushedMetal(p, shape, pal, 111);
    p.save();
    p.setClipPath(shape);
    QRadialGradient light(QPointF(box.center().x(), box.top()), box.width() * 0.9);
    light.setColorAt(0.0, QColor(255, 255, 255, 50));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(box, light);
    p.restore();
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 3.0));
    // The pale line is the outline moved down by 3. The rim is drawn after it, so the rim covers
    // it wherever the two overlap.
    p.drawPath(shape.translated(0, 3));
    p.restore();
    p.setPen(QPen(pal.rim, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void paintOrlenaIcon(QPainter &p, QSize size)
{
    const Palette pal = darkSteel();
    // The margin turns the 256-pixel icon into a box of 236, and the sizes below are fractions of
    // that box.
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(10, 10, -10, -10);
    paintIconBase(p, box, pal);
    const QPointF c = box.center();
    paintDisc(p, c, box.width() * 0.36, 20, 255);
    // A lit ring and a play symbol on the disc.
    p.setPen(QPen(pal.lit, box.width() * 0.035));
    p.setBrush(Qt::NoBrush);
    // The ring's radius is 94.4 and its pen about 8.3 wide, so its inner edge at about 90.3 stays
    // clear of the disc, which ends at 85.
    p.drawEllipse(c, box.width() * 0.4, box.width() * 0.4);
    // A dark glossy button in the middle of the disc carries the play symbol.
    const qreal br = box.width() * 0.2;
    // The gradient centre sits half a radius above the button's centre, so the light seems to come
    // from above.
    QRadialGradient button(c - QPointF(0, br * 0.5), br * 1.4);
    button.setColorAt(0.0, QColor(0x4a, 0x50, 0x58));
    button.setColorAt(1.0, QColor(0x0a, 0x0c, 0x0e));
    p.setPen(QPen(QColor(0, 0, 0, 220), box.width() * 0.012));
    p.setBrush(button);
    p.drawEllipse(c, br, br);
    const qreal s = box.width() * 0.24;
    // The symbol is moved right by 6% of its size, about 3.4 pixels here, from the exact centre of
    // the button.
    QPainterPath play = glyphPath(Glyph::Play, QRectF(c.x() - s / 2 + s * 0.06, c.y() - s / 2, s, s));
    p.setPen(QPen(QColor(0, 0, 0, 200), box.width() * 0.02));
    QLinearGradient fill(c - QPointF(0, s / 2), c + QPointF(0, s / 2));
    fill.setColorAt(0.0, pal.lit.lighter(140));
    fill.setColorAt(1.0, pal.lit.darker(150));
    p.setBrush(fill);
    p.drawPath(play);
}

void paintDvdIcon(QPainter &p, QSize size)
{
    const Palette pal = dvdSteel();
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(10, 10, -10, -10);
    paintIconBase(p, box, pal);
    // The disc sits above the middle to leave room for the word below it.
    const QPointF c(box.center().x(), box.top() + box.height() * 0.42);
    paintDisc(p, c, box.width() * 0.32, 200, 255);
    QPainterPath word = captionPath(QStringLiteral("DVD"), box.width() * 0.27, true, QPointF(0, 0));
    const QRectF wb = word.boundingRect();
    // The word is built at the origin, measured, then moved so that its outline is centred and
    // ends 7% of the box height above the bottom edge. Because the measured outline decides the
    // place, an offset in the caption style has no effect here.
    word.translate(box.center().x() - wb.center().x(), box.bottom() - box.height() * 0.07 - wb.bottom());
    const QRectF placed = word.boundingRect();
    QLinearGradient blue(placed.topLeft(), placed.bottomLeft());
    blue.setColorAt(0.0, QColor(0xa8, 0xdc, 0xff));
    blue.setColorAt(1.0, QColor(0x2a, 0x7a, 0xe8));
    p.setPen(QPen(QColor(0, 0, 0, 220), box.width() * 0.018));
    p.setBrush(blue);
    p.drawPath(word);
}

void paintHand(QPainter &p)
{
    QPainterPath hand = roundedRect(QRectF(8, 1, 5.5, 18), 2.75, 2.75, 0, 0);
    for (const QRectF &f : {QRectF(13.5, 9, 4.5, 11), QRectF(18, 10, 4.5, 10), QRectF(22.5, 11.5, 4, 9)}) {
        QPainterPath finger;
        finger.addRoundedRect(f, 2.2, 2.2);
        hand = hand.united(finger);
    }
    hand = hand.united(roundedRect(QRectF(8, 15, 18.5, 12), 0, 0, 5, 5));
    QPainterPath thumb;
    thumb.moveTo(8.5, 23);
    thumb.lineTo(3.2, 16.8);
    thumb.cubicTo(2.0, 15.4, 3.4, 13.4, 5.2, 14.4);
    thumb.lineTo(8.5, 17);
    thumb.closeSubpath();
    // Uniting the parts and simplifying the result leaves one outline, so the black pen draws no
    // edges inside the hand.
    hand = hand.united(thumb).united(roundedRect(QRectF(10.5, 25, 14, 5), 0, 0, 1.5, 1.5)).simplified();
    p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.8));
    // These are the left edges of the three shorter fingers. The union removed the borders between
    // them, and the grey lines bring back part of each.
    for (const qreal x : {13.5, 18.0, 22.5})
        p.drawLine(QPointF(x, 14), QPointF(x, 18.5));
}

}  // namespace

void forgeSplash(ForgeOutput &out)
{
    // The splash painter places its disc and captions at fixed coordinates chosen for this size,
    // so a change here means moving them as well.
    const QSize size(588, 237);
    out.picture(QStringLiteral("splash.png"), size, [&](QPainter &p) { paintSplash(p, size); });
}

void forgeIcons(ForgeOutput &out)
{
    const QSize size(256, 256);
    out.picture(QStringLiteral("icons/orlena.png"), size, [&](QPainter &p) { paintOrlenaIcon(p, size); });
    out.picture(QStringLiteral("icons/velmo-dvd.png"), size, [&](QPainter &p) { paintDvdIcon(p, size); });
}

void forgeCursors(ForgeOutput &out)
{
    const QSize size(32, 32);
    out.picture(QStringLiteral("cursors/zone.png"), size, [&](QPainter &p) { paintHand(p); });
    out.picture(QStringLiteral("cursors/drag.png"), size, [&](QPainter &p) {
        const QPainterPath cross = glyphPath(Glyph::MoveCross, QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(cross);
        // The black outline goes first and the white fill covers its inner half, which leaves a
        // dark edge of about 1.1 pixels around the cross.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(cross);
        p.setBrush(Qt::black);
        // The dot uses the hot spot constants from the panel layout, so the picture marks the
        // point the pointer acts on.
        p.drawEllipse(QPointF(panel_layout::DragCursorHotX, panel_layout::DragCursorHotY), 1.6, 1.6);
    });
}

}  // namespace korvel::forge
