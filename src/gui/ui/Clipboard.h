#pragma once

#include <QString>

namespace kw::gui {

// Puts text on the clipboard as Unicode text; an empty text empties the clipboard.
// False only when there is no clipboard to use.
bool CopyTextToClipboard(const QString &text);

} // namespace kw::gui
