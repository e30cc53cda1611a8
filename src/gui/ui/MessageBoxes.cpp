/*
 * Shows a modal message box from a request, or passes the request to a test answerer when one is
 * set, and afterwards puts focus back where it was.
 */
#include "gui/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace kw::gui {
namespace {

MessageBoxAnswerer &answerer()
{
    static MessageBoxAnswerer instance;
    return instance;
}

} // namespace

void SetMessageBoxAnswerer(MessageBoxAnswerer a)
{
    answerer() = std::move(a);
}

QMessageBox::StandardButton ShowMessageBox(QWidget *owner, const MessageBoxRequest &request)
{
    if (answerer())
        return answerer()(request);
    QPointer<QWidget> hadFocus = QApplication::focusWidget();
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, owner);
    for (const auto &[button, text] : request.buttonTexts)
        if (QAbstractButton *shown = box.button(button))
            shown->setText(text);
    if (request.timeoutMs > 0)
        QTimer::singleShot(request.timeoutMs, &box, [&box] { box.done(QMessageBox::Ok); });
    const auto answer = QMessageBox::StandardButton(box.exec());
    if (hadFocus)
        hadFocus->setFocus();
    return answer;
}

} // namespace kw::gui
