#pragma once
// The icons of every button, drawn as vector paths so they are sharp at 1x and 2x.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace korvel::forge {

enum class Glyph {
    Play, Pause, Stop, Rewind, FastForward, Previous, Next, Eject, SkipStart, SkipEnd,
    FullScreen, Loop, Back, Bookmark, Playlist, Settings, Home, Camera, Minimize, Maximize,
    Close, VolumeUp, VolumeDown, Save, Scissors, Exit, Restart, Angle, Audio, Subtitle,
    ArrowLeft, ArrowUp, ArrowDown, ArrowRight, Activate, ZoomIn, ZoomOut, MoveCross, Wrench,
    Window, ChevronLeft, ChevronRight, ChevronUp, ChevronDown, FourScreens, SixteenScreens,
    Globe, Disc, Speaker,
};

// The glyph in a unit square (0..1), as a filled path.
QPainterPath glyphPath(Glyph glyph);

// The glyph fitted into the largest square centred in `box`.
QPainterPath glyphPath(Glyph glyph, const QRectF &box);

// Fills the glyph with a soft drop shadow (engraved look) or, when `glow`, with a light halo.
void drawGlyph(QPainter &painter, Glyph glyph, const QRectF &box, const QColor &color, bool glow = false);

}  // namespace korvel::forge
