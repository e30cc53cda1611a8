#pragma once

#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli query KEYWORD [--xlsx DIR] [--strict]`: runs the keyword query of the window
// without one, waits until every worker has ended and prints the result as one JSON document
// (its "errors" name the failed steps); with --xlsx it also saves the five lists as workbooks in
// DIR. `arguments` are those after "query". Answers the exit status: with --strict 3 when a
// step failed.
int RunQueryCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli
