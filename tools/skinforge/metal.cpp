/*
 * Paints the surfaces and fittings of a skin with Qt gradients, clips and thin pens, in colours
 * taken from a Palette. Buttons and wells are built in layers: a gradient face, then shading
 * clipped to that face, then the rim with the clip off, so the order of steps inside them matters.
 * Each drawing function puts the painter back as it found it and keeps no data between calls, so
 * one can build on another, as the groove does on the well. Blending and noise are plain
 * calculations that serve the drawing code.
 */
#include "tools/skinforge/metal.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace korvel::forge {

// Each channel moves in a straight line from a to b, alpha included. A red of 200 mixed with black
// at 0.78, as for an unlit level segment, gives 200 - 200 * 0.78 = 44. t is not clamped here, so
// it has to stay within 0..1.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

qreal noise(quint32 a, quint32 b)
{
    // Unsigned overflow wraps by definition, so the multiplications give the same bits on every
    // machine. Changing a constant here changes the grain of all brushed metal.
    quint32 h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // The low 24 bits become the fraction, and both ends, 0 and 1, can come out.
    return (h & 0xffffff) / double(0xffffff);
}

static qreal deviceScale(const QPainter &painter)
{
    // The horizontal scale stands for both axes, which holds while the painter scales evenly and
    // is not rotated. A 2x painter gives 2.
    return painter.transform().m11();
}

void fillBrushedMetal(QPainter &painter, const QPainterPath &shape, const Palette &palette, quint32 seed)
{
    const QRectF bounds = shape.boundingRect();
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0.0, palette.bodyLight);
    gradient.setColorAt(0.45, palette.bodyMid);
    gradient.setColorAt(1.0, palette.bodyDark);
    painter.fillPath(shape, gradient);

    // Grain: one line per device row, lighter or darker by a stable random amount, and a few
    // longer bright scratches that give the brushed look.
    const qreal step = 1.0 / deviceScale(painter);
    // Rows are counted from the top of the shape, not of the picture, so a shape keeps its grain
    // when it is moved. At 2x the step is 0.5, and a shape 20 high gets 40 rows.
    int row = 0;
    // Switched off only after the gradient fill, so that fill still uses the caller's setting.
    // With smoothing on, a strip that starts between two device rows would blur into both.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (qreal y = bounds.top(); y < bounds.bottom(); y += step, ++row) {
        const qreal n = noise(seed, static_cast<quint32>(row));
        // For n = 0.9 this is white at alpha int(10.4) = 10, for n = 0.1 black at alpha int(13.6)
        // = 13. The strongest values are 13 and 17, so the grain stays faint over the gradient.
        const QColor grain = n > 0.5 ? QColor(255, 255, 255, int((n - 0.5) * 26)) : QColor(0, 0, 0, int((0.5 - n) * 34));
        painter.fillRect(QRectF(bounds.left(), y, bounds.width(), step), grain);
        // The seed offsets give the choice of row, the start and the length of a scratch their own
        // values, separate from the grain of the same row.
        const qreal s = noise(seed + 17, static_cast<quint32>(row));
        if (s > 0.82) {
            const qreal x0 = bounds.left() + noise(seed + 3, static_cast<quint32>(row)) * bounds.width();
            // A scratch covers 15 to 65 percent of the width. One that starts far to the right
            // runs past the shape, and the clip cuts it off there.
            const qreal len = bounds.width() * (0.15 + 0.5 * noise(seed + 5, static_cast<quint32>(row)));
            painter.fillRect(QRectF(x0, y, len, step), QColor(255, 255, 255, 10));
        }
    }
    painter.restore();
}

