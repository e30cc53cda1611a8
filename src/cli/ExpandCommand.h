#pragma once

#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli expand SEED --out DIR [--depth D] [--limit N] [--jobs J] [--min-volume V]
// [--xlsx]`: keyword discovery from SEED (KeywordExpansion), each keyword's document in
// DIR/NNNN.json, the ranked map in DIR/expand.json (with --xlsx also DIR/expand.xlsx). Depth,
// limit and min-volume default to the settings expand/depth, expand/limit and expand/minVolume
// (2, 300 and 500), jobs to 2. Progress goes to stderr. Answers the exit status: 0 when every
// step of every keyword was answered, 3 when a step failed, 1 when a file could not be written,
// 2 for an empty SEED or a wrong command line.
int RunExpandCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli
