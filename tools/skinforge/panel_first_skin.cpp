/*
 * Paints the first panel layout in code and writes its pictures, in the finish of the palette it
 * is given. The painters meet in paintFirstSkin, which works from the bottom layer up: mask area,
 * metal, bevel, then wells, keys and display. Buttons take their rectangles from the zone table
 * and the display's marks and boxes from the SkinLayout, while the glass, several wells and
 * captions sit at fixed coordinates and don't follow a change in those tables. The pressed flag
 * switches the look of all the controls at once; display, emblem and seek bar look the same either
 * way.
 */
#include "tools/skinforge/panel_first_skin.h"

#include <QLinearGradient>
#include <QRadialGradient>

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
const pl::SkinLayout &Skin = pl::FirstSkin;

// The index is not checked here, so callers must pass one that the first layout's table has.
QRectF zone(int index)
{
    return zoneRect(firstSkinZones().zone(index));
}

// Body with a raised tab for the window buttons, a notch, a tongue for the seek bar below, and
// a broad rounded left end.
QPainterPath outline()
{
    // The parts have to overlap for united to join them into one body. The main part spans y 6 to
    // 80, the tab reaches down to 16 and the tongue starts at 70, so 14 pixels of the tongue show
    // below the body.
    QPainterPath path = roundedRect(QRectF(0, 6, 573, 74), 24, 6, 5, 24);
    path = path.united(roundedRect(QRectF(510, 0, 63, 16), 5, 6, 0, 0));
    // Fillets soften the inner corners where two parts meet. The signs follow the side of the
    // point that is filled: left and above for the tab, left or right and below for the tongue.
    path = path.united(fillet(QPointF(510, 6), 4, -1, -1));
    path = path.united(roundedRect(QRectF(100, 70, 328, 24), 0, 0, 7, 7));
    path = path.united(fillet(QPointF(100, 80), 6, -1, 1));
    path = path.united(fillet(QPointF(428, 80), 6, 1, 1));
    // The notch is cut after the unions, since a later one could fill it again. It spans y 1 to 10
    // and the body starts at 6, so it goes 4 pixels deep into the top edge.
    QPainterPath notch;
    notch.addRoundedRect(QRectF(461, 1, 13, 9), 3, 3);
    return path.subtracted(notch).simplified();
}

// Built on the first call and kept. One image serves every finish because outline() does not
// depend on the palette.
const QImage &mask()
{
    static const QImage image = maskFromOutline(QSize(Skin.maskWidthPx, Skin.maskHeightPx), outline());
    return image;
}

void paintEmblem(QPainter &p, const Palette &pal)
{
    const QPointF c(31, 40);
    // The light spot sits up and left of the centre, while the inner disc's gradient is shifted
    // down, so the ring looks raised and the disc hollow.
    QRadialGradient chrome(c - QPointF(6, 8), 30);
    chrome.setColorAt(0.0, pal.chromeLight);
    chrome.setColorAt(0.6, pal.chromeMid);
    chrome.setColorAt(1.0, pal.chromeDark);
    p.setPen(QPen(pal.rim, 1.0));
    p.setBrush(chrome);
    p.drawEllipse(c, 19, 19);
    QRadialGradient inner(c + QPointF(0, 5), 18);
    inner.setColorAt(0.0, pal.bodyMid);
    inner.setColorAt(1.0, mix(pal.bodyDark, Qt::black, 0.5));
    p.setBrush(inner);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.drawEllipse(c, 15.5, 15.5);
    // The monogram.
    QPainterPath k = captionPath(QStringLiteral("K"), 20, true, QPointF(0, 0));
    // Centred by the bounds of the drawn shape, so the blank space a font leaves beside a letter
    // does not push it off centre.
    const QRectF kb = k.boundingRect();
    k.translate(c.x() - kb.center().x(), c.y() - kb.center().y());
    // kb was measured before the move, so the gradient needs the same vertical shift. The
    // horizontal shift can be left out: the gradient runs straight down, and its x has no effect.
    QLinearGradient metal(kb.topLeft() + QPointF(0, c.y() - kb.center().y()), kb.bottomLeft() + QPointF(0, c.y() - kb.center().y()));
    metal.setColorAt(0.0, pal.lit.lighter(130));
    metal.setColorAt(1.0, pal.lit.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 160));
    // The dark copy goes first and 0.8 lower, so that a thin edge of it shows beneath the letter.
    p.drawPath(k.translated(0, 0.8));
    p.setBrush(metal);
    p.drawPath(k);
    drawEngravedIn(p, pal, QRectF(2, 62, 58, 10), QStringLiteral("KORVEL"), 7, pal.engrave, Qt::AlignCenter, true);
}

