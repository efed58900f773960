/*
 * Draws text for the generated pictures, either straight onto a painter or as a path the caller
 * fills. The font family and the caption style are shared static state, so loadCaptionFont must
 * succeed before any drawing that needs the chosen font, and setCaptionStyle affects everything
 * drawn after it. Visibility, offset and rewording apply to drawn captions and paths alike, while
 * the style's hinting affects drawn captions only.
 */
#include "tools/skinforge/captions.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace korvel::forge {

static QString &family()
{
    static QString name;
    return name;
}

static CaptionStyle &style()
{
    static CaptionStyle current;
    return current;
}

void setCaptionStyle(const CaptionStyle &s)
{
    style() = s;
}

static QString worded(const QString &text)
{
    // An empty function means no rewording.
    return style().reword ? style().reword(text) : text;
}

bool loadCaptionFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    // Qt returns -1 when the font file cannot be loaded. The family name is then left unchanged.
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    family() = families.first();
    return true;
}

QFont captionFont(qreal pixelSize, bool bold)
{
    QFont font(family());
    // Pixel sizes, so the 2x picture (drawn through a scaled painter) matches the 1x one.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Full hinting keeps the small captions of the 1x pictures crisp.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(true);
    return font;
}

// The caption laid out and placed as QPainter::drawText does it (full hinting's advances; the
// place may round a pixel apart), its glyph images rendered with `hinting`: text as another
// rasteriser would draw it, for the check of the committed pictures.
static void drawRehinted(QPainter &painter, const QRectF &box, int flags, const QString &text, QFont font,
                         QFont::HintingPreference hinting)
{
    // The layout is made before the hinting is changed, so the glyph positions remain those of the
    // original font. Without an alignment flag the line starts at the left or top edge.
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPointF at = box.topLeft();
    if (flags & Qt::AlignHCenter)
        at.rx() += (box.width() - line.horizontalAdvance()) / 2;
    else if (flags & Qt::AlignRight)
        at.rx() += box.width() - line.horizontalAdvance();
    if (flags & Qt::AlignVCenter)
        at.ry() += (box.height() - line.height()) / 2;
    else if (flags & Qt::AlignBottom)
        at.ry() += box.height() - line.height();
    font.setHintingPreference(hinting);
    const QRawFont glyphs = QRawFont::fromFont(font);
    for (QGlyphRun run : layout.glyphRuns()) {
        // Replaces only the font that renders the glyphs; their indexes and positions stay in the
        // run.
        run.setRawFont(glyphs);
        painter.drawGlyphRun(at, run);
    }
}

void drawCaption(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                 const QColor &color, int flags, bool bold)
{
    if (!style().shown)
        return;
    painter.save();
    const QFont font = captionFont(pixelSize, bold);
    painter.setFont(font);
    painter.setPen(color);
    const QRectF at = box.translated(style().offset);
    // Qt's own text drawing is used when the style asks for the hinting the font already has; any
    // other hinting takes the manual route.
    if (style().hinting == font.hintingPreference())
        painter.drawText(at, flags, worded(text));
    else
        drawRehinted(painter, at, flags, worded(text), font, style().hinting);
    painter.restore();
}

void drawEngraved(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                  const QColor &color, int flags, bool bold)
{
    // The dark copy 0.7 lower has to come first, so that the caption covers all but its lower
    // edge.
    drawCaption(painter, box.translated(0, 0.7), text, pixelSize, QColor(0, 0, 0, 170), flags, bold);
    drawCaption(painter, box, text, pixelSize, color, flags, bold);
}

void drawLitCaption(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                    const QColor &color, int flags, bool bold)
{
    QColor halo = color;
    halo.setAlpha(60);
    // Four faint copies, each 0.6 off to one side, build the glow. They overlap near the letters
    // and so look stronger there.
    for (const QPointF offset : {QPointF(-0.6, 0), QPointF(0.6, 0), QPointF(0, -0.6), QPointF(0, 0.6)})
        drawCaption(painter, box.translated(offset), text, pixelSize, halo, flags, bold);
    drawCaption(painter, box, text, pixelSize, color, flags, bold);
}

QPainterPath captionPath(const QString &text, qreal pixelSize, bool bold, const QPointF &baseline)
{
    QPainterPath path;
    if (!style().shown)
        return path;
    path.addText(baseline + style().offset, captionFont(pixelSize, bold), worded(text));
    return path;
}

}  // namespace korvel::forge
