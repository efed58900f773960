#pragma once
// Where the wall's cells and live player lie, for its two layouts, and the order the grab fills
// the cells in. Twips within the wall area (Frame1); no widgets, so it is tested without a display.
#include "player/capture/capture_layout.h"

#include <QRect>
#include <QSize>

namespace korvel::capture_grid {

// The sixteen-screen wall: a 4 x 4 grid with the live player at the top right. The four-screen
// wall: the same idea in a 2 x 2 grid of cells four times as large.
enum class Screens { Four = 4, Sixteen = 16 };

inline constexpr int FourCellWidth = 7200;
inline constexpr int FourCellHeight = 4800;
inline constexpr int FourColumns[2] = {285, 7770};
inline constexpr int FourRows[2] = {240, 5280};
// Buffers are this much shorter than their cell; the live player lies this far inside its holder.
inline constexpr int BufferShortfall = capture_layout::HolderHeight - 2380;
inline constexpr int LiveInset = (capture_layout::HolderWidth - capture_layout::LivePlayer.width()) / 2;

inline int gridSide(Screens s) { return s == Screens::Four ? 2 : 4; }
// Cells that hold grabbed frames: every place of the grid but the live player's.
inline int cellCount(Screens s) { return gridSide(s) * gridSide(s) - 1; }

inline QSize holderSize(Screens s)
{
    if (s == Screens::Four)
        return {FourCellWidth, FourCellHeight};
    return {capture_layout::HolderWidth, capture_layout::HolderHeight};
}

// The holder at a column and row of the grid.
inline QRect placeAt(Screens s, int column, int row)
{
    const QSize size = holderSize(s);
    if (s == Screens::Four)
        return {QPoint(FourColumns[column], FourRows[row]), size};
    return {QPoint(capture_layout::Columns[column], capture_layout::Rows[row]), size};
}

// The live player's holder: the top-right place.
inline QRect liveHolder(Screens s) { return placeAt(s, gridSide(s) - 1, 0); }

// The live player inside its holder.
inline QRect livePlayer(Screens s)
{
    const QSize holder = holderSize(s);
    return {LiveInset, LiveInset, holder.width() - 2 * LiveInset, holder.height() - 2 * LiveInset};
}

// Cell n (1 to cellCount): left to right, top to bottom, the live player's place skipped.
inline QRect cellRect(Screens s, int n)
{
    const int side = gridSide(s);
    const int place = n < side ? n - 1 : n;  // the live player takes place side - 1
    return placeAt(s, place % side, place / side);
}

// The picture each cell keeps for saving: the cell's width, a little shorter than the cell.
inline QSize bufferSize(Screens s)
{
    const QSize holder = holderSize(s);
    return {holder.width(), holder.height() - BufferShortfall};
}

// The outline shown around a cell in save mode.
inline QRect outlineRect(const QRect &cell)
{
    const int m = capture_layout::OutlineMargin;
    return cell.adjusted(-m, -m, m, m);
}

// The grab counter after a tick: the cell just filled, and where the next tick starts counting.
struct GrabStep {
    int cell;
    int counter;
};
inline GrabStep nextGrab(Screens s, int counter)
{
    const int cell = counter + 1;
    return {cell, cell >= cellCount(s) ? 0 : cell};
}

}  // namespace korvel::capture_grid
