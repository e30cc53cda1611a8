#pragma once

#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// kwdesk-cli history [KEYWORD [--since D] [--until D]], history export FILE [--keyword K]
// [--since D] [--until D], history forget KEYWORD.
int RunHistoryCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli
