#pragma once

#include <QString>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli query KEYWORD`: runs the keyword query of the window without one, waits until
// every worker has ended and prints the result as one JSON document. Answers the exit status.
int RunQueryCommand(const QString &keyword, QTextStream &out, QTextStream &err);

} // namespace kw::cli
