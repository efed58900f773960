#pragma once
// Pieces shared by the two player panels: display marks, the seek thumb, the disc animation.
#include <QPainter>
#include <QRectF>
#include <QString>

#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/palette.h"

namespace korvel::forge {

enum class Mark { Play, Pause, Loop, Repeat };

// A status mark on the display glass: lit, or the faint unlit ghost printed on the skin.
void drawMark(QPainter &painter, Mark mark, const QRectF &box, const Palette &palette, bool lit, bool withText);

// One cell of the spinning-disc animation (cell 0..5) filling `box`, on black.
void drawDiscCell(QPainter &painter, const QRectF &box, int cell, const QColor &accent);

// The animation strip: `cells` cells of `cellSize` side by side.
void forgeAnimation(ForgeOutput &out, const QString &name, QSize cellSize, int cells, const QColor &accent);

// A small metal thumb for seek bars and sliders.
void drawThumb(QPainter &painter, const QRectF &box, const Palette &palette);

// Writes the four marks of a panel under `folder` ("panel1" ...), each of `size` pixels.
void forgeMarks(ForgeOutput &out, const QString &folder, QSize size, const Palette &palette, bool withText);

}  // namespace korvel::forge
