/*
 * Paints the second panel layout and writes its pictures, with a slider for the volume in place of
 * a ramp of strips. paintSecondSkin stacks the layers: mask area, metal and bevel first, then each
 * well before the keys that sit in it. Key positions come from the zone table and the display,
 * slider and seek bar from the SkinLayout, while the wells and the glass have fixed coordinates
 * and must be moved by hand if the tables change. Thumbs are left out of the face, because they
 * move over it as pictures of their own.
 */
#include "tools/skinforge/panel_second_skin.h"

#include <QLinearGradient>

#include "player/tables/panel_zone_tables.h"
#include "player/panel/panel_layout.h"
#include "tools/skinforge/captions.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/metal.h"
#include "tools/skinforge/panel_art.h"
#include "tools/skinforge/shape_mask.h"
#include "tools/skinforge/shapes.h"
#include "tools/skinforge/twips_px.h"

namespace korvel::forge {

namespace {

namespace pl = panel_layout;
const pl::SkinLayout &Skin = pl::SecondSkin;

QRectF zone(int index)
{
    return zoneRect(secondSkinZones().zone(index));
}

// A round-ended pod for the big transport keys, a lower middle body with a tab for the window
// buttons, and a right wing for the selection keys.
QPainterPath outline()
{
    // The parts overlap so that they join into one shape: the pod ends at x 117 and the body
    // starts at 104, the tab reaches 7 pixels into the body, and the wing starts at 482, before
    // the body ends at 494.
    QPainterPath path = roundedRect(QRectF(1, 1, 116, 76), 30, 14, 14, 30);
    path = path.united(roundedRect(QRectF(104, 14, 390, 63), 0, 0, 8, 0));
    path = path.united(roundedRect(QRectF(414, 1, 70, 20), 6, 6, 0, 0));
    path = path.united(fillet(QPointF(414, 14), 5, -1, -1));
    path = path.united(roundedRect(QRectF(482, 5, 167, 66), 10, 12, 12, 10));
    path = path.united(fillet(QPointF(484, 14), 4, -1, -1));
    path = path.united(fillet(QPointF(117, 14), 6, 1, -1));
    // Subtracted last, so no union can close it. It spans y 10 to 19 against a body top of 14,
    // which makes it 5 pixels deep, and it lies in the gap between the glass, ending at 340, and
    // the key well, starting at 347.
    QPainterPath notch;
    notch.addRoundedRect(QRectF(340, 10, 7, 9), 3, 3);
    return path.subtracted(notch).simplified();
}

// Kept after the first call and shared by all finishes, since the outline has no palette in it.
const QImage &mask()
{
    static const QImage image = maskFromOutline(QSize(Skin.maskWidthPx, Skin.maskHeightPx), outline());
    return image;
}

void paintKey(QPainter &p, const QRectF &box, Glyph glyph, qreal iconSize, const Palette &pal, bool pressed)
{
    // A third of the width limits the corner radius on narrow keys: 18 wide gives 6, and from 24
    // up it stays at 8.
    drawRaisedButton(p, box, std::min<qreal>(8, box.width() / 3), pal, pressed);
    // The icon is centred at the size asked for and is not fitted to the box, so the caller has to
    // choose one that the key can hold.
    const QRectF icon(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2 + (pressed ? 0.5 : 0), iconSize, iconSize);
    drawGlyph(p, glyph, icon, pressed ? pal.lit : pal.glyph, pressed);
}

void paintWordButton(QPainter &p, int index, const QString &text, const Palette &pal, bool pressed)
{
    const QRectF box = zone(index);
    drawRaisedButton(p, box, 3, pal, pressed);
    if (pressed)
        drawLitCaption(p, box.translated(0, 0.5), text, 9, pal.lit);
    else
        drawEngravedIn(p, pal, box, text, 9, pal.glyph);
}

// The size parameter lets the longer labels "10" and "+10" drop to 8 while single digits keep 9.
void paintSmallKey(QPainter &p, int index, const QString &text, const Palette &pal, bool pressed, qreal size = 9)
{
    const QRectF box = zone(index).adjusted(0.5, 0.5, -0.5, -0.5);
    drawRaisedButton(p, box, 3, pal, pressed);
    if (pressed)
        drawLitCaption(p, box.translated(0, 0.5), text, size, pal.lit, Qt::AlignCenter, true);
    else
        drawEngravedIn(p, pal, box, text, size, pal.glyph, Qt::AlignCenter, true);
}

void paintGlyphKey(QPainter &p, int index, Glyph glyph, const Palette &pal, bool pressed)
{
    const QRectF box = zone(index).adjusted(0.5, 0.5, -0.5, -0.5);
    drawRaisedButton(p, box, 3, pal, pressed);
    // Sized from the shorter side, so the glyph stays square. A zone of 16 by 14 shrinks to a box
    // of 15 by 13 and gives an 8 pixel glyph; a zone whose short side is 6 or less would leave
    // nothing to draw.
    const qreal s = std::min(box.width(), box.height()) - 5;
    drawGlyph(p, glyph, QRectF(box.center().x() - s / 2, box.center().y() - s / 2 + (pressed ? 0.5 : 0), s, s),
              pressed ? pal.lit : pal.glyph, pressed);
}

void paintDisplay(QPainter &p, const Palette &finish)
{
    const Palette pal = displayPalette(finish, Skin);
    const QRectF glass(118, 20, 222, 35);
    drawWell(p, glass.adjusted(-1.5, -1.5, 1.5, 1.5), 5, pal);
    drawGlass(p, glass, 4, pal);
    // These ghosts are drawn without text, in step with the false that forgeSecondSkin passes for
    // markText.
    drawMark(p, Mark::Play, place(Skin.playMark), pal, false, false);
    drawMark(p, Mark::Pause, place(Skin.pauseMark), pal, false, false);
    drawMark(p, Mark::Loop, place(Skin.loopMark), pal, false, false);
    drawMark(p, Mark::Repeat, place(Skin.repeatMark), pal, false, false);
    const QRectF anim = place(Skin.animationBox);
    p.fillRect(anim, Qt::black);
    p.setPen(QPen(mix(pal.lit, Qt::black, 0.8), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(anim.adjusted(-0.5, -0.5, 0.5, 0.5));

    const QRectF strip = place(Skin.displayStrip);
    drawWell(p, strip.adjusted(-1.5, -1.5, 1.5, 1.5), 3, pal);
    // The black goes on after the well, which would otherwise cover it, and leaves the well's 1.5
    // pixel margin as a border.
    p.fillRect(strip, Qt::black);
}

void paintSlider(QPainter &p, const Palette &pal)
{
    const QRectF slider = place(Skin.volume);
    const QRectF thumb = place(Skin.volumeThumb);
    // A ramp showing loudness growing to the right, under the thumb's track.
    QPainterPath ramp;
    // A triangle that is a point at the left and full height at the right. Its top right corner is
    // 2 below the thumb's bottom, so a slider 20 high with a thumb ending at 9 gets a ramp from 11
    // to 17. The slider must be more than 5 pixels taller than the thumb's bottom for the ramp to
    // rise.
    ramp.moveTo(slider.left() + 3, slider.bottom() - 3);
    ramp.lineTo(slider.right() - 3, slider.bottom() - 3);
    ramp.lineTo(slider.right() - 3, slider.top() + thumb.bottom() + 2);
    ramp.closeSubpath();
    QLinearGradient g(slider.topLeft(), slider.topRight());
    g.setColorAt(0.0, mix(pal.lit, Qt::black, 0.75));
    g.setColorAt(1.0, mix(pal.lit, Qt::black, 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(ramp);
    // The thumb's place is relative to the slider. The groove ends one pixel below the thumb,
    // which keeps it one pixel clear of the ramp.
    drawGroove(p, QRectF(slider.left(), slider.top() + thumb.top() - 1, slider.width(), thumb.height() + 2), pal);
}

void paintSeekBar(QPainter &p, const Palette &pal)
{
    const QRectF bar = place(Skin.seekBar);
    const QRectF thumb = place(Skin.seekThumb);
    drawGroove(p, QRectF(bar.left(), bar.top() + thumb.top() - 1, bar.width(), thumb.height() + 2), pal);
    p.setPen(QPen(mix(pal.engrave, Qt::black, 0.4), 1.0));
    for (int i = 0; i <= 10; ++i) {
        // The same spacing as in the first skin: the ticks stand under the thumb's centre at each
        // tenth of its travel, not at tenths of the bar.
        const qreal x = std::floor(bar.left() + thumb.width() / 2 + (bar.width() - thumb.width()) * i / 10.0) + 0.5;
        // The ticks start one pixel below the groove. Those at 0, 5 and 10 are 4 pixels long and
        // the others 2.
        p.drawLine(QPointF(x, bar.top() + thumb.bottom() + 2), QPointF(x, bar.top() + thumb.bottom() + (i % 5 ? 4 : 6)));
    }
}

void paintSecondSkin(QPainter &p, const Palette &pal, bool pressed)
{
    fillMaskArea(p, mask(), pal.rim);
    const QPainterPath shape = outline();
    fillBrushedMetal(p, shape, pal, 23);
    drawBevel(p, shape, pal);

    // The pod: a darker inlay holding the big keys and the volume slider.
    drawWell(p, QRectF(12, 12, 96, 46), 18, pal);
    // The number is the key's zone and not its place in the row, so the order of the calls does
    // not matter within a well.
    paintKey(p, zone(0), Glyph::Rewind, 13, pal, pressed);
    paintKey(p, zone(2), Glyph::Play, 16, pal, pressed);
    paintKey(p, zone(4), Glyph::FastForward, 13, pal, pressed);
    paintSlider(p, pal);

    paintDisplay(p, pal);
    paintSeekBar(p, pal);

    drawWell(p, QRectF(347, 17, 115, 40), 6, pal);
    paintKey(p, zone(1), Glyph::Previous, 11, pal, pressed);
    paintKey(p, zone(6), Glyph::Stop, 10, pal, pressed);
    paintKey(p, zone(5), Glyph::Pause, 11, pal, pressed);
    paintKey(p, zone(3), Glyph::Next, 11, pal, pressed);

    paintGlyphKey(p, 22, Glyph::Minimize, pal, pressed);
    paintGlyphKey(p, 23, Glyph::Close, pal, pressed);
    paintGlyphKey(p, 24, Glyph::FullScreen, pal, pressed);
    paintGlyphKey(p, 25, Glyph::ChevronRight, pal, pressed);

    paintWordButton(p, 8, QStringLiteral("全屏"), pal, pressed);
    paintWordButton(p, 10, QStringLiteral("编辑"), pal, pressed);
    paintWordButton(p, 9, QStringLiteral("工具"), pal, pressed);

    drawWell(p, QRectF(489, 25, 148, 42), 5, pal);
    // Zones 11 to 20 carry the labels 1 to 10, and zone 21 follows with "+10".
    for (int i = 0; i < 10; ++i)
        paintSmallKey(p, 11 + i, QString::number(i + 1), pal, pressed, i == 9 ? 8 : 9);
    paintSmallKey(p, 21, QStringLiteral("+10"), pal, pressed, 8);
    paintGlyphKey(p, 7, Glyph::Eject, pal, pressed);
    paintGlyphKey(p, 27, Glyph::Loop, pal, pressed);
    paintGlyphKey(p, 28, Glyph::Bookmark, pal, pressed);
    paintGlyphKey(p, 26, Glyph::ChevronLeft, pal, pressed);
}

}  // namespace

void paintSecondSkinCut(QPainter &painter, const Palette &palette)
{
    paintClipped(painter, outline(), [&](QPainter &p) { paintSecondSkin(p, palette, false); });
}

void forgeSecondSkin(ForgeOutput &out, const QString &folder, const Palette &pal)
{
    forgePanelPictures(out, folder, Skin, pal,
                       [&](QPainter &p, bool pressed) { paintSecondSkin(p, pal, pressed); }, mask(),
                       QStringLiteral("slider.png"), false);
    // The slider cut from the skin has an empty groove, so its thumb needs a separate picture.
    // Only the size of the place is used, since the picture starts at its own origin.
    const QRect sliderThumb = place(Skin.volumeThumb);
    out.picture(folder + QStringLiteral("/slider_thumb.png"), sliderThumb.size(),
                [&](QPainter &p) { drawThumb(p, QRectF(QPointF(0, 0), sliderThumb.size()), pal); });
}

}  // namespace korvel::forge
