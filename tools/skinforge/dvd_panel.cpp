/*
 * Paints the main window's skin in code and hands each picture to a ForgeOutput. forgeDvdPanel()
 * drives it all: it runs paintPanel() twice, released and pressed, over one shared outline and
 * mask, then adds the idle picture and the small ones, which are drawn from their own origin.
 * Buttons are placed by their index in the zone table and displays mostly by rectangles of
 * dvd_layout, so that artwork follows the tables, while many captions and frames sit at fixed
 * pixels and must be moved by hand when a table changes.
 */
#include "tools/skinforge/dvd_panel.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "tools/skinforge/captions.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/metal.h"
#include "tools/skinforge/panel_art.h"
#include "tools/skinforge/shape_mask.h"
#include "tools/skinforge/shapes.h"
#include "tools/skinforge/twips_px.h"

namespace korvel::forge {

namespace {

namespace dl = dvd_layout;

// The index is the control's number in the zone table, and the painters below rely on its order: 0
// to 4 title bar, 5 to 7 menu words, 8 to 15 transport, 16 to 32 icon strip, and the volume strips
// from DvdVolumeStripFirst on. Reordering the table puts the artwork on other controls.
QRectF zone(int index)
{
    return zoneRect(dvdPanelZones().zone(index));
}

// A framed window with a raised tab for the window buttons and a narrower drawer at the bottom
// holding the icon strip.
QPainterPath outline()
{
    // The parts overlap before they are united: the body spans y 4 to 409, the tab reaches down to
    // 14 and the drawer starts at 398. The fillets sit on the inner corners where tab and drawer
    // leave the body, at (356, 4), (8, 409) and (418, 409).
    QPainterPath path = roundedRect(QRectF(0, 4, 426, 405), 10, 6, 6, 10);
    path = path.united(roundedRect(QRectF(356, 0, 70, 14), 5, 5, 0, 0));
    path = path.united(fillet(QPointF(356, 4), 4, -1, -1));
    path = path.united(roundedRect(QRectF(8, 398, 410, 33), 0, 0, 8, 8));
    path = path.united(fillet(QPointF(8, 409), 5, -1, 1));
    path = path.united(fillet(QPointF(418, 409), 5, 1, 1));
    return path.simplified();
}

const QImage &mask()
{
    // Built on first use and kept, so the released picture, the pressed picture and the mask file
    // all work from the same pixels.
    static const QImage image = maskFromOutline(QSize(dl::MaskWidthPx, dl::MaskHeightPx), outline());
    return image;
}

void paintTitleBar(QPainter &p, const Palette &pal, bool pressed)
{
    // Product name, engraved with a blue accent.
    QPainterPath name = captionPath(QStringLiteral("Velmo"), 13, true, QPointF(16, 17));
    QLinearGradient chrome(QPointF(0, 6), QPointF(0, 18));
    chrome.setColorAt(0.0, QColor(0xf6, 0xf8, 0xfb));
    chrome.setColorAt(1.0, QColor(0x8e, 0x97, 0xa3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawPath(name.translated(0, 0.8));
    p.setBrush(chrome);
    p.drawPath(name);
    // The second word starts after the measured width of the first word's letters plus 1.5 pixels,
    // so it follows the font: letters 40 wide would put it at 57.5.
    QPainterPath dvd = captionPath(QStringLiteral("-DVD"), 13, true, QPointF(16 + name.boundingRect().width() + 1.5, 17));
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawPath(dvd.translated(0, 0.8));
    p.setBrush(pal.lit);
    p.drawPath(dvd);
    drawEngraved(p, QRectF(120, 6, 200, 12), QStringLiteral("KORVEL DIGITAL VIDEO"), 8, pal.engrave, Qt::AlignLeft | Qt::AlignVCenter);

    const Glyph glyphs[] = {Glyph::ChevronDown, Glyph::ChevronUp, Glyph::Minimize, Glyph::FullScreen, Glyph::Close};
    for (int i = 0; i < 5; ++i) {
        const QRectF box = zone(i);
        drawRaisedButton(p, box, 2, pal, pressed);
        drawGlyph(p, glyphs[i], box.adjusted(1.5, 1, -1.5, -1), pressed ? pal.lit : pal.glyph, pressed);
    }
}

void paintVideoFrame(QPainter &p, const Palette &pal)
{
    const QRectF video = pxRect(dl::VideoArea);
    // The well is 4 pixels larger than the video on each side and the black 1 pixel larger, which
    // leaves a 3-pixel frame and a thin black seam around the picture.
    drawWell(p, video.adjusted(-4, -4, 4, 4), 5, pal);
    p.fillRect(video.adjusted(-1, -1, 1, 1), Qt::black);
}

void paintDisplay(QPainter &p, const Palette &pal)
{
    const QRectF strip(70, 338, 286, 51);
    drawWell(p, strip.adjusted(-1.5, -1.5, 1.5, 1.5), 5, pal);
    QPainterPath path;
    path.addRoundedRect(strip, 4, 4);
    QLinearGradient blue(strip.topLeft(), strip.bottomLeft());
    blue.setColorAt(0.0, QColor(0x1c, 0x46, 0x8c));
    blue.setColorAt(0.5, QColor(0x0e, 0x2a, 0x5e));
    blue.setColorAt(1.0, QColor(0x06, 0x14, 0x30));
    p.fillPath(path, blue);
    p.save();
    // Keeps the rectangular reflection inside the strip's rounded corners. The restore()
    // afterwards lifts the clip, which would otherwise cut off what is painted later outside the
    // strip.
    p.setClipPath(path);
    QLinearGradient reflection(strip.topLeft(), QPointF(strip.left(), strip.top() + 20));
    reflection.setColorAt(0.0, QColor(255, 255, 255, 40));
    reflection.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(strip.left(), strip.top(), strip.width(), 20), reflection);
    p.restore();

    const QColor caption(0x9c, 0xc8, 0xff);
    drawCaption(p, QRectF(75, 345, 28, 12), QStringLiteral("TITLE"), 8, caption, Qt::AlignLeft | Qt::AlignVCenter, true);
    drawCaption(p, QRectF(237, 345, 27, 12), QStringLiteral("TIME"), 8, caption, Qt::AlignLeft | Qt::AlignVCenter, true);
    drawCaption(p, QRectF(271, 368, 32, 12), QStringLiteral("TOTAL"), 8, caption, Qt::AlignLeft | Qt::AlignVCenter, true);
    // Ghosts of the playing and paused marks.
    const QColor ghost = mix(caption, QColor(0x06, 0x14, 0x30), 0.75);
    // Drawn in the same rectangles that give play_mark.png and pause_mark.png their size in
    // forgeDvdPanel(), so a lit mark placed there falls on its ghost.
    drawGlyph(p, Glyph::Play, pxRect(dl::PlayMark), ghost);
    drawGlyph(p, Glyph::Pause, pxRect(dl::PauseMark), ghost);
    const QRectF anim = pxRect(dl::AnimationBox);
    p.fillRect(anim, Qt::black);
    p.setPen(QPen(QColor(0x3a, 0x6a, 0xb0), 1.0));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen centred half a pixel outside the box fills just the ring of pixels around it
    // at 1x and leaves the box itself black.
    p.drawRect(anim.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void paintMeter(QPainter &p, const Palette &pal, bool pressed)
{
    const QRectF meter = pxRect(dl::VolumeMeter);
    drawWell(p, meter, 4, pal);
    // Both ends of the strip range are included. Counted from the first strip, steps 0 to 6 take
    // the lit colour, 7 to 10 are amber and those from 11 on are red.
    for (int i = DvdVolumeStripFirst; i <= DvdVolumeStripLast; ++i) {
        const int step = i - DvdVolumeStripFirst;
        const QColor colour = step < 7 ? pal.lit : (step < 11 ? QColor(0xff, 0xd0, 0x5a) : QColor(0xff, 0x6a, 0x4a));
        drawLevelSegment(p, zone(i), colour, pressed);
    }
    // The digital-sound badge in the corner the short strips leave free.
    const QRectF badge(35, 369, 31, 15);
    p.setPen(QPen(pal.engrave, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    drawCaption(p, QRectF(badge.left(), badge.top() + 0.5, badge.width(), 7), QStringLiteral("DIGITAL"), 6, pal.engrave, Qt::AlignCenter, true);
    drawCaption(p, QRectF(badge.left(), badge.top() + 7, badge.width(), 7), QStringLiteral("5.1 SOUND"), 5, pal.engrave, Qt::AlignCenter);
}

void paintMenuButtons(QPainter &p, const Palette &pal, bool pressed)
{
    const char *words[] = {"MENU", "CHAPTER", "TITLE"};
    for (int i = 0; i < 3; ++i) {
        const QRectF box = zone(5 + i).adjusted(0, 0.5, 0, -0.5);
        drawRaisedButton(p, box, 3, pal, pressed);
        if (pressed)
            drawLitCaption(p, box.translated(0, 0.5), QString::fromLatin1(words[i]), 8, pal.lit, Qt::AlignCenter, true);
        else
            drawEngraved(p, box, QString::fromLatin1(words[i]), 8, pal.glyph, Qt::AlignCenter, true);
    }
}

void paintTransport(QPainter &p, const Palette &pal, bool pressed)
{
    drawWell(p, QRectF(22, 391.5, 388, 17), 5, pal);
    const Glyph glyphs[] = {Glyph::Rewind, Glyph::Previous, Glyph::Play, Glyph::Next,
                            Glyph::FastForward, Glyph::Pause, Glyph::Stop, Glyph::Eject};
    for (int i = 0; i < 8; ++i) {
        const QRectF box = zone(8 + i).adjusted(0.5, 0, -0.5, 0);
        drawRaisedButton(p, box, 3, pal, pressed);
        const QRectF icon(box.center().x() - 5, box.top() + 1.5 + (pressed ? 0.5 : 0), 10, box.height() - 3);
        drawGlyph(p, glyphs[i], icon, pressed ? pal.lit : pal.glyph, pressed);
    }
}

void paintIconStrip(QPainter &p, const Palette &pal, bool pressed)
{
    // Each entry names its zone because the numbers are not continuous: 28 and 29 carry words
    // instead of icons and are drawn by the second loop.
    const struct {
        int zone;
        Glyph glyph;
    } icons[] = {
        {16, Glyph::Restart}, {17, Glyph::Bookmark}, {18, Glyph::Angle}, {19, Glyph::Audio},
        {20, Glyph::Subtitle}, {21, Glyph::Camera}, {22, Glyph::ArrowLeft}, {23, Glyph::ArrowUp},
        {24, Glyph::ArrowDown}, {25, Glyph::ArrowRight}, {26, Glyph::Activate}, {27, Glyph::Back},
        {30, Glyph::ZoomIn}, {31, Glyph::ZoomOut}, {32, Glyph::Close},
    };
    const QColor colour = pressed ? pal.lit : pal.glyph;
    for (const auto &icon : icons) {
        const QRectF box = zone(icon.zone);
        drawRaisedButton(p, box.adjusted(0.5, 0, -0.5, 0), 3, pal, pressed);
        // A square that leaves 2 pixels of air at each end of the shorter side: a box of 24 by 16
        // gives s = 12.
        const qreal s = std::min(box.width(), box.height()) - 4;
        drawGlyph(p, icon.glyph, QRectF(box.center().x() - s / 2, box.center().y() - s / 2 + (pressed ? 0.5 : 0), s, s), colour, pressed);
    }
    for (const auto &[index, word] : {std::pair{28, "FULL SCREEN"}, std::pair{29, "FREE"}}) {
        const QRectF box = zone(index);
        drawRaisedButton(p, box, 3, pal, pressed);
        if (pressed)
            drawLitCaption(p, box.translated(0, 0.5), QString::fromLatin1(word), 8, pal.lit, Qt::AlignCenter, true);
        else
            drawEngraved(p, box, QString::fromLatin1(word), 8, pal.glyph, Qt::AlignCenter, true);
    }
}

void paintPanel(QPainter &p, bool pressed)
{
    const Palette pal = dvdSteel();
    // The picture is built up from below. The rim colour goes under the mask's area before the
    // metal, so the outline's antialiased edge blends with the rim and not with the key colour the
    // picture starts with. Wells come before the buttons that sit in them, or they would cover
    // them.
    fillMaskArea(p, mask(), pal.rim);
    // The picture is one pixel wider than the window; that column is never shown.
    p.fillRect(QRectF(426, 0, 1, 431), KeyColour);
    const QPainterPath shape = outline();
    fillBrushedMetal(p, shape, pal, 41);
    drawBevel(p, shape, pal);
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(QColor(0x3a, 0x8c, 0xff, 90), 1.0));
    // At y 21.5 the 1-pixel pen fills row 21 exactly at 1x; at 21 it would smear over two rows.
    p.drawLine(QPointF(10, 21.5), QPointF(416, 21.5));
    p.restore();
    paintTitleBar(p, pal, pressed);
    paintVideoFrame(p, pal);
    paintMeter(p, pal, pressed);
    paintDisplay(p, pal);
    paintMenuButtons(p, pal, pressed);
    paintTransport(p, pal, pressed);
    drawWell(p, QRectF(11, 409, 404, 21), 5, pal);
    paintIconStrip(p, pal, pressed);
}

void paintIdle(QPainter &p, QSize size)
{
    // Logo, swoosh and captions centre on the picture's width, but the drive, tray and disc stand
    // at fixed coordinates around x = 200, so the two groups line up only in a picture 400 wide.
    const QRectF box(QPointF(0, 0), size);
    QRadialGradient back(QPointF(box.center().x(), box.height() * 0.38), box.width() * 0.75);
    back.setColorAt(0.0, QColor(0x16, 0x2c, 0x52));
    back.setColorAt(1.0, QColor(0x02, 0x05, 0x0c));
    p.fillRect(box, back);

    // The drive with its tray open and a disc on it.
    const QRectF drive(70, 150, 260, 34);
    QLinearGradient body(drive.topLeft(), drive.bottomLeft());
    body.setColorAt(0.0, QColor(0x7a, 0x82, 0x8e));
    body.setColorAt(0.5, QColor(0x3a, 0x40, 0x48));
    body.setColorAt(1.0, QColor(0x1a, 0x1d, 0x22));
    p.setPen(QPen(QColor(0x05, 0x06, 0x08), 1.0));
    p.setBrush(body);
    p.drawRoundedRect(drive, 4, 4);
    p.setBrush(QColor(0x0a, 0x0c, 0x10));
    p.drawRoundedRect(QRectF(100, 160, 200, 8), 2, 2);
    p.setBrush(QColor(0x3a, 0xc8, 0x7a));
    p.drawEllipse(QPointF(310, 172), 2.5, 2.5);
    // The tray, seen from above in perspective.
    QPainterPath tray;
    tray.moveTo(104, 168);
    tray.lineTo(296, 168);
    tray.lineTo(318, 226);
    tray.lineTo(82, 226);
    tray.closeSubpath();
    QLinearGradient trayGradient(QPointF(0, 168), QPointF(0, 226));
    trayGradient.setColorAt(0.0, QColor(0x22, 0x26, 0x2c));
    trayGradient.setColorAt(1.0, QColor(0x4a, 0x50, 0x58));
    p.setBrush(trayGradient);
    p.drawPath(tray);
    // The disc lying on the tray (an ellipse) with a rainbow sheen.
    const QPointF c(200, 196);
    // The first and last stops have the same colour, so the sheen closes without a seam where the
    // full turn ends, at 30 degrees.
    QConicalGradient sheen(c, 30);
    sheen.setColorAt(0.0, QColor(0xe0, 0xe6, 0xee));
    sheen.setColorAt(0.15, QColor(0x8a, 0xc8, 0xff));
    sheen.setColorAt(0.3, QColor(0xc0, 0x90, 0xff));
    sheen.setColorAt(0.45, QColor(0x70, 0x76, 0x80));
    sheen.setColorAt(0.6, QColor(0xe0, 0xe6, 0xee));
    sheen.setColorAt(0.75, QColor(0xa0, 0xff, 0xc8));
    sheen.setColorAt(0.9, QColor(0xff, 0xd8, 0x8a));
    sheen.setColorAt(1.0, QColor(0xe0, 0xe6, 0xee));
    p.setBrush(sheen);
    p.setPen(QPen(QColor(0x10, 0x12, 0x16), 1.0));
    // This ellipse and the two after it share a height-to-width ratio of 0.3, so disc, hub and
    // hole appear to lie in one plane; change them together.
    p.drawEllipse(c, 80, 24);
    p.setBrush(QColor(0x2a, 0x2e, 0x34));
    p.drawEllipse(c, 22, 6.6);
    p.setBrush(QColor(0x05, 0x06, 0x08));
    p.drawEllipse(c, 8, 2.4);

    // The logo above the drive.
    QPainterPath logo = captionPath(QStringLiteral("DVD"), 64, true, QPointF(0, 0));
    QRectF lb = logo.boundingRect();
    // The path is made at the origin because its size is known only afterwards; the move centres
    // it and puts the bottom of the letters at y 92. The bounds are read again so that the
    // gradient spans the letters in their final place.
    logo.translate(box.center().x() - lb.center().x(), 92 - lb.bottom());
    lb = logo.boundingRect();
    QLinearGradient chrome(lb.topLeft(), lb.bottomLeft());
    chrome.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    chrome.setColorAt(0.55, QColor(0xa8, 0xc8, 0xf0));
    chrome.setColorAt(1.0, QColor(0x4a, 0x7a, 0xc0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 160));
    p.drawPath(logo.translated(0, 2));
    p.setBrush(chrome);
    p.drawPath(logo);
    // The swoosh under the letters.
    QPainterPath swoosh;
    swoosh.addEllipse(QPointF(box.center().x(), 104), 92, 9);
    QPainterPath hole;
    hole.addEllipse(QPointF(box.center().x() + 10, 102.5), 34, 3.2);
    // The gradient ends at y 92 and the swoosh starts at 95, so it takes the last colour
    // throughout. The hole sits 10 to the right and 1.5 up, which leaves the band heavier at the
    // left and below.
    p.setBrush(chrome);
    p.drawPath(swoosh.subtracted(hole));
    drawCaption(p, QRectF(0, 116, size.width(), 16), QStringLiteral("V  I  D  E  O"), 11, QColor(0xa8, 0xc8, 0xf0), Qt::AlignCenter, true);

    drawCaption(p, QRectF(0, 240, size.width(), 20), QStringLiteral("Velmo-DVD  请放入 DVD 光盘"), 14, QColor(0xd8, 0xe4, 0xf4));
    drawCaption(p, QRectF(0, 270, size.width(), 16), QStringLiteral("korvel.example"), 11, QColor(0x72, 0xa8, 0xe8));
}

}  // namespace

void forgeDvdPanel(ForgeOutput &out)
{
    const Palette pal = dvdSteel();
    const QSize size(dl::SkinWidthPx, dl::SkinHeightPx);
    out.picture(QStringLiteral("dvd/normal.png"), size, [&](QPainter &p) { paintPanel(p, false); }, KeyColour);
    out.picture(QStringLiteral("dvd/pressed.png"), size, [&](QPainter &p) { paintPanel(p, true); }, KeyColour);
    out.mask(QStringLiteral("dvd/mask.bmp"), mask());
    // Needs normal.png from above: crop() looks its source up among the pictures already stored
    // and reports a failure when it is not there.
    out.crop(QStringLiteral("dvd/volume_meter.png"), QStringLiteral("dvd/normal.png"), pxRect(dl::VolumeMeter));

    const QSize idle = pxRect(dl::IdlePicture).size();
    out.picture(QStringLiteral("dvd/idle.png"), idle, [&](QPainter &p) { paintIdle(p, idle); });
    forgeAnimation(out, QStringLiteral("dvd/anim.png"), QSize(dl::AnimationCellWidthPx, dl::AnimationCellHeightPx),
                   dl::AnimationCells, pal.lit);

    const QRect returnPanel = pxRect(dl::ReturnOverlay);
    out.picture(QStringLiteral("dvd/return_overlay.png"), returnPanel.size(), [&](QPainter &p) {
        const QRectF box(QPointF(0, 0), returnPanel.size());
        p.fillRect(box, QColor(0x0c, 0x1c, 0x3a));
        drawLitCaption(p, box, QStringLiteral("RETURN"), 8, QColor(0xff, 0xc8, 0x5c), Qt::AlignCenter, true);
    });
    // The painting lambda captures a structured binding, which the language allows from C++20 on.
    // picture() runs the lambda before it returns, so its references to the loop's variables are
    // still valid.
    for (const auto &[name, rect, word] : {std::tuple{"dvd/return_toolbar.png", dl::Toolbar1Return, "RETURN"},
                                           std::tuple{"dvd/full_toolbar.png", dl::Toolbar1Full, "FULL"}}) {
        const QRect r = pxRect(rect);
        out.picture(QString::fromLatin1(name), r.size(), [&](QPainter &p) {
            const QRectF box(QPointF(0, 0), r.size());
            p.fillRect(box, Qt::black);
            drawLitCaption(p, box, QString::fromLatin1(word), 9, QColor(0xff, 0xc8, 0x5c), Qt::AlignCenter, true);
        });
    }
    const QRect grip = pxRect(dl::Grip);
    out.picture(QStringLiteral("dvd/grip.png"), grip.size(), [&](QPainter &p) {
        p.fillRect(QRectF(QPointF(0, 0), grip.size()), QColor(0x1c, 0x1e, 0x22));
        for (int i = 0; i < 3; ++i) {
            // Three ridges start at o = 4, 7.5 and 11, each running from the right edge to the
            // bottom edge, at 45 degrees when the grip is square. The black line one pixel further
            // to the lower right is the ridge's shadow.
            const qreal o = 4 + i * 3.5;
            p.setPen(QPen(QColor(0xc4, 0xcc, 0xd6), 1.0));
            p.drawLine(QPointF(grip.width() - 1, o), QPointF(o, grip.height() - 1));
            p.setPen(QPen(QColor(0, 0, 0), 1.0));
            p.drawLine(QPointF(grip.width() - 1, o + 1), QPointF(o + 1, grip.height() - 1));
        }
    });
    for (const auto &[name, rect, glyph] : {std::tuple{"dvd/play_mark.png", dl::PlayMark, Glyph::Play},
                                            std::tuple{"dvd/pause_mark.png", dl::PauseMark, Glyph::Pause}}) {
        const QRect r = pxRect(rect);
        // No fill is given, so the ground stays transparent and only the glyph with its halo lands
        // on the display; a halo reaching past the picture is cut at its edge.
        out.picture(QString::fromLatin1(name), r.size(),
                    [&](QPainter &p) { drawGlyph(p, glyph, QRectF(QPointF(0, 0), r.size()), QColor(0x9c, 0xe8, 0xff), true); });
    }
}

}  // namespace korvel::forge
