#pragma once

#include "core/research/KeywordBatch.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace kw::cli {

// Progress of a run of many keywords (batch, expand) on stderr: a bar redrawn in place on a
// terminal, one line per keyword otherwise ("12/30 0012 원피스: ok").
class BatchProgressPrinter final
{
public:
    explicit BatchProgressPrinter(QTextStream &err);

    void operator()(const BatchProgress &p);
    // The closing line: keywords, those with failed steps, the time taken.
    void Finish(int total, int failed);

private:
    QTextStream &m_err;
    const bool m_terminal;
    QElapsedTimer m_clock;
};

// The exit status of a run of many keywords, with the reason on stderr: 1 when `error` (a file
// of the whole run) is not empty or documents could not be written, else 3 when a keyword had a
// failed step, else 0.
int BatchExitStatus(QTextStream &err, const QString &error, int notWritten, int failed);

} // namespace kw::cli
