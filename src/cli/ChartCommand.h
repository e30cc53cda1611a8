#pragma once

#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli chart KEYWORD --png FILE [--size WIDTHxHEIGHT]`: asks for the keyword's search
// trend as a query does, builds the same chart option, has the kwdesk program draw it without a
// window (`kwdesk --draw-chart`), and prints one JSON document about the picture. `arguments`
// are those after "chart". Answers the exit status.
int RunChartCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli
