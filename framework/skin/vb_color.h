#pragma once
// Colours are given as &H00BBGGRR numbers; this turns one into a QColor.
#include <QColor>
#include <cstdint>

namespace korvel {

constexpr QRgb bgrToRgb(std::uint32_t bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline QColor vbColor(std::uint32_t bgr)
{
    return QColor(bgrToRgb(bgr));
}

inline constexpr std::uint32_t PressOutlineColor = 0x0080C0FF;
inline constexpr std::uint32_t WhiteColor = 0x00FFFFFF;

}  // namespace korvel
