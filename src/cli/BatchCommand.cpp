#include "cli/BatchCommand.h"

#include "core/app/ProgramState.h"
#include "core/research/KeywordBatch.h"
#include "core/storage/StartupDatabaseSteps.h"

#include <QElapsedTimer>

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
    explicit ProgressPrinter(QTextStream &err)
        : m_err(err)
        , m_terminal(isatty(STDERR_FILENO) == 1)
    {
        m_clock.start();
    }

    void operator()(const BatchProgress &p)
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
    QTextStream &m_err;
    const bool m_terminal;
    QElapsedTimer m_clock;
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
    ProgressPrinter printer(err);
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
