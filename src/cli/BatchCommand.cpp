#include "cli/BatchCommand.h"

#include "core/app/ProgramState.h"
#include "core/research/KeywordBatch.h"
#include "core/storage/StartupDatabaseSteps.h"

#include <QElapsedTimer>

#include <algorithm>
#include <mutex>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

constexpr int MaxJobs = 8;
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
    }
    return {};
}

QString Duration(qint64 seconds)
{
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

// Progress on stderr: a bar redrawn in place on a terminal, one line per keyword otherwise.
class ProgressPrinter final
{
public:
    ProgressPrinter(QTextStream &err, int total)
        : m_err(err)
        , m_terminal(isatty(STDERR_FILENO) == 1)
        , m_bar(Bar(0, total, 0, u"--:--"_s))
    {
        m_clock.start();
    }

    void operator()(const BatchProgress &p)
    {
        std::lock_guard guard(m_lock);
        if (!m_terminal) {
            m_err << u"%1/%2 %3 %4: %5"_s.arg(p.done)
                         .arg(p.total)
                         .arg(p.keyword.number, 4, 10, QChar(u'0'))
                         .arg(p.keyword.keyword, StateText(p))
                  << Qt::endl;
            return;
        }
        // Time left from the keywords asked for so far (skipped ones cost nothing), and never
        // less than what the services' pace allows for the rest.
        QString left = u"--:--"_s;
        qint64 leftMs = p.paceLeft.count();
        if (p.queried > 0) {
            const qint64 remaining = p.total - p.done;
            leftMs = std::max(leftMs, m_clock.elapsed() * remaining / p.queried);
        }
        if (p.queried > 0 || leftMs > 0)
            left = Duration(leftMs / 1000);
        m_bar = Bar(p.done, p.total, p.failed, left);
        m_err << m_bar << EraseToEnd;
        if (p.state == BatchKeywordState::NotWritten)
            m_err << u"\n%1: %2\n"_s.arg(p.keyword.keyword, p.writeError);
        m_err.flush();
    }

    // A service refused a request, which asks again after the wait.
    void operator()(const PacingWait &w)
    {
        std::lock_guard guard(m_lock);
        const QString service = ServiceName(w.service);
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
        m_err << m_bar
              << u"  %1 繁忙 (%2)，%3 秒后重试 (%4/%5)"_s.arg(service)
                     .arg(w.status)
                     .arg(seconds)
                     .arg(w.retry)
                     .arg(RetryPolicy().maxRetries)
              << EraseToEnd;
        m_err.flush();
    }

    void Finish(const BatchResult &result)
    {
        if (m_terminal)
            m_err << '\n';
        m_err << u"%1 keywords, %2 with failed steps, %3 s"_s.arg(result.total)
                     .arg(result.failed)
                     .arg(m_clock.elapsed() / 1000.0, 0, 'f', 1)
              << Qt::endl;
    }

private:
    static constexpr QStringView EraseToEnd = u"\x1b[K";

    static QString Bar(int done, int total, int failed, const QString &left)
    {
        const int filled = total > 0 ? BarWidth * done / total : BarWidth;
        return u"\r[%1%2] %3/%4  失败 %5  剩余 %6"_s
            .arg(QString(filled, u'#'), QString(BarWidth - filled, u'.'))
            .arg(done)
            .arg(total)
            .arg(failed)
            .arg(left);
    }

    std::mutex m_lock; // keywords and waits are told from several threads
    QTextStream &m_err; // guarded by m_lock
    const bool m_terminal;
    QElapsedTimer m_clock;
    QString m_bar; // guarded by m_lock: the last bar drawn
};

} // namespace

int RunBatchCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString file;
    BatchOptions options;
    const auto wrong = [&err](const QString &why) {
        err << u"kwdesk-cli: batch: "_s << why << Qt::endl;
        return 2;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].isEmpty();
        if (argument == u"--out" && hasValue) {
            options.directory = arguments[++i];
        } else if (argument == u"--jobs" && hasValue) {
            bool number = false;
            options.jobs = arguments[++i].toInt(&number);
            if (!number || options.jobs < 1 || options.jobs > MaxJobs)
                return wrong(u"--jobs takes a number from 1 to %1"_s.arg(MaxJobs));
        } else if (argument == u"--xlsx") {
            options.workbooks = true;
        } else if (argument == u"--retry-failed") {
            options.retryFailed = true;
        } else if (argument.startsWith(u"--")) {
            return wrong(u"unknown option or missing value: "_s + argument);
        } else if (file.isEmpty() && !argument.isEmpty()) {
            file = argument;
        } else {
            return wrong(u"takes one keyword file"_s);
        }
    }
    if (file.isEmpty() || options.directory.isEmpty())
        return wrong(
            u"usage: kwdesk-cli batch FILE --out DIR [--jobs N] [--xlsx] [--retry-failed]"_s);
    QString error;
    const auto keywords = ReadBatchKeywords(file, &error);
    if (!keywords)
        return wrong(error);

    RunStartupDatabaseSteps();
    options.cookieLoaded = !ServiceCookieText().Get().isEmpty();
    ProgressPrinter printer(err,
        int(std::count_if(keywords->cbegin(), keywords->cend(),
            [](const BatchKeyword &k) { return !k.IsDuplicate(); })));
    options.waitReport = [&printer](const PacingWait &w) { printer(w); };
    const BatchResult result
        = RunKeywordBatch(*keywords, options, [&printer](const BatchProgress &p) { printer(p); });
    printer.Finish(result);
    Q_UNUSED(out);
    if (!result.summaryError.isEmpty() || result.notWritten > 0) {
        if (!result.summaryError.isEmpty())
            err << u"kwdesk-cli: "_s << result.summaryError << Qt::endl;
        return 1;
    }
    return result.failed > 0 ? 3 : 0;
}

} // namespace kw::cli