// Both edge lines are the whole outline, shifted by one pixel under a clip. Shifted down, the
// light line stays visible inside the upper edges and falls outside the clip at the lower ones;
// the dark line does the reverse. A strength of up to 1.6 keeps both alphas below 1.
void drawBevel(QPainter &painter, const QPainterPath &shape, const Palette &palette, qreal strength)
{
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    QColor light = palette.highlight;
    light.setAlphaF(0.55 * strength);
    QColor dark = palette.shadow;
    dark.setAlphaF(0.6 * strength);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(light, 1.0));
    painter.drawPath(shape.translated(0, 1.0));
    painter.setPen(QPen(dark, 1.2));
    painter.drawPath(shape.translated(0, -1.0));
    painter.restore();
    // The rim starts from a fresh state without the shape clip, which would hide the outer half of
    // the pen.
    painter.save();
    painter.setPen(QPen(palette.rim, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

void drawRaisedButton(QPainter &painter, const QRectF &box, qreal radius, const Palette &palette, bool pressed)
{
    painter.save();
    // The half pixel inset centres the rim pen on a pixel row: for a box from 0 to 20 the face
    // starts at 0.5 and the rim covers 0 to 1 exactly, without spilling out of the box.
    const QRectF face = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    if (pressed) {
        gradient.setColorAt(0.0, palette.pressedTop);
        gradient.setColorAt(1.0, palette.pressedBottom);
    } else {
        gradient.setColorAt(0.0, palette.buttonTop);
        // At the middle the blend is already 55 percent of the way to the bottom colour, a little
        // further than an even gradient.
        gradient.setColorAt(0.5, mix(palette.buttonTop, palette.buttonBottom, 0.55));
        gradient.setColorAt(1.0, palette.buttonBottom);
    }
    painter.setPen(Qt::NoPen);
    painter.fillPath(path, gradient);

    painter.setClipPath(path, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    if (pressed) {
        // Pushed in: shadow inside the upper edge, and the face glows faintly.
        painter.setPen(QPen(QColor(0, 0, 0, 200), 1.6));
        painter.drawPath(path.translated(0, 1.0));
        QColor glow = palette.lit;
        glow.setAlpha(40);
        // The radius follows the longer side. A face 99 wide gets 59.4, more than the 49.5 to its
        // ends, so the glow has not quite faded out there.
        QRadialGradient halo(face.center(), std::max(face.width(), face.height()) * 0.6);
        halo.setColorAt(0.0, glow);
        halo.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.fillPath(path, halo);
    } else {
        QColor light = palette.highlight;
        light.setAlpha(150);
        painter.setPen(QPen(light, 1.0));
        painter.drawPath(path.translated(0, 1.0));
        // A soft sheen on the upper half.
        QLinearGradient sheen(face.topLeft(), QPointF(face.left(), face.center().y()));
        sheen.setColorAt(0.0, QColor(255, 255, 255, 40));
        sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
        // A plain rectangle is enough, because the clip rounds its upper corners.
        painter.fillRect(QRectF(face.topLeft(), QSizeF(face.width(), face.height() / 2)), sheen);
    }
    // With the clip on, only the inner half of the rim would show. restore() brings back the clip
    // the caller had.
    painter.setClipping(false);
    painter.setPen(QPen(pressed ? mix(palette.rim, palette.lit, 0.35) : palette.rim, 1.0));
    painter.drawPath(path);
    painter.restore();
}

void drawRoundButton(QPainter &painter, const QRectF &box, const Palette &palette, bool pressed)
{
    painter.save();
    const QRectF face = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addEllipse(face);
    // The centre of the gradient lies 30 percent down the face, so a raised button looks lit from
    // above. On a face 40 high that is 12 pixels from the top.
    QRadialGradient gradient(QPointF(face.center().x(), face.top() + face.height() * 0.3), face.width() * 0.75);
    if (pressed) {
        // The two pressed colours trade places compared with the square button: the bottom colour
        // sits in the middle and the top colour at the edge.
        gradient.setColorAt(0.0, palette.pressedBottom);
        gradient.setColorAt(1.0, palette.pressedTop);
    } else {
        gradient.setColorAt(0.0, mix(palette.buttonTop, palette.highlight, 0.15));
        gradient.setColorAt(0.7, mix(palette.buttonTop, palette.buttonBottom, 0.6));
        gradient.setColorAt(1.0, palette.buttonBottom);
    }
    painter.setPen(Qt::NoPen);
    painter.fillPath(path, gradient);
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    if (pressed) {
        painter.setPen(QPen(QColor(0, 0, 0, 200), 2.0));
        painter.drawPath(path.translated(0, 1.2));
        QColor glow = palette.lit;
        glow.setAlpha(50);
        QRadialGradient halo(face.center(), face.width() * 0.55);
        halo.setColorAt(0.0, glow);
        halo.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.fillPath(path, halo);
    } else {
        QColor light = palette.highlight;
        light.setAlpha(170);
        painter.setPen(QPen(light, 1.0));
        painter.drawPath(path.translated(0, 1.0));
    }
    painter.setClipping(false);
    painter.setPen(QPen(pressed ? mix(palette.rim, palette.lit, 0.35) : palette.rim, 1.0));
    painter.drawPath(path);
    painter.restore();
}

void drawWell(QPainter &painter, const QRectF &box, qreal radius, const Palette &palette)
{
    painter.save();
    QPainterPath path;
    path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0.0, mix(palette.bodyDark, QColor(0, 0, 0), 0.55));
    gradient.setColorAt(1.0, mix(palette.bodyDark, palette.bodyMid, 0.4));
    painter.fillPath(path, gradient);
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 180), 1.4));
    painter.drawPath(path.translated(0, 1.0));
    painter.setClipping(false);
    // The lower lip catches the light.
    QColor light = palette.highlight;
    light.setAlpha(70);
    painter.setPen(QPen(light, 1.0));
    QPainterPath lip;
    // The lip ends half a pixel below the outline. For a box that ends at 20 it covers 19.5 to
    // 20.5 and the outline 19 to 20, so a thin light line shows just outside the box.
    lip.addRoundedRect(box.adjusted(0.5, 1.0, -0.5, 0.0), radius, radius);
    painter.save();
    // Only the lower half of the lip may show. The clip reaches past the bottom of the box, so it
    // does not cut the line there.
    painter.setClipRect(QRectF(box.left(), box.center().y(), box.width(), box.height()));
    painter.drawPath(lip);
    painter.restore();
    painter.setPen(QPen(QColor(0, 0, 0, 220), 1.0));
    painter.drawPath(path);
    painter.restore();
}

