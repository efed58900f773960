/*
 * Paints the pictures behind the play-list window and the settings window, with the settings
 * pages, the dim and lit meter strips and the skin previews. The two forge functions turn layout
 * rectangles from twips into a pixel size and hand ForgeOutput a file name, that size and a
 * painting lambda. Painting runs from back to front: brushed metal covers the whole area first,
 * then frames, wells, plates, glyphs and captions go on top. Many caption and frame boxes are
 * plain pixel numbers, so a change in the layout headers moves only the parts that go through
 * pxRect or zoneRect.
 */
#include "tools/skinforge/windows_art.h"

#include <QLinearGradient>

#include "player/panel/panel_layout.h"
#include "player/playlist/playlist_layout.h"
#include "player/settings/settings_layout.h"
#include "tools/skinforge/captions.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/metal.h"
#include "tools/skinforge/panel_skins.h"
#include "tools/skinforge/shapes.h"
#include "tools/skinforge/twips_px.h"

namespace korvel::forge {

namespace {

// Pushes all four edges out by the given amount: 100 x 20 grown by 2 becomes 104 x 24 around the
// same centre. Returns QRectF so that steps such as 1.5 are kept.
QRectF grow(const QRect &r, qreal by)
{
    return QRectF(r).adjusted(-by, -by, by, by);
}

// A frame cut into light metal, with its caption set into the top line.
void drawEtchedFrame(QPainter &p, const QRectF &box, const QString &caption, const Palette &pal)
{
    // Pen and brush changes stay inside this save and restore, so callers keep their own settings.
    p.save();
    // The half pixels centre a 1 pixel pen on a pixel row. The top edge drops by 4.5 to run
    // through the middle of the 10 pixel caption strip; 1.5 at the right and bottom leaves room
    // for the highlight, which is shifted by one pixel and must still fit in the box.
    const QRectF r = box.adjusted(0.5, 4.5, -1.5, -1.5);
    QFont font = captionFont(10);
    // The size 10 here must match the one given to drawCaption below, or the gap will not fit the
    // text. The extra 6 pixels are the space after the caption.
    const qreal textWidth = caption.isEmpty() ? 0 : QFontMetricsF(font).horizontalAdvance(caption) + 6;
    QPainterPath path;
    // The line starts right of the caption, runs clockwise and stops 6 pixels from the left
    // corner, so it never crosses the text. The box has to be wider than the caption for this to
    // hold.
    path.moveTo(r.left() + 8 + textWidth, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top());
    path.lineTo(r.left() + 6, r.top());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal.highlight, 1.0));
    // The light copy goes first, one pixel down and right; the dark line then covers it where they
    // meet, which makes the groove look cut in.
    p.drawPath(path.translated(1, 1));
    p.setPen(QPen(mix(pal.shadow, pal.bodyMid, 0.3), 1.0));
    p.drawPath(path);
    p.restore();
    if (!caption.isEmpty())
        drawCaption(p, QRectF(r.left() + 8, box.top(), textWidth, 10), caption, 10, pal.engrave, Qt::AlignLeft | Qt::AlignVCenter);
}

// Draws no plate, only the glyph, 2 pixels inside the box: a 16 pixel box gives a 12 pixel glyph
// on whatever was painted before.
void drawFlatGlyphButton(QPainter &p, const QRectF &box, Glyph glyph, const QColor &colour)
{
    drawGlyph(p, glyph, box.adjusted(2, 2, -2, -2), colour);
}

void paintPlaylistBackground(QPainter &p, QSize size)
{
    namespace pl = playlist_layout;
    const Palette pal = darkSteel();
    const QRectF box(QPointF(0, 0), size);
    QPainterPath shape;
    shape.addRect(box);
    fillBrushedMetal(p, shape, pal, 71);
    drawBevel(p, shape.translated(0, 0), pal);

    // These two caption boxes are in pixels and do not follow the list boxes of the layout.
    drawEngraved(p, QRectF(16, 43, 161, 12), QStringLiteral("驱动器与文件夹"), 10, pal.engrave, Qt::AlignLeft | Qt::AlignVCenter);
    drawEngraved(p, QRectF(192, 43, 200, 12), QStringLiteral("媒体文件"), 10, pal.engrave, Qt::AlignLeft | Qt::AlignVCenter);
    // Each well reaches 2 pixels past its layout rectangle, so a rim stays visible around a
    // control that fills that rectangle.
    for (const QRect &r : {pl::DriveBox, pl::FolderBox, pl::FileBox, pl::PlayList, pl::SearchType})
        drawWell(p, grow(pxRect(r), 2), 3, pal);
    drawGlass(p, grow(pxRect(pl::StatusLine), 1.5), 2, pal);

    // Plates under the text buttons: the widget writes the captions on them.
    for (const auto &b : pl::TextButtons)
        drawRaisedButton(p, pxRect(b.plate), 4, pal, false);
    drawFlatGlyphButton(p, pxRect(pl::MinimizeButton), Glyph::Minimize, pal.glyph);
    drawFlatGlyphButton(p, pxRect(pl::CloseButton), Glyph::Close, pal.glyph);
}

