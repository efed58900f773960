/*
 * Builds each glyph as a path inside a unit square with y pointing down, then scales it into a box
 * and paints it. Small helpers make polygons, rings, strokes and arcs; glyphPath(glyph) joins or
 * cuts them with united() and subtracted(), and its overload with a box maps the result to pixels.
 * Lines are turned into outlines right away, so their thickness scales with the glyph and
 * drawGlyph() can simply fill them. Nothing is cached: each call builds the path anew.
 */
#include "tools/skinforge/glyphs.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>

namespace korvel::forge {

namespace {

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Closing matters for the halo in drawGlyph(), which strokes the path: an open triangle would
    // get no glow along its last side.
    path.closeSubpath();
    return path;
}

QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal radius = 0)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        path.addRect(QRectF(x, y, w, h));
    return path;
}

// Round shapes as fine polygons: boolean operations on curved paths come out faceted.
QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPolygonF points;
    // 96 corners put one every 3.75 degrees; at a radius of 0.42 the flat sides stray from the
    // true circle by about 0.0002 of the box.
    constexpr int Steps = 96;
    for (int i = 0; i < Steps; ++i) {
        const qreal a = 2 * M_PI * i / Steps;
        points << QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath circle(qreal cx, qreal cy, qreal r)
{
    return ellipse(cx, cy, r, r);
}

// The radius is that of the band's middle: r 0.26 and width 0.1 give an outer edge at 0.31 and an
// inner one at 0.21. Half the width must stay below r to keep the inner radius positive.
QPainterPath ring(qreal cx, qreal cy, qreal r, qreal width)
{
    return circle(cx, cy, r + width / 2).subtracted(circle(cx, cy, r - width / 2));
}

QPainterPath stroked(const QPainterPath &line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // A stroke's outline can cross itself at bends; simplified() merges it into a plain area that
    // later boolean operations and the fill treat as solid.
    return stroker.createStroke(line).simplified();
}

QPainterPath line(std::initializer_list<QPointF> points, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    return stroked(path, width, cap);
}

// An open arc of a circle (angles in degrees, counter-clockwise from 3 o'clock) as a stroke,
// built from short lines so later boolean operations keep it round.
QPainterPath arc(qreal cx, qreal cy, qreal r, qreal start, qreal sweep, qreal width)
{
    QPainterPath path;
    // One short line for every 3 degrees, but at least 8: a sweep of 285 takes 95, a sweep of 12
    // takes 8.
    const int steps = std::max(8, static_cast<int>(std::abs(sweep) / 3));
    for (int i = 0; i <= steps; ++i) {
        const qreal a = (start + sweep * i / steps) * M_PI / 180.0;
        // The minus for y makes angles run counter-clockwise on a screen whose y grows downward.
        // arrowHead() uses plus, so its angles run clockwise; convert when combining the two.
        const QPointF p(cx + r * std::cos(a), cy - r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    // Flat caps end the band exactly at the given angles; round ones would eat into the gaps left
    // for arrow heads and bars.
    return stroked(path, width, Qt::FlatCap);
}

// An arrow head at `tip` pointing along `angle` (degrees, screen coordinates, 0 = right).
QPainterPath arrowHead(QPointF tip, qreal angle, qreal length, qreal halfWidth)
{
    const qreal a = angle * M_PI / 180.0;
    const QPointF dir(std::cos(a), std::sin(a));
    const QPointF normal(-dir.y(), dir.x());
    // For the tip (0.96, 0.5), angle 0, length 0.2 and half width 0.14, the base lies at x 0.76
    // and its corners at y 0.64 and 0.36.
    const QPointF base = tip - dir * length;
    return polygon({tip, base + normal * halfWidth, base - normal * halfWidth});
}

QPainterPath speaker()
{
    // The box reaches 0.02 into the cone, so the union leaves no seam between them.
    return rect(0.1, 0.38, 0.16, 0.24).united(polygon({{0.24, 0.38}, {0.5, 0.16}, {0.5, 0.84}, {0.24, 0.62}}));
}

// A ring turning anticlockwise, open at the upper right, its head at the lower end of the gap.
QPainterPath circularArrow()
{
    // The ring ends at 75 + 285 = 360 degrees, the point (0.83, 0.5), where anticlockwise travel
    // goes straight up. The head's angle is therefore -90; its tip lies 0.16 further on at y 0.34
    // and its base at 0.6, so it covers the flat end of the ring.
    const qreal r = 0.33, start = 75, sweep = 285;
    QPainterPath path = arc(0.5, 0.5, r, start, sweep, 0.1);
    const qreal end = (start + sweep) * M_PI / 180.0;
    const QPointF at(0.5 + r * std::cos(end), 0.5 - r * std::sin(end));
    const QPointF dir(-std::sin(end), -std::cos(end));  // direction of travel on screen
    const qreal angle = std::atan2(dir.y(), dir.x()) * 180.0 / M_PI;
    return path.united(arrowHead(at + dir * 0.16, angle, 0.26, 0.16));
}

QPainterPath grid(int cells)
{
    QPainterPath path;
    const qreal gap = cells == 2 ? 0.08 : 0.05;
    // Cells and gaps together fill 0.1 to 0.9: two cells are 0.36 wide with a gap of 0.08, four
    // are 0.1625 wide with gaps of 0.05.
    const qreal size = (0.8 - gap * (cells - 1)) / cells;
    for (int r = 0; r < cells; ++r) {
        for (int c = 0; c < cells; ++c)
            path.addRect(QRectF(0.1 + c * (size + gap), 0.1 + r * (size + gap), size, size));
    }
    return path;
}

QPainterPath gear()
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(0.5, 0.5);
        t.rotate(i * 45.0);
        // Each tooth spans 0.24 to 0.44 from the centre and the disc reaches 0.3, so the teeth are
        // rooted in it by 0.06 and stand out by 0.14.
        teeth.addPath(t.map(rect(-0.07, -0.44, 0.14, 0.2)));
    }
    return teeth.united(circle(0.5, 0.5, 0.3)).subtracted(circle(0.5, 0.5, 0.12));
}

QPainterPath wrench()
{
    QPainterPath head = circle(0.3, 0.3, 0.2).subtracted(rect(0.22, 0.0, 0.16, 0.32));
    QTransform t;
    // Turns the head about its own centre, (0.3, 0.3); the translation written last is applied
    // first. The slot was cut from the top, and -45 degrees swings it to the upper left, opposite
    // the handle.
    t.translate(0.3, 0.3);
    t.rotate(-45);
    t.translate(-0.3, -0.3);
    head = t.map(head);
    QPainterPath handle = line({{0.38, 0.38}, {0.84, 0.84}}, 0.16);
    return head.united(handle);
}

QPainterPath magnifier(bool plus)
{
    QPainterPath path = ring(0.42, 0.42, 0.26, 0.1);
    path = path.united(line({{0.62, 0.62}, {0.86, 0.86}}, 0.15));
    path = path.united(rect(0.29, 0.385, 0.26, 0.07));
    if (plus)
        path = path.united(rect(0.385, 0.29, 0.07, 0.26));
    return path;
}

}  // namespace

