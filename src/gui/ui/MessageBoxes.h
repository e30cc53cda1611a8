#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <utility>

#include <functional>

class QWidget;

namespace kw::gui {

struct MessageBoxRequest
{
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int timeoutMs = 0; // above 0: the box closes itself after this long
    // Texts of their own for some of the buttons (the others say what they always say).
    QList<std::pair<QMessageBox::StandardButton, QString>> buttonTexts = {};
};

// Shows a modal message box owned by `owner` and answers the button pressed (the default button
// when a timed box closes itself). The focus goes back to the widget that had it.
QMessageBox::StandardButton ShowMessageBox(QWidget *owner, const MessageBoxRequest &request);

// Tests answer boxes without showing them: the answerer sees every request and gives the
// button. A null answerer shows real boxes again.
using MessageBoxAnswerer = std::function<QMessageBox::StandardButton(const MessageBoxRequest &)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

} // namespace kw::gui
