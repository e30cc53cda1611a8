#pragma once

#include <QString>

#include <optional>

namespace kw {

// A font description text: "face, size, bold, italic, underline, strike-out, angle".
// Fields that are missing keep the default GUI font's values (an absent optional here).
struct FontDescription
{
    std::optional<QString> face;      // at most 31 characters; never empty when set
    std::optional<int> pointSize;     // as written; only a value above 0 changes the size
    std::optional<int> weight;        // 700 for "1", else 400
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeOut;
    std::optional<int> angleTenths;   // 0 .. 3599

    static FontDescription Parse(QStringView text);

    // The cell height in pixels that `pointSize` asks for on a screen of `dpiY` pixels per
    // logical inch, or 0 when the size does not apply.
    int CellHeightPixels(double dpiY) const;
};

} // namespace kw