void drawGlass(QPainter &painter, const QRectF &box, qreal radius, const Palette &palette)
{
    painter.save();
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0.0, palette.glassTop);
    gradient.setColorAt(1.0, palette.glassBottom);
    painter.fillPath(path, gradient);
    painter.setClipPath(path, Qt::IntersectClip);
    QLinearGradient reflection(box.topLeft(), QPointF(box.left(), box.top() + box.height() * 0.5));
    reflection.setColorAt(0.0, QColor(255, 255, 255, 22));
    reflection.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.5), reflection);
    painter.setPen(QPen(QColor(0, 0, 0, 230), 1.4));
    painter.setBrush(Qt::NoBrush);
    // The clip stays on to the end, so unlike a button or a well the glass gets no rim and paints
    // nothing outside its box.
    painter.drawPath(path.translated(0, 0.8));
    painter.restore();
}

void drawGroove(QPainter &painter, const QRectF &box, const Palette &palette)
{
    // Half the shorter side gives fully round ends.
    const qreal radius = std::min(box.height(), box.width()) / 2;
    drawWell(painter, box, radius, palette);
    painter.save();
    QColor line = palette.accent;
    line.setAlpha(60);
    painter.setPen(QPen(line, 1.0));
    // Sits on the middle of a pixel row, so the 1 pixel line stays sharp at 1x: a centre at 5.0
    // gives 5.5, one at 4.5 stays 4.5.
    const qreal y = std::floor(box.center().y()) + 0.5;
    painter.drawLine(QPointF(box.left() + radius, y), QPointF(box.right() - radius, y));
    painter.restore();
}

void drawScrew(QPainter &painter, const QPointF &centre, qreal radius, const Palette &palette)
{
    painter.save();
    // The light comes from the upper left. The far rim is about 1.57 radii from the shifted
    // centre, so a reach of 1.6 gets nearly to the dark colour there.
    QRadialGradient gradient(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    gradient.setColorAt(0.0, palette.highlight);
    gradient.setColorAt(1.0, palette.bodyDark);
    painter.setPen(QPen(palette.rim, 0.8));
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(0, 0, 0, 170), radius * 0.35));
    painter.drawLine(centre + QPointF(-radius * 0.6, radius * 0.6), centre + QPointF(radius * 0.6, -radius * 0.6));
    painter.restore();
}

void drawLevelSegment(QPainter &painter, const QRectF &box, const QColor &color, bool lit)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    if (lit) {
        QColor halo = color;
        halo.setAlpha(70);
        // The halo goes under the segment and shows only as a 0.4 pixel frame. Segments that stand
        // closer than 0.8 apart would overlap each other's halo.
        painter.fillRect(box.adjusted(-0.4, -0.4, 0.4, 0.4), halo);
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0.0, color.lighter(135));
        gradient.setColorAt(1.0, color);
        painter.fillRect(box, gradient);
    } else {
        painter.fillRect(box, mix(color, QColor(0, 0, 0), 0.78));
    }
    painter.restore();
}

}  // namespace korvel::forge
