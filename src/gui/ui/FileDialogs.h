#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kw::gui {

enum class FileDialogMode { Open, Save };

// A modal file dialog owned by `owner` with one filter ("Excel(*.xlsx)"), starting in the
// user's documents folder; answers the chosen path, empty when cancelled. A save dialog asks
// nothing about overwriting: the caller decides.
QString AskFileName(QWidget *owner, FileDialogMode mode, const QString &filter);
// The user's documents folder, else the home folder where there is none.
QString FileDialogStartFolder();

// Tests choose files without dialogs: the answerer sees each request and gives the path. A null
// answerer shows real dialogs again.
using FileDialogAnswerer = std::function<QString(FileDialogMode mode, const QString &filter)>;
void SetFileDialogAnswerer(FileDialogAnswerer answerer);

} // namespace kw::gui