void paintPlaylistTitle(QPainter &p, QSize size)
{
    const Palette pal = darkSteel();
    const QRectF box(QPointF(0, 0), size);
    QPainterPath shape;
    shape.addRoundedRect(box, 5, 5);
    fillBrushedMetal(p, shape, pal, 73);
    p.save();
    // The wash is filled as a plain rectangle, so without this clip it would spill into the
    // rounded corners. The restore drops the clip again before the bevel is drawn.
    p.setClipPath(shape);
    QLinearGradient wash(box.topLeft(), box.topRight());
    QColor lit = pal.lit;
    // Alpha 50 of 255 is about a fifth at the left edge, fading to nothing at half width; the
    // gradient keeps its last stop, so the right half is unchanged.
    lit.setAlpha(50);
    wash.setColorAt(0.0, lit);
    wash.setColorAt(0.5, QColor(0, 0, 0, 0));
    p.fillRect(box, wash);
    p.restore();
    drawBevel(p, shape, pal);
    drawGlyph(p, Glyph::Playlist, QRectF(10, 9, 21, 21), pal.lit);
    drawEngraved(p, QRectF(40, 0, 200, size.height()), QStringLiteral("文件选择窗口"), 16, QColor(0xf0, 0xf3, 0xf7),
                 Qt::AlignLeft | Qt::AlignVCenter, true);
    // The box ends 12 pixels before the right edge (210 - 198) at any picture width.
    drawEngraved(p, QRectF(box.width() - 210, 0, 198, size.height()), QStringLiteral("KORVEL  ORLENA  PLAYLIST"), 9,
                 pal.engrave, Qt::AlignRight | Qt::AlignVCenter, true);
}

void paintSettingsBackground(QPainter &p, QSize size)
{
    namespace sl = settings_layout;
    const Palette light = silver();
    const Palette dark = darkSteel();
    const QRectF box(QPointF(0, 0), size);
    QPainterPath shape;
    shape.addRect(box);
    fillBrushedMetal(p, shape, light, 81);

    // The title band is dark steel; the window is moved by its left part.
    QPainterPath band;
    // The height 44 returns in the two title text boxes, which centre their text in the band, and
    // the rim line below takes its last row, 43. Change them together.
    band.addRect(QRectF(0, 0, size.width(), 44));
    fillBrushedMetal(p, band, dark, 83);
    p.fillRect(QRectF(0, 43, size.width(), 1), dark.rim);
    drawGlyph(p, Glyph::Settings, QRectF(12, 11, 22, 22), dark.lit);
    drawEngraved(p, QRectF(42, 0, 200, 44), QStringLiteral("设置窗口"), 16, QColor(0xf0, 0xf3, 0xf7), Qt::AlignLeft | Qt::AlignVCenter, true);
    drawEngraved(p, QRectF(150, 0, 184, 44), QStringLiteral("KORVEL  ORLENA"), 9, dark.engrave, Qt::AlignRight | Qt::AlignVCenter, true);
    drawFlatGlyphButton(p, pxRect(sl::MinimizeButton), Glyph::Minimize, dark.glyph);
    drawFlatGlyphButton(p, pxRect(sl::CloseButton), Glyph::Close, dark.glyph);

    // Tab plates; the captions are the window's labels.
    for (const auto &tab : sl::Tabs)
        drawRaisedButton(p, pxRect(tab.plate), 3, light, false);
    const QRectF page = pxRect(sl::Page);
    p.setPen(QPen(light.rim, 1.0));
    p.setBrush(Qt::NoBrush);
    // The outline lies wholly outside the page rectangle, so a page picture laid exactly there
    // does not cover it.
    p.drawRect(page.adjusted(-1.5, -1.5, 0.5, 0.5));

    // The lower part: A-B repeat, source level, information texts, multi-screen buttons.
    drawEtchedFrame(p, QRectF(100, 247, 138, 30), QStringLiteral("A-B 重复"), light);
    drawEtchedFrame(p, QRectF(4, 243, 88, 108), QStringLiteral("音源"), light);
    drawWell(p, grow(pxRect(sl::SourceMeter), 1.5), 3, dark);
    drawEtchedFrame(p, QRectF(93, 283, 189, 70), QStringLiteral("播放信息"), light);
    drawEtchedFrame(p, QRectF(284, 283, 100, 50), QStringLiteral("标记"), light);
    drawCaption(p, QRectF(290, 296, 22, 12), QStringLiteral("起点"), 10, light.engrave, Qt::AlignLeft | Qt::AlignVCenter);
    drawCaption(p, QRectF(290, 311, 22, 12), QStringLiteral("终点"), 10, light.engrave, Qt::AlignLeft | Qt::AlignVCenter);
    // The captions differ in length, but std::tuple deduces const char * for both, which gives the
    // list one element type. They hold UTF-8 text, hence fromUtf8 below.
    for (const auto &[rect, glyph, caption] : {std::tuple{sl::FourScreens, Glyph::FourScreens, "4 画面"},
                                               std::tuple{sl::SixteenScreens, Glyph::SixteenScreens, "16 画面"}}) {
        const QRectF r = pxRect(rect);
        drawRaisedButton(p, r, 4, light, false);
        // Half of 14 is taken off the centre to centre the glyph. It ends 16.5 pixels down and the
        // caption row runs from 16 to 27, so a plate needs at least 27 pixels of height.
        drawGlyph(p, glyph, QRectF(r.center().x() - 7, r.top() + 2.5, 14, 14), light.lit);
        drawCaption(p, QRectF(r.left(), r.top() + 16, r.width(), 11), QString::fromUtf8(caption), 9, light.glyph);
    }
    drawGlyph(p, Glyph::Bookmark, pxRect(sl::BookmarkButton), light.lit);
}