// Pressed is handed to every strip alike; no volume level is shown here.
void paintKnob(QPainter &p, const Palette &pal, bool pressed)
{
    const QRect knob = place(Skin.volume);
    drawWell(p, QRectF(knob).adjusted(0, 0, 0, 0), 4, pal);
    // The thirteen strips: a ramp that grows upwards.
    for (int i = FirstSkinVolumeStripFirst; i <= FirstSkinVolumeStripLast; ++i) {
        const QRectF strip = zone(i);
        const int step = i - FirstSkinVolumeStripFirst;
        // Steps 0 to 6 take the lit colour, 7 to 10 amber, and 11 and 12 red, so the thirteen
        // strips split into 7, 4 and 2.
        QColor colour = step < 7 ? pal.lit : (step < 11 ? QColor(0xff, 0xd0, 0x5a) : QColor(0xff, 0x6a, 0x4a));
        drawLevelSegment(p, strip.adjusted(0, 1, -1, 0), colour, pressed);
    }
    drawEngravedIn(p, pal, QRectF(80, 39, 33, 8), QStringLiteral("音量"), 8, pal.engrave);
    drawGlyph(p, Glyph::Speaker, QRectF(89, 47.5, 10, 9), pal.engrave);
}

void paintDisplay(QPainter &p, const Palette &finish)
{
    // The rest of the method must draw with pal, not finish, or the captions and ghosts would stop
    // matching the texts written on the glass.
    const Palette pal = displayPalette(finish, Skin);
    const QRectF glass(118, 9, 287, 48);
    // The well goes first and reaches 1.5 pixels past the glass on each side; that margin is what
    // stays visible as its rim.
    drawWell(p, glass.adjusted(-1.5, -1.5, 1.5, 1.5), 5, pal);
    drawGlass(p, glass, 4, pal);
    const QColor dim = mix(pal.lit, pal.glassBottom, 0.55);
    // Small captions before the values written by the panel.
    drawCaption(p, QRectF(123, 14, 27, 11), QStringLiteral("曲数"), 9, dim, Qt::AlignLeft | Qt::AlignVCenter);
    drawCaption(p, QRectF(208, 14, 23, 11), QStringLiteral("曲目"), 9, dim, Qt::AlignLeft | Qt::AlignVCenter);
    // The two times carry their captions underneath: there is no room between them.
    drawCaption(p, QRectF(320, 28.5, 40, 9), QStringLiteral("音轨时间"), 8, dim, Qt::AlignLeft | Qt::AlignVCenter);
    drawCaption(p, QRectF(368, 28.5, 36, 9), QStringLiteral("播放时间"), 8, dim, Qt::AlignLeft | Qt::AlignVCenter);
    // Ghosts of the marks, as on a real display.
    drawMark(p, Mark::Play, place(Skin.playMark), pal, false, true);
    // The last flag asks for the mark's text and has to agree with the markText that
    // forgeFirstSkin passes, or the lit pictures would not match their ghosts.
    drawMark(p, Mark::Pause, place(Skin.pauseMark), pal, false, true);
    drawMark(p, Mark::Loop, place(Skin.loopMark), pal, false, true);
    drawMark(p, Mark::Repeat, place(Skin.repeatMark), pal, false, true);
    // The animation box and the title strip are black windows of their own.
    const QRectF anim = place(Skin.animationBox);
    p.fillRect(anim, Qt::black);
    // The frame is drawn half a pixel outside the box, so its one pixel line lies around the black
    // area and takes nothing from it. The brush must be empty, or drawRect would paint over the
    // black. The title strip reuses both settings.
    p.setPen(QPen(mix(pal.lit, Qt::black, 0.8), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(anim.adjusted(-0.5, -0.5, 0.5, 0.5));
    const QRectF strip = place(Skin.displayStrip);
    p.fillRect(strip, Qt::black);
    p.drawRect(strip.adjusted(-0.5, -0.5, 0.5, 0.5));
    // A hairline under the value row.
    p.setPen(QPen(mix(pal.lit, Qt::black, 0.82), 1.0));
    // At y 27.5 a one pixel line fills row 27 exactly instead of smearing over two rows.
    p.drawLine(QPointF(121, 27.5), QPointF(402, 27.5));
}

// The pressed look swaps the engraved caption for a lit one and lowers it by half a pixel, so the
// key seems to sink.
void paintWordButton(QPainter &p, int index, const QString &text, const Palette &pal, bool pressed)
{
    const QRectF box = zone(index);
    drawRaisedButton(p, box, 3, pal, pressed);
    const QColor colour = pressed ? pal.lit : pal.glyph;
    if (pressed)
        drawLitCaption(p, box.translated(0, 0.5), text, 9, colour);
    else
        drawEngravedIn(p, pal, box, text, 9, colour);
}

void paintNumberKeys(QPainter &p, const Palette &pal, bool pressed)
{
    drawWell(p, QRectF(474, 25, 75, 39), 4, pal);
    // Label i belongs to zone 11 + i: "1" is zone 11, "10" is zone 20 and "+10" is zone 21. The
    // order of the list must follow the zones.
    const char *labels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "+10"};
    for (int i = 0; i < 11; ++i) {
        const int index = 11 + i;
        // Half a pixel off each side leaves a one pixel gap between keys whose zones touch.
        const QRectF box = zone(index).adjusted(0.5, 0, -0.5, 0);
        drawRaisedButton(p, box, 2, pal, pressed);
        const QString text = QString::fromLatin1(labels[i]);
        const qreal size = text.size() > 2 ? 8 : (text.size() > 1 ? 8 : 9);
        if (pressed)
            drawLitCaption(p, box.translated(0, 0.5), text, size, pal.lit, Qt::AlignCenter, true);
        else
            drawEngravedIn(p, pal, box, text, size, pal.glyph, Qt::AlignCenter, true);
    }
}

void paintTransport(QPainter &p, const Palette &pal, bool pressed)
{
    drawWell(p, QRectF(70, 61.5, 388, 17.5), 5, pal);
    // Listed in zone order, 0 for Rewind to 7 for Eject. The second skin gives these numbers to
    // the same keys.
    const Glyph glyphs[] = {Glyph::Rewind, Glyph::Previous, Glyph::Play, Glyph::Next,
                            Glyph::FastForward, Glyph::Pause, Glyph::Stop, Glyph::Eject};
    for (int i = 0; i < 8; ++i) {
        const QRectF box = zone(i).adjusted(1, 0, -1, 0);
        drawRaisedButton(p, box, 3, pal, pressed);
        const QRectF icon = QRectF(box.center().x() - 5, box.top() + 2, 10, box.height() - 4).translated(0, pressed ? 0.5 : 0);
        drawGlyph(p, glyphs[i], icon, pressed ? pal.lit : pal.glyph, pressed);
    }
}

void paintTopButtons(QPainter &p, const Palette &pal, bool pressed)
{
    const struct {
        int zone;
        Glyph glyph;
    } buttons[] = {{39, Glyph::ChevronUp}, {40, Glyph::ChevronDown}, {22, Glyph::Minimize}, {23, Glyph::Close}};
    for (const auto &b : buttons) {
        const QRectF box = zone(b.zone);
        drawRaisedButton(p, box, 2, pal, pressed);
        drawGlyph(p, b.glyph, box.adjusted(1.5, 0.5, -1.5, -0.5), pressed ? pal.lit : pal.glyph, pressed);
    }
}

void paintSideButtons(QPainter &p, const Palette &pal, bool pressed)
{
    const QColor colour = pressed ? pal.lit : pal.glyph;
    const QRectF expand = zone(37);
    drawRaisedButton(p, expand, 3, pal, pressed);
    // Both chevrons are 9 high and keep 2 pixels from their end of the button: one starts at top +
    // 2, the other ends at bottom - 2. The caption follows the top edge.
    drawGlyph(p, Glyph::ChevronLeft, QRectF(expand.left(), expand.top() + 2, expand.width(), 9), colour, pressed);
    drawGlyph(p, Glyph::ChevronLeft, QRectF(expand.left(), expand.bottom() - 11, expand.width(), 9), colour, pressed);
    drawCaption(p, QRectF(expand.left(), expand.top() + 10, expand.width(), 12), QStringLiteral("扩"), 9, colour);

    const QRectF web = zone(38);
    drawRaisedButton(p, web, 3, pal, pressed);
    drawGlyph(p, Glyph::Globe, QRectF(web.left(), web.top() + 2, web.width(), 11), colour, pressed);
    drawCaption(p, QRectF(web.left(), web.top() + 12.5, web.width(), 8), QStringLiteral("WEB"), 7, colour, Qt::AlignCenter, true);
}

void paintSeekBar(QPainter &p, const Palette &pal)
{
    const QRectF bar = place(Skin.seekBar);
    // The groove runs through the middle of the bar; the thumb rides on it.
    const QRectF thumb = place(Skin.seekThumb);
    // The thumb's rectangle is relative to the bar, hence the added bar.top(). The groove is one
    // pixel taller than the thumb above and below.
    drawGroove(p, QRectF(bar.left(), bar.top() + thumb.top() - 1, bar.width(), thumb.height() + 2), pal);
    for (int i = 0; i <= 10; ++i) {
        // Ticks mark where the thumb's centre stands at each tenth of its travel, which is the
        // bar's width less the thumb's. With a bar at 100, 210 wide, and a thumb 10 wide, they
        // fall at 105, 125 and so on to 305. Floor plus 0.5 puts each on a pixel centre, so the
        // line stays sharp.
        const qreal x = std::floor(bar.left() + thumb.width() / 2 + (bar.width() - thumb.width()) * i / 10.0) + 0.5;
        p.setPen(QPen(mix(pal.engrave, Qt::black, 0.4), 1.0));
        p.drawLine(QPointF(x, bar.top() + 0.5), QPointF(x, bar.top() + 2));
        p.drawLine(QPointF(x, bar.bottom() - 2), QPointF(x, bar.bottom() - 0.5));
    }
}

void paintFirstSkin(QPainter &p, const Palette &pal, bool pressed)
{
    // Laid down first, so that edge pixels the metal covers only partly blend with the rim colour
    // and not with the background.
    fillMaskArea(p, mask(), pal.rim);
    const QPainterPath shape = outline();
    fillBrushedMetal(p, shape, pal, 11);
    drawBevel(p, shape, pal);
    // A trim line along the top of the body.
    p.save();
    p.setClipPath(shape);
    QColor trim = pal.accent;
    trim.setAlpha(70);
    p.setPen(QPen(trim, 1.0));
    // The line stops at x 458, short of the notch that begins at 461, and starts at 24, where the
    // rounded corner ends. The save and restore around it keep the clip off the painters that
    // follow.
    p.drawLine(QPointF(24, 8.5), QPointF(458, 8.5));
    p.restore();

    paintEmblem(p, pal);
    paintKnob(p, pal, pressed);
    paintDisplay(p, pal);
    paintWordButton(p, 8, QStringLiteral("全屏"), pal, pressed);
    paintWordButton(p, 9, QStringLiteral("工具"), pal, pressed);
    paintWordButton(p, 10, QStringLiteral("编辑"), pal, pressed);
    drawEngravedIn(p, pal, QRectF(405, 53, 54, 9), QStringLiteral("ORLENA"), 7, pal.engrave, Qt::AlignCenter, true);
    paintNumberKeys(p, pal, pressed);
    paintTransport(p, pal, pressed);
    paintTopButtons(p, pal, pressed);
    paintSideButtons(p, pal, pressed);
    paintSeekBar(p, pal);
}

}  // namespace

