/*
 * Turns a parsed font description into a QFont built on the application font, then corrects its
 * pixel size so that the measured height matches the description's cell height.
 */
#include "gui/ui/FontText.h"

#include "core/runtime/FontDescription.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace kw::gui {

QFont FontFromText(const QString &fontText)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 pixels per logical inch is assumed.
    return FontFromText(fontText, screen ? screen->logicalDotsPerInchY() : 96.0);
}

QFont FontFromText(const QString &fontText, double dpiY)
{
    const FontDescription d = FontDescription::Parse(fontText);
    QFont font = QGuiApplication::font();
    if (d.face)
        font.setFamilies({*d.face});
    if (d.weight)
        font.setWeight(*d.weight >= 700 ? QFont::Bold : QFont::Normal);
    if (d.italic)
        font.setItalic(*d.italic);
    if (d.underline)
        font.setUnderline(*d.underline);
    if (d.strikeOut)
        font.setStrikeOut(*d.strikeOut);
    font.setStyleStrategy(QFont::PreferQuality);
    if (const int cell = d.CellHeightPixels(dpiY); cell > 0) {
        // A Windows cell height includes the internal leading; Qt sizes the em square.
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        if (measured > 0 && measured != cell)
            font.setPixelSize(std::max(1, int(std::lround(double(cell) * cell / measured))));
    }
    return font;
}

} // namespace kw::gui
