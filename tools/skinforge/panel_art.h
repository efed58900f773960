#pragma once
// Pieces shared by the two player panels: display marks, the seek thumb, the disc animation.
#include <QPainter>
#include <QRectF>
#include <QPainterPath>
#include <QString>
#include <functional>

#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/palette.h"
#include "player/panel/panel_layout.h"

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

// A caption engraved in the panel's metal, its edge in the finish's shadow colour.
void drawEngravedIn(QPainter &painter, const Palette &palette, const QRectF &box, const QString &text, qreal pixelSize,
                    const QColor &color, int flags = Qt::AlignCenter, bool bold = false);

// The finish with its lit colour set to the colour the panel writes its texts in: marks, captions
// and bars on the display glass match the texts whatever the metal around them.
Palette displayPalette(const Palette &finish, const panel_layout::SkinLayout &skin);

// A place of the panel layout, in pixels.
QRect place(const panel_layout::TwipRect &r);

// Paints a panel (normal look) clipped to its outline, for previews.
void paintClipped(QPainter &painter, const QPainterPath &outline, const std::function<void(QPainter &)> &paint);

// The pictures every player panel has, under `folder`: the normal and pressed skin, the mask,
// the volume control (`volumePicture`) and seek bar cut from the normal skin, the seek thumb,
// the animation strip and the four marks.
void forgePanelPictures(ForgeOutput &out, const QString &folder, const panel_layout::SkinLayout &skin,
                        const Palette &palette, const std::function<void(QPainter &, bool pressed)> &paint,
                        const QImage &mask, const QString &volumePicture, bool markText);

// Writes the four marks of a panel under `folder` ("panel1" ...), each of `size` pixels.
void forgeMarks(ForgeOutput &out, const QString &folder, QSize size, const Palette &palette, bool withText);

}  // namespace korvel::forge