void paintFirstSkinCut(QPainter &painter, const Palette &palette)
{
    paintClipped(painter, outline(), [&](QPainter &p) { paintFirstSkin(p, palette, false); });
}

void forgeFirstSkin(ForgeOutput &out, const QString &folder, const Palette &pal)
{
    forgePanelPictures(out, folder, Skin, pal,
                       [&](QPainter &p, bool pressed) { paintFirstSkin(p, pal, pressed); }, mask(),
                       QStringLiteral("knob.png"), true);

    // The expansion drawer: total time and the bookmark and loop buttons.
    const QRect drawer = place(Skin.expansion.panel);
    // The picture has its own origin, so only the drawer's size is used. The bookmark and loop
    // places are drawn as they stand, relative to the drawer. Only the normal look is painted.
    const auto paintDrawer = [&](QPainter &p) {
        const QRectF box(QPointF(0, 0), drawer.size());
        fillBrushedMetal(p, [&] {
            QPainterPath path;
            path.addRoundedRect(box, 4, 4);
            return path;
        }(), pal, 29);
        QPainterPath edge;
        edge.addRoundedRect(box, 4, 4);
        drawBevel(p, edge, pal);
        const QRectF bookmark = place(Skin.expansion.bookmark);
        const QRectF loop = place(Skin.expansion.loop);
        for (const auto &[rect, text] : {std::pair{bookmark, QStringLiteral("书签")}, std::pair{loop, QStringLiteral("循环")}}) {
            drawRaisedButton(p, rect, 3, pal, false);
            drawEngravedIn(p, pal, rect, text, 9, pal.glyph);
        }
        const QRectF glass(3, 21, box.width() - 6, 13);
        drawGlass(p, glass, 2, pal);
        // The caption's box ends 4 pixels from the drawer's right edge, one pixel inside the
        // glass, which ends at 3.
        drawCaption(p, QRectF(box.width() - 27, 21, 23, 13), QStringLiteral("总长"), 8,
                    mix(displayPalette(pal, Skin).lit, pal.glassBottom, 0.45), Qt::AlignRight | Qt::AlignVCenter);
    };
    out.picture(folder + QStringLiteral("/expansion.png"), drawer.size(), paintDrawer);
}

}  // namespace korvel::forge
