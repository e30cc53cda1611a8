/*
 * Converts between 0x00BBGGRR colour values and QColor, mapping the button-face marker to the
 * palette's button colour.
 */
#include "gui/ui/Colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace kw::gui {

QColor ToQColor(ColourRef colour)
{
    if (colour == ButtonFaceColour)
        return QGuiApplication::palette().color(QPalette::Button);
    // Red is the low byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is ignored.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

ColourRef FromQColor(const QColor &colour)
{
    // Alpha is dropped and the top byte stays zero, so the result never equals ButtonFaceColour.
    return Rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace kw::gui
