/*
 * Formats batch, expansion and tracking progress for stderr. On a terminal it redraws one bar line
 * in place with a carriage return and an erase-to-end escape; otherwise it prints one full line
 * per keyword or wait. Keyword progress and pacing waits arrive through the call operators, each
 * holding the mutex while it writes, and the last bar drawn is kept so a wait message can be
 * appended after it. Finish prints the closing totals, and BatchExitStatus maps a run's counts to
 * an exit code.
 */
#include "cli/BatchProgressPrinter.h"

#include <algorithm>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

constexpr int BarWidth = 30;
// Erase-to-end-of-line escape; clears leftover text when a new bar line is shorter than what was
// on screen.
constexpr QStringView EraseToEnd = u"\x1b[K";

QString StateText(const BatchProgress &p)
{
    switch (p.state) {
    case BatchKeywordState::Done:
        return u"ok"_s;
    case BatchKeywordState::PartlyFailed:
        return u"failed steps: "_s + StepErrorsText(p.errors);
    case BatchKeywordState::Failed:
        return u"failed, no document: "_s + StepErrorsText(p.errors);
    case BatchKeywordState::Skipped:
        return u"complete before, skipped"_s;
    case BatchKeywordState::NotWritten:
        return u"not written: "_s + p.writeError;
    case BatchKeywordState::KeptEarlier:
        return u"asked again, more failed steps, earlier document kept: "_s
            + StepErrorsText(p.errors);
    case BatchKeywordState::Cancelled:
        return u"cancelled, no document"_s;
    }
    // Reached only if state holds a value outside the enum; the line then shows an empty state.
    return {};
}

QString Duration(qint64 seconds)
{
    // Minutes and zero-padded seconds: 125 seconds gives "2:05"; minutes are not folded into
    // hours, so 3700 seconds gives "61:40".
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

} // namespace

BatchProgressPrinter::BatchProgressPrinter(QTextStream &err, int total, bool alerts)
    : m_err(err)
    , m_terminal(isatty(STDERR_FILENO) == 1)
    , m_bar(Bar(0, total, 0, u"--:--"_s, alerts ? 0 : -1))
{
    m_clock.start();
}

QString BatchProgressPrinter::Bar(int done, int total, int failed, const QString &left, int alerts)
{
    // With 30 columns, 7 of 20 done fills 30*7/20 = 10 columns (integer division); a total of 0
    // draws a full bar.
    const int filled = total > 0 ? BarWidth * done / total : BarWidth;
    return u"\r[%1%2] %3/%4  失败 %5%6  剩余 %7"_s
        .arg(QString(filled, u'#'), QString(BarWidth - filled, u'.'))
        .arg(done)
        .arg(total)
        .arg(failed)
        .arg(alerts < 0 ? QString() : u"  提醒 %1"_s.arg(alerts))
        .arg(left);
}

void BatchProgressPrinter::operator()(const BatchProgress &p)
{
    // -1 tells Bar to leave out the alerts field.
    Told(p, -1, {});
}

void BatchProgressPrinter::operator()(const TrackProgress &p)
{
    Told(p.batch, p.alerts,
        u"%1%2 alerts so far"_s.arg(p.rankFailed ? u"; rank lookup failed; "_s : u"; "_s)
            .arg(p.alerts));
}

void BatchProgressPrinter::Told(const BatchProgress &p, int alerts, const QString &more)
{
    std::lock_guard guard(m_lock);
    // Without a terminal, each keyword gets its own line with its number zero-padded to four
    // digits, so number 12 prints as 0012.
    if (!m_terminal) {
        m_err << u"%1/%2 %3 %4: %5%6"_s.arg(p.done)
                     .arg(p.total)
                     .arg(p.keyword.number, 4, 10, QChar(u'0'))
                     .arg(p.keyword.keyword, StateText(p), more)
              << Qt::endl;
        return;
    }
    // Time left from the keywords asked for so far (skipped ones cost nothing), and never
    // less than what the services' pace allows for the rest.
    QString left = u"--:--"_s;
    qint64 leftMs = p.paceLeft.count();
    if (p.queried > 0) {
        const qint64 remaining = p.total - p.done;
        // Linear estimate, elapsed time per keyword queried times keywords left: 60 s after 10
        // queried, 20 of 40 done, gives 60000*20/10 = 120000 ms, shown "2:00", unless the pace
        // left is longer.
        leftMs = std::max(leftMs, m_clock.elapsed() * remaining / p.queried);
    }
    // With nothing queried yet and no pace wait known, the time stays "--:--" instead of showing
    // 0:00.
    if (p.queried > 0 || leftMs > 0)
        left = Duration(leftMs / 1000);
    m_bar = Bar(p.done, p.total, p.failed, left, alerts);
    m_err << m_bar << EraseToEnd;
    // A write failure also gets its own line under the bar, so the next redraw does not overwrite
    // it.
    if (p.state == BatchKeywordState::NotWritten)
        m_err << u"\n%1: %2\n"_s.arg(p.keyword.keyword, p.writeError);
    m_err.flush();
}

void BatchProgressPrinter::operator()(const PacingWait &w)
{
    std::lock_guard guard(m_lock);
    const QString service = ServiceName(w.service);
    // Rounds the wait up to whole seconds: 1001 ms shows as 2 s, 1000 ms as 1 s.
    const qint64 seconds = (w.wait.count() + 999) / 1000;
    if (!m_terminal) {
        m_err << u"%1: status %2, asking again in %3 s (%4/%5)"_s.arg(service)
                     .arg(w.status)
                     .arg(seconds)
                     .arg(w.retry)
                     .arg(RetryPolicy().maxRetries)
              << Qt::endl;
        return;
    }
    // The wait text is appended after the last bar instead of replacing it; the next redraw starts
    // with a carriage return and EraseToEnd clears the remainder.
    m_err << m_bar << u"  "_s << PacingWaitText(w)
          << EraseToEnd;
    m_err.flush();
}

void BatchProgressPrinter::Finish(int total, int failed)
{
    std::lock_guard guard(m_lock);
    // Ends the in-place bar line so the summary starts on a line of its own.
    if (m_terminal)
        m_err << '\n';
    m_err << u"%1 keywords, %2 with failed steps, %3 s"_s.arg(total).arg(failed).arg(
        m_clock.elapsed() / 1000.0, 0, 'f', 1)
          << Qt::endl;
}

int BatchExitStatus(QTextStream &err, const QString &error, int notWritten, int failed)
{
    if (!error.isEmpty())
        err << u"kwdesk-cli: "_s << error << Qt::endl;
    // A whole-run file error or any unwritten document outweighs failed steps: status 1 even when
    // failed is also above 0.
    if (!error.isEmpty() || notWritten > 0)
        return 1;
    return failed > 0 ? 3 : 0;
}

} // namespace kw::cli