QPainterPath glyphPath(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Play:
        return polygon({{0.26, 0.14}, {0.86, 0.5}, {0.26, 0.86}});
    case Glyph::Pause:
        return rect(0.22, 0.18, 0.19, 0.64).united(rect(0.59, 0.18, 0.19, 0.64));
    case Glyph::Stop:
        return rect(0.2, 0.2, 0.6, 0.6, 0.05);
    case Glyph::Rewind:
        return polygon({{0.5, 0.22}, {0.5, 0.78}, {0.08, 0.5}}).united(polygon({{0.92, 0.22}, {0.92, 0.78}, {0.5, 0.5}}));
    case Glyph::FastForward:
        return polygon({{0.5, 0.22}, {0.5, 0.78}, {0.92, 0.5}}).united(polygon({{0.08, 0.22}, {0.08, 0.78}, {0.5, 0.5}}));
    case Glyph::Previous:
        return rect(0.16, 0.2, 0.13, 0.6).united(polygon({{0.84, 0.2}, {0.84, 0.8}, {0.3, 0.5}}));
    case Glyph::Next:
        return rect(0.71, 0.2, 0.13, 0.6).united(polygon({{0.16, 0.2}, {0.16, 0.8}, {0.7, 0.5}}));
    case Glyph::Eject:
        return polygon({{0.5, 0.14}, {0.88, 0.56}, {0.12, 0.56}}).united(rect(0.12, 0.66, 0.76, 0.16));
    case Glyph::SkipStart:
        return rect(0.08, 0.24, 0.1, 0.52)
            .united(polygon({{0.53, 0.24}, {0.53, 0.76}, {0.19, 0.5}}))
            .united(polygon({{0.9, 0.24}, {0.9, 0.76}, {0.56, 0.5}}));
    case Glyph::SkipEnd:
        return rect(0.82, 0.24, 0.1, 0.52)
            .united(polygon({{0.47, 0.24}, {0.47, 0.76}, {0.81, 0.5}}))
            .united(polygon({{0.1, 0.24}, {0.1, 0.76}, {0.44, 0.5}}));
    case Glyph::FullScreen: {
        const qreal w = 0.11;
        QPainterPath path = line({{0.14, 0.38}, {0.14, 0.14}, {0.38, 0.14}}, w, Qt::SquareCap);
        path = path.united(line({{0.62, 0.14}, {0.86, 0.14}, {0.86, 0.38}}, w, Qt::SquareCap));
        path = path.united(line({{0.86, 0.62}, {0.86, 0.86}, {0.62, 0.86}}, w, Qt::SquareCap));
        return path.united(line({{0.38, 0.86}, {0.14, 0.86}, {0.14, 0.62}}, w, Qt::SquareCap));
    }
    case Glyph::Loop: {
        // The arcs run from 20 to 160 and from 200 to 340 degrees. Each head's base sits near the
        // end of its arc, the first at about (0.23, 0.40), and the second half is the first turned
        // by 180 degrees.
        QPainterPath path = arc(0.5, 0.5, 0.3, 20, 140, 0.1).united(arc(0.5, 0.5, 0.3, 200, 140, 0.1));
        path = path.united(arrowHead({0.2, 0.6}, 100, 0.2, 0.13));
        return path.united(arrowHead({0.8, 0.4}, -80, 0.2, 0.13));
    }
    case Glyph::Back: {
        QPainterPath curve;
        curve.moveTo(0.8, 0.84);
        curve.lineTo(0.8, 0.56);
        curve.quadTo(0.8, 0.32, 0.56, 0.32);
        curve.lineTo(0.32, 0.32);
        // The stroke ends at x 0.32 and the head's base lies at 0.08 + 0.27 = 0.35, so the two
        // overlap by 0.03.
        return stroked(curve, 0.12, Qt::FlatCap).united(arrowHead({0.08, 0.32}, 180, 0.27, 0.19));
    }
    case Glyph::Bookmark:
        return polygon({{0.28, 0.1}, {0.72, 0.1}, {0.72, 0.9}, {0.5, 0.68}, {0.28, 0.9}});
    case Glyph::Playlist: {
        QPainterPath path;
        for (int i = 0; i < 3; ++i) {
            path.addRect(QRectF(0.1, 0.2 + i * 0.25, 0.12, 0.11));
            path.addRect(QRectF(0.3, 0.2 + i * 0.25, 0.6, 0.11));
        }
        return path;
    }
    case Glyph::Settings:
        return gear();
    case Glyph::Home:
        return polygon({{0.5, 0.1}, {0.92, 0.5}, {0.8, 0.5}, {0.8, 0.88}, {0.58, 0.88}, {0.58, 0.64},
                        {0.42, 0.64}, {0.42, 0.88}, {0.2, 0.88}, {0.2, 0.5}, {0.08, 0.5}});
    case Glyph::Camera: {
        QPainterPath body = rect(0.08, 0.3, 0.84, 0.52, 0.08).united(rect(0.34, 0.18, 0.32, 0.16, 0.04));
        // The wide circle opens the lens and the small one goes back into the opening; the other
        // way round, the cut would remove both.
        return body.subtracted(circle(0.5, 0.56, 0.17)).united(circle(0.5, 0.56, 0.09));
    }
    case Glyph::Minimize:
        return rect(0.2, 0.66, 0.6, 0.14);
    case Glyph::Maximize:
        return rect(0.18, 0.18, 0.64, 0.64).subtracted(rect(0.27, 0.35, 0.46, 0.38));
    case Glyph::Close:
        return line({{0.24, 0.24}, {0.76, 0.76}}, 0.15).united(line({{0.76, 0.24}, {0.24, 0.76}}, 0.15));
    case Glyph::VolumeUp:
        return speaker().united(rect(0.6, 0.45, 0.32, 0.1)).united(rect(0.71, 0.34, 0.1, 0.32));
    case Glyph::VolumeDown:
        return speaker().united(rect(0.6, 0.45, 0.32, 0.1));
    case Glyph::Speaker:
        return speaker().united(arc(0.5, 0.5, 0.18, -45, 90, 0.08)).united(arc(0.5, 0.5, 0.32, -45, 90, 0.08));
    case Glyph::Save: {
        QPainterPath body = polygon({{0.14, 0.14}, {0.74, 0.14}, {0.86, 0.26}, {0.86, 0.86}, {0.14, 0.86}});
        body = body.subtracted(rect(0.3, 0.14, 0.36, 0.22)).united(rect(0.52, 0.18, 0.1, 0.14));
        return body.subtracted(rect(0.26, 0.54, 0.48, 0.26));
    }
    case Glyph::Scissors: {
        QPainterPath path = ring(0.3, 0.74, 0.12, 0.08).united(ring(0.7, 0.74, 0.12, 0.08));
        path = path.united(line({{0.38, 0.64}, {0.72, 0.1}}, 0.09));
        return path.united(line({{0.62, 0.64}, {0.28, 0.1}}, 0.09));
    }
    case Glyph::Exit:
        // The arc runs from 125 to 415 degrees, which is 55, and so leaves a 70-degree gap centred
        // on the top for the bar.
        return arc(0.5, 0.54, 0.3, 125, 290, 0.11).united(rect(0.445, 0.1, 0.11, 0.42, 0.05));
    case Glyph::Restart:
        return circularArrow().united(polygon({{0.43, 0.38}, {0.63, 0.5}, {0.43, 0.62}}));
    case Glyph::Angle:
        return rect(0.06, 0.32, 0.56, 0.38, 0.06).united(polygon({{0.64, 0.46}, {0.94, 0.28}, {0.94, 0.74}, {0.64, 0.56}}));
    case Glyph::Audio: {
        QPainterPath head = ellipse(0.34, 0.74, 0.15, 0.11);
        return head.united(rect(0.43, 0.16, 0.08, 0.58)).united(polygon({{0.43, 0.14}, {0.8, 0.26}, {0.8, 0.4}, {0.43, 0.28}}));
    }
    case Glyph::Subtitle: {
        QPainterPath box = rect(0.06, 0.2, 0.88, 0.6, 0.1);
        // The lines of text are holes, so whatever lies under the glyph shows through them.
        return box.subtracted(rect(0.18, 0.38, 0.4, 0.09)).subtracted(rect(0.18, 0.55, 0.64, 0.09))
            .subtracted(rect(0.64, 0.38, 0.18, 0.09));
    }
    case Glyph::ArrowLeft:
        return polygon({{0.2, 0.5}, {0.72, 0.16}, {0.72, 0.84}});
    case Glyph::ArrowRight:
        return polygon({{0.8, 0.5}, {0.28, 0.16}, {0.28, 0.84}});
    case Glyph::ArrowUp:
        return polygon({{0.5, 0.2}, {0.84, 0.72}, {0.16, 0.72}});
    case Glyph::ArrowDown:
        return polygon({{0.5, 0.8}, {0.84, 0.28}, {0.16, 0.28}});
    case Glyph::Activate:
        return ring(0.5, 0.5, 0.33, 0.1).united(circle(0.5, 0.5, 0.15));
    case Glyph::ZoomIn:
        return magnifier(true);
    case Glyph::ZoomOut:
        return magnifier(false);
    case Glyph::MoveCross: {
        QPainterPath path = rect(0.46, 0.2, 0.08, 0.6).united(rect(0.2, 0.46, 0.6, 0.08));
        path = path.united(arrowHead({0.5, 0.04}, -90, 0.2, 0.14)).united(arrowHead({0.5, 0.96}, 90, 0.2, 0.14));
        return path.united(arrowHead({0.04, 0.5}, 180, 0.2, 0.14)).united(arrowHead({0.96, 0.5}, 0, 0.2, 0.14));
    }
    case Glyph::Wrench:
        return wrench();
    case Glyph::Window:
        return rect(0.1, 0.16, 0.8, 0.68, 0.04).subtracted(rect(0.18, 0.36, 0.64, 0.4));
    case Glyph::ChevronLeft:
        return line({{0.62, 0.2}, {0.32, 0.5}, {0.62, 0.8}}, 0.14);
    case Glyph::ChevronRight:
        return line({{0.38, 0.2}, {0.68, 0.5}, {0.38, 0.8}}, 0.14);
    case Glyph::ChevronUp:
        return line({{0.2, 0.62}, {0.5, 0.32}, {0.8, 0.62}}, 0.14);
    case Glyph::ChevronDown:
        return line({{0.2, 0.38}, {0.5, 0.68}, {0.8, 0.38}}, 0.14);
    case Glyph::FourScreens:
        return grid(2);
    case Glyph::SixteenScreens:
        return grid(4);
    case Glyph::Globe: {
        QPainterPath path = ring(0.5, 0.5, 0.36, 0.08);
        path = path.united(ellipse(0.5, 0.5, 0.185, 0.36).subtracted(ellipse(0.5, 0.5, 0.115, 0.29)));
        path = path.united(rect(0.14, 0.465, 0.72, 0.07));
        return path.united(rect(0.465, 0.14, 0.07, 0.72));
    }
    case Glyph::Disc:
        return circle(0.5, 0.5, 0.42).subtracted(circle(0.5, 0.5, 0.09));
    }
    // Reached only by a value without a case of its own; the empty path then paints nothing.
    return {};
}

