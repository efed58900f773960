#pragma once
// The colour-key region that cuts a window to the outline of its mask picture.
#include <QImage>
#include <QRect>
#include <QRegion>
#include <optional>
#include <vector>

class QWidget;

namespace korvel {

// Runs of non-key pixels, one-pixel-high rectangles, rows top to bottom and each row left to
// right; key = the colour of pixel (0, 0), compared exactly.
std::vector<QRect> skinRegionRuns(const QImage &mask);

// The union of those runs, or none when no pixel differs from the key.
std::optional<QRegion> BuildSkinRegion(const QImage &mask);

// Size the window to the mask and cut it to the region (no region: the full rectangle again).
// Returns whether a region was applied.
bool applySkinRegion(QWidget *window, const QImage &mask);

}  // namespace korvel
