/*
 * Parses comma-separated font text into optional fields and turns a point size into a pixel cell
 * height.
 */
#include "core/runtime/FontDescription.h"

#include "core/runtime/DefinitionText.h"

#include <cstdlib>

namespace kw {

FontDescription FontDescription::Parse(QStringView text)
{
    FontDescription d;
    const QStringList f = SplitText(text, u",", SplitOption::Trim);
    if (f.size() > 0 && !f[0].isEmpty())
        d.face = f[0].left(31);
    if (f.size() > 1)
        d.pointSize = ReadDefinitionInt(f[1]);
    if (f.size() > 2)
        d.weight = f[2] == u"1" ? 700 : 400;
    if (f.size() > 3)
        d.italic = f[3] == u"1";
    if (f.size() > 4)
        d.underline = f[4] == u"1";
    if (f.size() > 5)
        d.strikeOut = f[5] == u"1";
    if (f.size() > 6) {
        // The angle is brought into 0..3599: -900 % 3600 is -900, plus 3600 gives 2700.
        int angle = ReadDefinitionInt(f[6]) % 3600;
        if (angle < 0)
            angle += 3600;
        d.angleTenths = angle;
    }
    return d;
}

int FontDescription::CellHeightPixels(double dpiY) const
{
    if (!pointSize)
        return 0;
    // A negative size counts by its magnitude, rounded half up: 96 dpi at -12 points gives 96 * 12
    // / 72 = 16 pixels.
    const int height = int(dpiY * std::abs(*pointSize) / 72.0 + 0.5);
    return height > 0 ? height : 0;
}

} // namespace kw
