/*
 * Shows the open and save dialogs, or hands each request to a test answerer when one is set; the
 * answerer is a function-local static, so it exists on first use and stays until replaced.
 */
#include "gui/ui/FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QStandardPaths>

namespace kw::gui {
namespace {

FileDialogAnswerer &answerer()
{
    static FileDialogAnswerer instance;
    return instance;
}

} // namespace

QString FileDialogStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void SetFileDialogAnswerer(FileDialogAnswerer a)
{
    answerer() = std::move(a);
}

QString AskFileName(QWidget *owner, FileDialogMode mode, const QString &filter)
{
    // Checked on every call, so setting a null answerer brings back the real dialogs at once.
    if (answerer())
        return answerer()(mode, filter);
    if (mode == FileDialogMode::Open)
        return QFileDialog::getOpenFileName(owner, QString(), FileDialogStartFolder(), filter);
    return QFileDialog::getSaveFileName(owner, QString(), FileDialogStartFolder(), filter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

} // namespace kw::gui
