#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// JSON texts written quickly: a history of thousands of readings holds tens of thousands of
// them. The escapes are those of QJsonDocument's compact form, so that the documents read as
// kwdesk-cli's other documents.
namespace kw {

void AppendJsonText(QByteArray &out, QStringView text);
// null for none.
void AppendJsonTextOrNull(QByteArray &out, const std::optional<QString> &text);

} // namespace kw

namespace kw {

// The text when it is one JSON array, else "[]" (a store another program changed may hold
// anything).
QByteArray CheckedJsonArray(const QByteArray &json);

} // namespace kw
