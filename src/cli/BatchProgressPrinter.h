#pragma once

#include "core/research/KeywordBatch.h"
#include "core/tracking/TrackRound.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <mutex>

namespace kw::cli {

// Progress of a run of many keywords (batch, expand) on stderr: a bar redrawn in place on a
// terminal, one line per keyword otherwise ("12/30 0012 원피스: ok").
class BatchProgressPrinter final
{
public:
    // `total`: the keywords of the run as far as known, for the bar drawn before the first ends;
    // `alerts`: the run counts alerts (a tracking round).
    explicit BatchProgressPrinter(QTextStream &err, int total = 0, bool alerts = false);

    void operator()(const BatchProgress &p);
    // A keyword of a tracking round: as above, with the alerts so far.
    void operator()(const TrackProgress &p);
    // A service refused a request, which asks again after the wait.
    void operator()(const PacingWait &w);
    // The closing line: keywords, those with failed steps, the time taken.
    void Finish(int total, int failed);

private:
    // `alerts` below 0: a run without alerts.
    static QString Bar(int done, int total, int failed, const QString &left, int alerts = -1);
    void Told(const BatchProgress &p, int alerts, const QString &more);

    std::mutex m_lock; // keywords and waits are told from several threads
    QTextStream &m_err; // guarded by m_lock
    const bool m_terminal;
    QElapsedTimer m_clock;
    QString m_bar; // guarded by m_lock: the last bar drawn
};

// The exit status of a run of many keywords, with the reason on stderr: 1 when `error` (a file
// of the whole run) is not empty or documents could not be written, else 3 when a keyword had a
// failed step, else 0.
int BatchExitStatus(QTextStream &err, const QString &error, int notWritten, int failed);

} // namespace kw::cli
