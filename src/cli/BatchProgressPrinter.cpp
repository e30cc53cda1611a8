#include "cli/BatchProgressPrinter.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

constexpr int BarWidth = 30;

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
    return {};
}

QString Duration(qint64 seconds)
{
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

} // namespace

BatchProgressPrinter::BatchProgressPrinter(QTextStream &err)
    : m_err(err)
    , m_terminal(isatty(STDERR_FILENO) == 1)
{
    m_clock.start();
}

void BatchProgressPrinter::operator()(const BatchProgress &p)
{
    if (!m_terminal) {
        m_err << u"%1/%2 %3 %4: %5"_s.arg(p.done)
                     .arg(p.total)
                     .arg(p.keyword.number, 4, 10, QChar(u'0'))
                     .arg(p.keyword.keyword, StateText(p))
              << Qt::endl;
        return;
    }
    // Time left from the keywords asked for so far (skipped ones cost nothing).
    QString left = u"--:--"_s;
    if (p.queried > 0) {
        const qint64 remaining = p.total - p.done;
        left = Duration(m_clock.elapsed() * remaining / p.queried / 1000);
    }
    const int filled = p.total > 0 ? BarWidth * p.done / p.total : BarWidth;
    m_err << u"\r[%1%2] %3/%4  失败 %5  剩余 %6 "_s
                 .arg(QString(filled, u'#'), QString(BarWidth - filled, u'.'))
                 .arg(p.done)
                 .arg(p.total)
                 .arg(p.failed)
                 .arg(left);
    if (p.state == BatchKeywordState::NotWritten)
        m_err << u"\n%1: %2\n"_s.arg(p.keyword.keyword, p.writeError);
    m_err.flush();
}

void BatchProgressPrinter::Finish(int total, int failed)
{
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
    if (!error.isEmpty() || notWritten > 0)
        return 1;
    return failed > 0 ? 3 : 0;
}

} // namespace kw::cli
