#include "gui/ui/FileDialogs.h"

#include <QFileDialog>

namespace kw::gui {
namespace {

FileDialogAnswerer &answerer()
{
    static FileDialogAnswerer instance;
    return instance;
}

} // namespace

void SetFileDialogAnswerer(FileDialogAnswerer a)
{
    answerer() = std::move(a);
}

QString AskFileName(QWidget *owner, FileDialogMode mode, const QString &filter)
{
    if (answerer())
        return answerer()(mode, filter);
    if (mode == FileDialogMode::Open)
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    return QFileDialog::getSaveFileName(owner, QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace kw::gui
