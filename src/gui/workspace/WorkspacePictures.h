#pragma once

#include <QPixmap>

namespace kw::gui {

// The tab strip's images, 26 x 26: index 2 marks the selected tab, any other index gives the
// image of every other tab (3).
QPixmap TabImage(int index);

// The floating close button's pictures, 16 x 16.
enum class CloseButtonLook { Normal, Hover, Pressed };
QPixmap CloseButtonPicture(CloseButtonLook look);

} // namespace kw::gui
