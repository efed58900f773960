/*
 * Draws a badge and its mask for each row of the two tile tables. forgeTiles hands every row to
 * forgeTile, which builds the mask from outline() and registers picture and mask under one name;
 * paintTile uses the same outline, so the two agree in shape.
 */
#include "tools/skinforge/tiles_art.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include "dvd/tables/dvd_tile_table.h"
#include "player/tables/player_tile_table.h"
#include "tools/skinforge/captions.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/metal.h"
#include "tools/skinforge/shape_mask.h"

namespace korvel::forge {

namespace {

struct Status {
    Glyph glyph;
    QColor colour;
};

// Each status has its own colour so a glance tells play from stop.
Status statusOf(const QString &name)
{
    // Both programs share one set of looks, so "dvd_play" is reduced to "play" before the
    // comparison. A name that matches nothing falls through to the eject look.
    const QString base = name.startsWith(QLatin1String("dvd_")) ? name.mid(4) : name;
    if (base == QLatin1String("play"))
        return {Glyph::Play, QColor(0x3c, 0xd6, 0x8c)};
    if (base == QLatin1String("pause"))
        return {Glyph::Pause, QColor(0xf2, 0xb2, 0x3a)};
    if (base == QLatin1String("stop"))
        return {Glyph::Stop, QColor(0xf0, 0x5a, 0x4a)};
    if (base == QLatin1String("rewind"))
        return {Glyph::Rewind, QColor(0x4a, 0xa8, 0xf8)};
    if (base == QLatin1String("fastforward"))
        return {Glyph::FastForward, QColor(0x4a, 0xa8, 0xf8)};
    if (base == QLatin1String("previous"))
        return {Glyph::Previous, QColor(0x36, 0xc8, 0xe0)};
    if (base == QLatin1String("next"))
        return {Glyph::Next, QColor(0x36, 0xc8, 0xe0)};
    return {Glyph::Eject, QColor(0xb0, 0x84, 0xf4)};
}

qreal cornerRadius(QSize size)
{
    // Stays below half the height so that low tiles keep a short straight side: a height of 20
    // gives 9, and from 24 upwards the limit of 11 applies.
    return std::min(size.height() / 2.0 - 1, 11.0);
}

QPainterPath outline(QSize size)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), cornerRadius(size), cornerRadius(size));
    return path;
}

void paintTile(QPainter &p, QSize size, const QImage &mask, const QString &name, const QString &caption)
{
    const Palette pal = darkSteel();
    const Status status = statusOf(name);
    // Goes first, so the soft edge of the metal blends with the rim colour and not with the key
    // colour.
    fillMaskArea(p, mask, pal.rim);
    const QPainterPath shape = outline(size);
    fillBrushedMetal(p, shape, pal, 7);
    p.save();
    p.setClipPath(shape);
    // A wash of the status colour along the top.
    QLinearGradient wash(QPointF(0, 0), QPointF(0, size.height()));
    QColor top = status.colour;
    top.setAlpha(70);
    wash.setColorAt(0.0, top);
    wash.setColorAt(0.6, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(QPointF(0, 0), size), wash);
    p.restore();
    drawBevel(p, shape, pal);
    p.save();
    QColor ring = status.colour;
    ring.setAlpha(150);
    p.setPen(QPen(ring, 1.0));
    p.setBrush(Qt::NoBrush);
    // The ring lies 1.5 pixels inside the edge, and its radius shrinks by as much to keep the
    // curves parallel.
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), cornerRadius(size) - 1.5, cornerRadius(size) - 1.5);
    p.restore();

    // The icon in a glowing disc at the left.
    const qreal d = size.height() - 12;
    const QPointF c(6 + d / 2, size.height() / 2.0);
    QRadialGradient disc(c - QPointF(d * 0.15, d * 0.2), d * 0.7);
    disc.setColorAt(0.0, status.colour.lighter(135));
    disc.setColorAt(1.0, status.colour.darker(170));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.setBrush(disc);
    p.drawEllipse(c, d / 2, d / 2);
    const qreal g = d * 0.56;
    // The play triangle is moved right by 6 percent of its size to look centred in the disc.
    drawGlyph(p, status.glyph, QRectF(c.x() - g / 2 + (status.glyph == Glyph::Play ? g * 0.06 : 0), c.y() - g / 2, g, g),
              QColor(0xff, 0xff, 0xff));

    // The caption takes what is left between the disc and the right edge, with gaps of 3 and 5
    // pixels. Its size grows with the height up to 15: a tile 32 high gets 13.44.
    const QRectF text(c.x() + d / 2 + 3, 0, size.width() - (c.x() + d / 2 + 3) - 5, size.height());
    const qreal px = std::min<qreal>(15, size.height() * 0.42);
    drawEngraved(p, text, caption, px, QColor(0xf2, 0xf5, 0xf8), Qt::AlignCenter, true);
}

void forgeTile(ForgeOutput &out, const tile_table::TileRow &row)
{
    const QSize size(row.maskWidthPx, row.maskHeightPx);
    const QImage mask = maskFromOutline(size, outline(size));
    const QString name = QString::fromLatin1(row.name);
    const QString caption = QString::fromUtf8(row.caption);
    out.picture(QStringLiteral("tiles/") + name + QStringLiteral(".png"), size,
                [&](QPainter &p) { paintTile(p, size, mask, name, caption); }, KeyColour);
    out.mask(QStringLiteral("tiles/") + name + QStringLiteral("_mask.bmp"), mask);
}

}  // namespace

void forgeTiles(ForgeOutput &out)
{
    for (const auto &row : tile_table::PlayerTiles)
        forgeTile(out, row);
    for (const auto &row : tile_table::DvdTiles)
        forgeTile(out, row);
}

}  // namespace korvel::forge
