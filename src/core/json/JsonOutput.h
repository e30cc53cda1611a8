#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The pieces of kwdesk-cli's JSON documents, written by hand so that each list row stays on a
// line of its own.
namespace kw {

// A text as a JSON string.
QByteArray JsonText(const QString &text);
// Texts as a JSON array on one line.
QByteArray JsonTexts(const QStringList &texts);
// Rows as a JSON array of arrays, one row per line, each indented by `indent` and four blanks;
// "[]" without rows.
QByteArray JsonRows(const QList<QStringList> &rows, const QByteArray &indent);

} // namespace kw
