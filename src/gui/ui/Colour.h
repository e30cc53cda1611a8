#pragma once

#include <QColor>

#include <cstdint>

namespace kw::gui {

// Colours are Windows colour values: 0x00BBGGRR.
using ColourRef = std::uint32_t;
// In a colour property this value stands for the system's button-face colour.
inline constexpr ColourRef ButtonFaceColour = 0xFF000000u;

inline constexpr ColourRef Rgb(int r, int g, int b)
{
    return ColourRef(r & 0xFF) | (ColourRef(g & 0xFF) << 8) | (ColourRef(b & 0xFF) << 16);
}

QColor ToQColor(ColourRef colour);
ColourRef FromQColor(const QColor &colour);

} // namespace kw::gui