// Covers the whole picture, so it has to come before anything else on a page.
void paintLightPage(QPainter &p, QSize size, quint32 seed)
{
    const Palette light = silver();
    QPainterPath shape;
    shape.addRect(QRectF(QPointF(0, 0), size));
    fillBrushedMetal(p, shape, light, seed);
}

}  // namespace

void forgePlaylistWindow(ForgeOutput &out)
{
    namespace pl = playlist_layout;
    const QSize size = pxRect(0, 0, pl::Window.width(), pl::Window.height()).size();
    out.picture(QStringLiteral("playlist/background.png"), size, [&](QPainter &p) { paintPlaylistBackground(p, size); });
    // pxRect rounds the edges, not the width, so the position counts: 16 twips from 0 give 1
    // pixel, but from 7 they give 2. Take the size from the full rectangle.
    const QSize title = pxRect(pl::TitlePicture).size();
    out.picture(QStringLiteral("playlist/title.png"), title, [&](QPainter &p) { paintPlaylistTitle(p, title); });
}

// The painting lambdas refer to locals of this function, so picture() has to run them before it
// returns.
void forgeSettingsWindow(ForgeOutput &out)
{
    namespace sl = settings_layout;
    const Palette light = silver();
    const QSize size = pxRect(sl::Window).size();
    out.picture(QStringLiteral("settings/background.png"), size, [&](QPainter &p) { paintSettingsBackground(p, size); });

    const QSize page = pxRect(sl::Page).size();
    out.picture(QStringLiteral("settings/page_settings.png"), page, [&](QPainter &p) {
        paintLightPage(p, page, 91);
        drawEtchedFrame(p, pxRect(sl::RateSoundFrame), QStringLiteral("播放速度"), light);
        drawEtchedFrame(p, pxRect(sl::ChannelFrame), QStringLiteral("声道"), light);
        drawEtchedFrame(p, pxRect(sl::TitleToneFrame), QStringLiteral("字幕与音调"), light);
        const QRect frame = pxRect(sl::TitleToneFrame);
        // The tone meter is laid out relative to its frame, so the frame's corner is added: a
        // meter at (10, 20) in a frame at (5, 100) lands at (15, 120).
        drawWell(p, grow(pxRect(sl::ToneMeter).translated(frame.topLeft()), 1.5), 2, darkSteel());
    });
    out.picture(QStringLiteral("settings/page_skins.png"), page, [&](QPainter &p) {
        paintLightPage(p, page, 93);
        drawEtchedFrame(p, QRectF(QPointF(0, 0), page), QStringLiteral("界面"), light);
        drawWell(p, grow(pxRect(sl::Preview), 2), 3, darkSteel());
    });
    out.picture(QStringLiteral("settings/page_feedback.png"), page, [&](QPainter &p) {
        paintLightPage(p, page, 95);
        drawEtchedFrame(p, QRectF(QPointF(0, 0), page), QStringLiteral("信息反馈"), light);
    });
    out.picture(QStringLiteral("settings/page_support.png"), page, [&](QPainter &p) {
        paintLightPage(p, page, 97);
        drawEtchedFrame(p, QRectF(QPointF(0, 0), page), QStringLiteral("技术支持"), light);
    });

    // The tone meter: fifteen segments, dim and lit.
    const QSize tone = pxRect(sl::ToneMeter).size();
    // Both pictures share size and geometry and differ only in the lit flag, so a segment covers
    // the same pixels in each.
    for (const bool lit : {false, true}) {
        out.picture(lit ? QStringLiteral("settings/tone_lit.png") : QStringLiteral("settings/tone_dim.png"), tone,
                    [&, lit](QPainter &p) {
                        p.fillRect(QRectF(QPointF(0, 0), tone), QColor(0x05, 0x07, 0x09));
                        for (int i = 0; i < sl::ToneSegmentCount; ++i) {
                            const QRectF seg = zoneRect(sl::toneSegment(i));
                            // Segments 0 to 8 are green, 9 to 12 amber and the rest red.
                            const QColor colour = i < 9 ? QColor(0x7c, 0xf5, 0xc4) : (i < 13 ? QColor(0xff, 0xd0, 0x5a) : QColor(0xff, 0x6a, 0x4a));
                            drawLevelSegment(p, seg.adjusted(0.5, 0, 0, 0), colour, lit);
                        }
                    });
    }
    // The source meter: twelve rows, dark and lit, widening upwards.
    const QSize source = pxRect(sl::SourceMeter).size();
    for (const bool lit : {false, true}) {
        out.picture(lit ? QStringLiteral("settings/source_lit.png") : QStringLiteral("settings/source_dark.png"), source,
                    [&, lit](QPainter &p) {
                        p.fillRect(QRectF(QPointF(0, 0), source), QColor(0x05, 0x07, 0x09));
                        for (int i = 0; i < sl::SourceSegmentCount; ++i) {
                            const QRectF row = zoneRect(sl::SourceSegments[i]);
                            // Row 0 gets 35 % of its width and the last row all of it; with twelve
                            // rows, row 5 gets 0.35 + 0.65 * 5 / 11, about 65 %. The product is
                            // floating point before the division, and the count must be above 1.
                            const qreal width = row.width() * (0.35 + 0.65 * i / (sl::SourceSegmentCount - 1));
                            // Leaves a gap between rows but keeps thin ones visible: a 5 pixel row
                            // gives a 3 pixel segment, a 3 pixel row gives 1.5 instead of 1.
                            const QRectF seg(row.left() + 1, row.top() + 0.5, width - 1, std::max<qreal>(1.5, row.height() - 2));
                            const QColor colour = i < 7 ? QColor(0x7c, 0xf5, 0xc4) : (i < 10 ? QColor(0xff, 0xd0, 0x5a) : QColor(0xff, 0x6a, 0x4a));
                            drawLevelSegment(p, seg, colour, lit);
                        }
                    });
    }

    // Skin chooser previews: each panel's face, drawn in the panel's own finish.
    const QSize preview = pxRect(sl::Preview).size();
    const auto shrink = [&](QPainter &p, QSize skin, const std::function<void(QPainter &)> &paint) {
        // The smaller ratio keeps the proportions and fits both sides. A 400 x 400 skin in a 200 x
        // 100 preview gets scale 0.25 and is moved 50 pixels right. A skin with zero width or
        // height would divide by zero.
        const qreal scale = std::min(preview.width() / qreal(skin.width()), preview.height() / qreal(skin.height()));
        // The move comes before the scale, so the offset counts in preview pixels.
        p.translate((preview.width() - skin.width() * scale) / 2, (preview.height() - skin.height() * scale) / 2);
        p.scale(scale, scale);
        paint(p);
    };
    for (const PanelSkin &skin : PanelSkins) {
        out.picture(QString::fromLatin1(skin.preview), preview, [&](QPainter &p) {
            // Filled before shrink changes the painter's transform; this colour shows in the bars
            // beside a skin of other proportions.
            p.fillRect(QRectF(QPointF(0, 0), preview), QColor(0x10, 0x12, 0x15));
            shrink(p, panelSize(skin), [&](QPainter &q) { paintPanelCut(q, skin); });
        });
    }
}

}  // namespace korvel::forge