QPainterPath glyphPath(Glyph glyph, const QRectF &box)
{
    // Keeps the glyph square and centred: a box of 20 by 10 at the origin gives side 10, and the
    // unit square lands on x 5 to 15.
    const qreal side = std::min(box.width(), box.height());
    QTransform t;
    t.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    t.scale(side, side);
    return t.map(glyphPath(glyph));
}

void drawGlyph(QPainter &painter, Glyph glyph, const QRectF &box, const QColor &color, bool glow)
{
    const QPainterPath path = glyphPath(glyph, box);
    painter.save();
    painter.setPen(Qt::NoPen);
    if (glow) {
        // A soft halo: a few widening translucent strokes under the glyph.
        for (int i = 3; i >= 1; --i) {
            QColor halo = color;
            // The three strokes are 3.3, 2.2 and 1.1 wide and overlap near the edge, so the halo
            // is strongest there and fades outward, reaching 1.65 beyond the glyph. setAlpha()
            // replaces whatever alpha the caller's colour had.
            halo.setAlpha(28);
            painter.setPen(QPen(halo, i * 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
        painter.setPen(Qt::NoPen);
    } else {
        // Without glow the glyph gets a dark copy 0.6 lower, which an opaque fill then covers
        // except for a thin edge below.
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawPath(path.translated(0, 0.6));
    }
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

}  // namespace korvel::forge
