#pragma once
// Layout data is in twips; pictures are drawn in pixels at 15 twips per pixel.
#include <QRect>
#include <QRectF>
#include <cmath>

#include "framework/skin/hot_zone.h"

namespace korvel::forge {

inline constexpr double TwipsPerPixel = 15.0;

inline int px(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline double pxf(double twips)
{
    return twips / TwipsPerPixel;
}

// A rectangle given in twips (left, top, width, height) as whole pixels.
inline QRect pxRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(left + width) - px(left), px(top + height) - px(top));
}

inline QRect pxRect(const QRect &twips)
{
    return pxRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// The pixels a zone is drawn on: the same rectangle the pressed look copies (left, top,
// right - left, bottom - top), rounded to whole pixels.
inline QRect zoneRect(const HotZone &zone)
{
    return pxRect(static_cast<int>(zone.left), static_cast<int>(zone.top),
                  static_cast<int>(zone.right - zone.left), static_cast<int>(zone.bottom - zone.top));
}

}  // namespace korvel::forge
