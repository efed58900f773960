#include "tools/skinforge/captions.h"

#include <QFontDatabase>
#include <QPainterPath>

namespace korvel::forge {

static QString &family()
{
    static QString name;
    return name;
}

bool loadCaptionFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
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

void drawCaption(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                 const QColor &color, int flags, bool bold)
{
    painter.save();
    painter.setFont(captionFont(pixelSize, bold));
    painter.setPen(color);
    painter.drawText(box, flags, text);
    painter.restore();
}

void drawEngraved(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                  const QColor &color, int flags, bool bold)
{
    drawCaption(painter, box.translated(0, 0.7), text, pixelSize, QColor(0, 0, 0, 170), flags, bold);
    drawCaption(painter, box, text, pixelSize, color, flags, bold);
}

void drawLitCaption(QPainter &painter, const QRectF &box, const QString &text, qreal pixelSize,
                    const QColor &color, int flags, bool bold)
{
    QColor halo = color;
    halo.setAlpha(60);
    for (const QPointF offset : {QPointF(-0.6, 0), QPointF(0.6, 0), QPointF(0, -0.6), QPointF(0, 0.6)})
        drawCaption(painter, box.translated(offset), text, pixelSize, halo, flags, bold);
    drawCaption(painter, box, text, pixelSize, color, flags, bold);
}

QPainterPath captionPath(const QString &text, qreal pixelSize, bool bold, const QPointF &baseline)
{
    QPainterPath path;
    path.addText(baseline, captionFont(pixelSize, bold), text);
    return path;
}

}  // namespace korvel::forge
