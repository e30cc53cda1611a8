#pragma once

#include <QPixmap>

namespace kw::gui {

// The query button's picture: a 30 x 30 magnifier.
QPixmap MagnifierPicture();

} // namespace kw::gui
