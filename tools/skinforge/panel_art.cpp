/*
 * Draws the moving and changing parts of a player panel and assembles the picture set of one skin
 * folder. The draw functions only paint into a given box, while the forge functions choose names
 * and sizes and pass painting callbacks to a ForgeOutput. Control comes together in the function
 * that forges the panel pictures: it hands over both states of the panel, cuts pieces out of the
 * normal one, then adds the thumb, the animation and the marks. Positions come from the skin
 * layout in twips and are turned into pixels on the way.
 */
#include "tools/skinforge/panel_art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "tools/skinforge/captions.h"
#include "tools/skinforge/metal.h"
#include "tools/skinforge/shape_mask.h"
#include "tools/skinforge/twips_px.h"

namespace korvel::forge {

static Glyph markGlyph(Mark mark)
{
    switch (mark) {
    case Mark::Play:
        return Glyph::Play;
    case Mark::Pause:
        return Glyph::Pause;
    case Mark::Loop:
        return Glyph::Loop;
    case Mark::Repeat:
        return Glyph::Loop;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enum values can point out a new mark.
    return Glyph::Play;
}

static QString markText(Mark mark)
{
    switch (mark) {
    case Mark::Play:
        return QStringLiteral("播放");
    case Mark::Pause:
        return QStringLiteral("暂停");
    case Mark::Loop:
        return QStringLiteral("循环");
    case Mark::Repeat:
        return QStringLiteral("A-B");
    }
    return {};
}

void drawMark(QPainter &painter, Mark mark, const QRectF &box, const Palette &palette, bool lit, bool withText)
{
    // An unlit mark keeps a tenth of the lit colour over the glass colour, so it stays just
    // visible, like a display segment that is off.
    QColor colour = lit ? palette.lit : mix(palette.lit, palette.glassBottom, 0.9);
    const qreal h = box.height();
    if (mark == Mark::Repeat && !withText) {
        // The narrow second-skin mark: just the letters.
        if (lit)
            drawLitCaption(painter, box, QStringLiteral("A-B"), h - 1, colour, Qt::AlignCenter, true);
        else
            drawCaption(painter, box, QStringLiteral("A-B"), h - 1, colour, Qt::AlignCenter, true);
        return;
    }
    // A square with a 1 pixel margin. In a box 14 high at 0 it runs from 1 to 13, and the text
    // starts at 14.5.
    const QRectF icon(box.left() + 1, box.top() + 1, h - 2, h - 2);
    if (mark == Mark::Repeat) {
        // A-B needs no icon: the letters say it.
        const QRectF text = box.adjusted(1, 0, -1, 0);
        if (lit)
            drawLitCaption(painter, text, markText(mark), h - 1, colour, Qt::AlignCenter, true);
        else
            drawCaption(painter, text, markText(mark), h - 1, colour, Qt::AlignCenter, true);
        return;
    }
    // Without text the glyph gets the whole box and centres itself there; the square on the left
    // is used only when words follow.
    drawGlyph(painter, markGlyph(mark), withText ? icon : box, colour, lit);
    if (withText) {
        // Takes what is left up to the right edge, so the box must be wider than its height plus
        // 0.5 or the width goes negative.
        const QRectF text(icon.right() + 1.5, box.top(), box.right() - icon.right() - 1.5, box.height());
        if (lit)
            drawLitCaption(painter, text, markText(mark), h - 1.5, colour, Qt::AlignLeft | Qt::AlignVCenter);
        else
            drawCaption(painter, text, markText(mark), h - 1.5, colour, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void forgeMarks(ForgeOutput &out, const QString &folder, QSize size, const Palette &palette, bool withText)
{
    const struct {
        Mark mark;
        const char *name;
    } marks[] = {
        {Mark::Play, "play_mark"}, {Mark::Pause, "pause_mark"}, {Mark::Loop, "loop_mark"}, {Mark::Repeat, "repeat_mark"}};
    for (const auto &m : marks) {
        // Only the lit look is written. The callback borrows local variables by reference, so it
        // is usable only while this call lasts.
        out.picture(folder + QLatin1Char('/') + QLatin1String(m.name) + QStringLiteral(".png"), size,
                    [&](QPainter &p) { drawMark(p, m.mark, QRectF(QPointF(0, 0), size), palette, true, withText); });
    }
}

void drawDiscCell(QPainter &painter, const QRectF &box, int cell, const QColor &accent)
{
    painter.save();
    painter.fillRect(box, Qt::black);
    // Cells lie side by side in one strip, and the clip keeps a cell from painting into its
    // neighbour.
    painter.setClipRect(box);
    const qreal r = box.height() / 2 - 1.5;
    // Leaves 3 pixels to the left of the disc and 1.5 above and below it.
    const QPointF c(box.left() + r + 3, box.center().y());

    // The disc: silver with a rainbow sheen that turns 60 degrees per cell.
    QConicalGradient sheen(c, -cell * 60.0);
    sheen.setColorAt(0.00, QColor(0xd8, 0xde, 0xe6));
    sheen.setColorAt(0.10, QColor(0x8a, 0xc8, 0xff));
    sheen.setColorAt(0.20, QColor(0xb0, 0x8c, 0xff));
    sheen.setColorAt(0.30, QColor(0x6a, 0x70, 0x78));
    sheen.setColorAt(0.50, QColor(0xc8, 0xce, 0xd6));
    sheen.setColorAt(0.60, QColor(0x9c, 0xff, 0xc8));
    sheen.setColorAt(0.70, QColor(0xff, 0xe0, 0x8c));
    sheen.setColorAt(0.80, QColor(0x5c, 0x62, 0x6a));
    // Same colour as at 0.00, so no seam shows where the circle closes.
    sheen.setColorAt(1.00, QColor(0xd8, 0xde, 0xe6));
    painter.setPen(QPen(QColor(0x20, 0x22, 0x26), 0.8));
    painter.setBrush(sheen);
    painter.drawEllipse(c, r, r);
    painter.setBrush(QColor(0x30, 0x33, 0x38));
    painter.setPen(QPen(QColor(0xa0, 0xa6, 0xae), 0.6));
    painter.drawEllipse(c, r * 0.34, r * 0.34);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(c, r * 0.14, r * 0.14);

    // A level display beside the disc, its bars dancing from cell to cell.
    const qreal left = c.x() + r + 4;
    const int bars = 6;
    const qreal gap = 1.5;
    // The bars share the width left beside the disc. A cell of 80 by 30 puts left at 34 and gives
    // (78 - 34 - 7.5) / 6, about 6.1 pixels per bar. The cell must be wider than its height plus
    // 13.5, or the bars have no width.
    const qreal barWidth = (box.right() - 2 - left - gap * (bars - 1)) / bars;
    const qreal bottom = box.bottom() - 3;
    const qreal full = box.height() - 6;
    static const int heights[6][6] = {
        {5, 8, 6, 3, 7, 4}, {7, 5, 8, 5, 4, 6}, {4, 7, 5, 8, 6, 3},
        {8, 4, 7, 6, 3, 7}, {6, 8, 4, 7, 5, 5}, {3, 6, 8, 4, 8, 6},
    };
    for (int i = 0; i < bars; ++i) {
        const qreal x = left + i * (barWidth + gap);
        // The table holds 3 to 8 lit segments per bar and repeats after six cells, just when the
        // sheen has made a full turn. The cell number must not be negative.
        const int level = heights[cell % 6][i];
        for (int s = 0; s < 8; ++s) {
            const qreal segH = full / 8;
            // Segments are counted from the bottom up. The 0.4 taken off at both ends leaves a gap
            // of 0.8, which is just filled by the halos of two lit neighbours.
            const QRectF seg(x, bottom - (s + 1) * segH + 0.4, barWidth, segH - 0.8);
            // The two top segments are orange whatever the accent; a bar needs level 7 or 8 to
            // light them.
            const QColor colour = s >= 6 ? QColor(0xff, 0xb0, 0x4a) : accent;
            drawLevelSegment(painter, seg, colour, s < level);
        }
    }
    painter.restore();
}

void forgeAnimation(ForgeOutput &out, const QString &name, QSize cellSize, int cells, const QColor &accent)
{
    // One wide picture holds all the cells from left to right. It loops without a jump when the
    // number of cells is a multiple of six.
    out.picture(name, QSize(cellSize.width() * cells, cellSize.height()), [&](QPainter &p) {
        for (int i = 0; i < cells; ++i)
            drawDiscCell(p, QRectF(i * cellSize.width(), 0, cellSize.width(), cellSize.height()), i, accent);
    });
}

void drawThumb(QPainter &painter, const QRectF &box, const Palette &palette)
{
    painter.save();
    const QRectF face = box.adjusted(0.5, 0.5, -0.5, -0.5);
    // Slightly less than half the shorter side, so a short flat piece remains between the corners.
    // A box of 10 by 20 has a face 9 wide and a radius of about 4.1.
    const qreal radius = std::min(face.width(), face.height()) / 2.2;
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0.0, palette.thumbTop);
    gradient.setColorAt(0.5, palette.thumbMid);
    gradient.setColorAt(1.0, palette.thumbBottom);
    painter.setPen(QPen(palette.rim, 1.0));
    painter.setBrush(gradient);
    painter.drawPath(path);
    // A lit grip line in the middle.
    if (face.width() >= 6) {
        // The line runs from top to bottom and its width follows the height: a face 19 high gets
        // about 3.2 pixels. Faces narrower than 6 have no grip line.
        painter.setPen(QPen(palette.lit, std::max<qreal>(1.0, face.height() / 6)));
        const qreal x = face.center().x();
        painter.drawLine(QPointF(x, face.top() + 1.5), QPointF(x, face.bottom() - 1.5));
    }
    painter.restore();
}

void drawEngravedIn(QPainter &painter, const Palette &palette, const QRectF &box, const QString &text, qreal pixelSize,
                    const QColor &color, int flags, bool bold)
{
    // The shadow goes first and 0.7 lower, so the caption covers all but its lower edge. In the
    // other order the shadow would lie over the letters.
    drawCaption(painter, box.translated(0, 0.7), text, pixelSize, palette.engraveShadow, flags, bold);
    drawCaption(painter, box, text, pixelSize, color, flags, bold);
}

Palette displayPalette(const Palette &finish, const panel_layout::SkinLayout &skin)
{
    Palette display = finish;
    // Only the lit colour differs from the finish. fromRgb() ignores any alpha in the value, so
    // the colour is opaque.
    display.lit = QColor::fromRgb(skin.displayText);
    return display;
}

QRect place(const panel_layout::TwipRect &r)
{
    // Crops and picture sizes both go through here, so a piece and its place on the panel are
    // rounded alike.
    return pxRect(r.left, r.top, r.width, r.height);
}

void paintClipped(QPainter &painter, const QPainterPath &outline, const std::function<void(QPainter &)> &paint)
{
    painter.save();
    // Narrows the clip the caller already has instead of replacing it. State that the callback
    // changes is undone afterwards; an empty callback throws std::bad_function_call.
    painter.setClipPath(outline, Qt::IntersectClip);
    paint(painter);
    painter.restore();
}

void forgePanelPictures(ForgeOutput &out, const QString &folder, const panel_layout::SkinLayout &skin,
                        const Palette &palette, const std::function<void(QPainter &, bool pressed)> &paint,
                        const QImage &mask, const QString &volumePicture, bool markText)
{
    const QString normal = folder + QStringLiteral("/normal.png");
    const QSize size(skin.maskWidthPx, skin.maskHeightPx);
    // Both states come from the same callback at the same size, so the pressed picture lines up
    // with the normal one pixel for pixel.
    out.picture(normal, size, [&](QPainter &p) { paint(p, false); }, KeyColour);
    out.picture(folder + QStringLiteral("/pressed.png"), size, [&](QPainter &p) { paint(p, true); }, KeyColour);
    out.mask(folder + QStringLiteral("/mask.bmp"), mask);

    // The crops name the normal picture as their source, so they belong after the call that hands
    // it over. Being cut from it, they match the panel around them.
    out.crop(folder + QLatin1Char('/') + volumePicture, normal, place(skin.volume));
    out.crop(folder + QStringLiteral("/seek_bar.png"), normal, place(skin.seekBar));
    const QRect thumb = place(skin.seekThumb);
    out.picture(folder + QStringLiteral("/seek_thumb.png"), thumb.size(),
                [&](QPainter &p) { drawThumb(p, QRectF(QPointF(0, 0), thumb.size()), palette); });
    // The animation and the marks use the text colour of the display, while the thumb above keeps
    // the lit colour of the finish.
    const Palette display = displayPalette(palette, skin);
    forgeAnimation(out, folder + QStringLiteral("/anim.png"),
                   QSize(panel_layout::AnimationCellWidthPx, panel_layout::AnimationCellHeightPx),
                   panel_layout::AnimationCells, display.lit);
    // The play mark sets the size of all four mark pictures.
    forgeMarks(out, folder, place(skin.playMark).size(), display, markText);
}

}  // namespace korvel::forge
