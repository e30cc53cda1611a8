/*
 * Copies text to the system clipboard on the GUI thread, returning false when the process has no
 * QGuiApplication or no clipboard.
 */
#include "gui/ui/Clipboard.h"

#include "gui/ui/GuiThread.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kw::gui {

bool CopyTextToClipboard(const QString &text)
{
    return CallOnGuiThread([&text] {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return false;
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        // Clearing first means an empty text leaves the clipboard empty and still counts as
        // success.
        clipboard->clear();
        if (!text.isEmpty())
            clipboard->setText(text);
        return true;
    });
}

} // namespace kw::gui
