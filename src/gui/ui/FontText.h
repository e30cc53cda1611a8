#pragma once

#include <QFont>
#include <QString>

namespace kw::gui {

// The font a font description text describes ("微软雅黑 Light, 16, 0, 0, 0, 0, 0"), starting from
// the application's default font for every field the text leaves out. The size in points
// becomes the font's cell height (ascent plus descent) in pixels on the primary screen.
QFont FontFromText(const QString &fontText);

// The same for a given screen resolution (pixels per logical inch).
QFont FontFromText(const QString &fontText, double dpiY);

} // namespace kw::gui
