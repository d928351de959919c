// The system keeps colours as 0x00BBGGRR (red in the low byte); Qt wants
// 0xAARRGGBB.
#pragma once

#include <cstdint>

#include <QColor>

inline QRgb QtRgb(std::uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
inline QColor QtColor(std::uint32_t bgr) { return QColor::fromRgb(QtRgb(bgr)); }
