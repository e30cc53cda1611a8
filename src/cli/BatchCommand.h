#pragma once

#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli batch FILE --out DIR [--jobs N] [--xlsx]`: the query of the window for every
// keyword of FILE, N at a time (2 unless given, at most 8), each keyword's document written to
// DIR/NNNN.json (NNNN its line number among the non-blank lines) and with --xlsx its workbooks
// to DIR/NNNN/; then DIR/summary.json and DIR/summary.xlsx. Keywords whose document is
// complete from an earlier run are not asked again. Progress goes to stderr. Answers the exit
// status: 0 when every step of every keyword was answered, 3 when a step failed, 1 when a file
// could not be written, 2 for a wrong command line or an unreadable FILE.
int RunBatchCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli
