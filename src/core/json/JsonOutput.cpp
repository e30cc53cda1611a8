/*
 * Builds JSON text by hand from Qt strings, taking string escaping from QJsonDocument and doing
 * the layout itself.
 */
#include "core/json/JsonOutput.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kw {

QByteArray JsonText(const QString &text)
{
    // Serialises a one-element array and strips its brackets: "a" gives ["a"], which becomes "a".
    const QByteArray array = QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray JsonTexts(const QStringList &texts)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < texts.size(); ++i)
        out += (i ? ", " : "") + JsonText(texts[i]);
    return out + ']';
}

QByteArray JsonRows(const QList<QStringList> &rows, const QByteArray &indent)
{
    if (rows.isEmpty())
        return "[]";
    QByteArray out = "[";
    for (qsizetype r = 0; r < rows.size(); ++r)
        out += (r ? ",\n" : "\n") + indent + "    " + JsonTexts(rows[r]);
    // With indent "  ", rows start six spaces in and the closing bracket four.
    return out + '\n' + indent + "  ]";
}

} // namespace kw
