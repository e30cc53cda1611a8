#pragma once

#include <QString>

namespace kw::gui {

// Opens a web address or a file with the desktop's default handler. A target that begins with
// "browse://" (any case) shows the rest, a path, in the file manager instead
// (RevealInExplorer) and answers true. When the default handler fails, `xdg-open` is started
// with the target as its one argument. True when something was started; an empty target
// starts nothing.
bool OpenTarget(const QString &target);

// Shows the file in the desktop's file manager with the file selected, where the desktop
// offers that (org.freedesktop.FileManager1), else opens the folder that holds it. Returns
// without waiting for the file manager.
void RevealInExplorer(const QString &path);

} // namespace kw::gui
