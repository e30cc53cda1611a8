#pragma once

// For GUI tests only (QtWidgets).

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QStringList>

namespace kwtest {

// What built menu actions show, in one line: popups as title{entries}, commands as text#id
// (a tab in the text as "|") with "@shortcut", "!" when disabled and "*" when checked,
// separators as "-".
inline QString MenuShape(const QList<QAction *> &actions)
{
    using namespace Qt::StringLiterals;
    QStringList parts;
    for (const QAction *action : actions) {
        if (action->isSeparator()) {
            parts.append(u"-"_s);
        } else if (action->menu()) {
            parts.append(action->text() + (action->isEnabled() ? QString() : u"!"_s) + u'{'
                + MenuShape(action->menu()->actions()) + u'}');
        } else {
            parts.append(QString(action->text()).replace(u'\t', u'|') + u'#'
                + QString::number(action->data().toInt())
                + (action->shortcut().isEmpty() ? QString() : u'@' + action->shortcut().toString())
                + (action->isEnabled() ? QString() : u"!"_s)
                + (action->isChecked() ? u"*"_s : QString()));
        }
    }
    return parts.join(u',');
}

} // namespace kwtest
