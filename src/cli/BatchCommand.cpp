/*
 * Parses the batch command line into a keyword file and BatchOptions, reads the keywords, runs the
 * start-up database steps, then passes the keywords to RunKeywordBatch. A BatchProgressPrinter on
 * stderr receives both per-keyword progress and pacing waits. Command-line and keyword-file
 * problems return 2 before any database step runs; otherwise BatchExitStatus decides the status
 * from the run's result.
 */
#include "cli/BatchCommand.h"

#include "cli/BatchProgressPrinter.h"
#include "core/app/ProgramState.h"
#include "core/research/KeywordBatch.h"
#include "core/storage/StartupDatabaseSteps.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

// Upper bound for --jobs; the error message quotes it, so changing it changes that text too.
constexpr int MaxJobs = 8;

} // namespace

int RunBatchCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString file;
    BatchOptions options;
    // Every command-line error goes through this lambda, which prints the reason with the batch
    // prefix and yields exit status 2.
    const auto wrong = [&err](const QString &why) {
        err << u"kwdesk-cli: batch: "_s << why << Qt::endl;
        return 2;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // A following empty argument counts as no value, so `--out ''` falls through to the
        // unknown-option branch instead of setting an empty directory.
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].isEmpty();
        if (argument == u"--out" && hasValue) {
            options.directory = arguments[++i];
        } else if (argument == u"--jobs" && hasValue) {
            bool number = false;
            // toInt leaves number false for text such as "3x"; with the range check, `--jobs 0`
            // and `--jobs 9` both end with status 2.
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
    // An empty optional means the file could not be read, with the reason in error, which becomes
    // the status-2 message.
    const auto keywords = ReadBatchKeywords(file, &error);
    if (!keywords)
        return wrong(error);

    RunStartupDatabaseSteps();
    // Only whether a cookie is present is recorded in options; its text is not kept here.
    options.cookieLoaded = !ServiceCookieText().Get().isEmpty();
    // Duplicates are left out of the bar's total: a file of 5 keywords with one duplicate starts
    // the bar at 0/4.
    BatchProgressPrinter printer(err,
        int(std::count_if(keywords->cbegin(), keywords->cend(),
            [](const BatchKeyword &k) { return !k.IsDuplicate(); })));
    // Both callbacks capture printer by reference; it lives until this function returns, after
    // RunKeywordBatch ends, and its own lock serialises calls from several threads.
    options.waitReport = [&printer](const PacingWait &w) { printer(w); };
    const BatchResult result
        = RunKeywordBatch(*keywords, options, [&printer](const BatchProgress &p) { printer(p); });
    printer.Finish(result.total, result.failed);
    Q_UNUSED(out);
    // The printer's Finish runs first so the closing line precedes any whole-run error message.
    return BatchExitStatus(err, result.summaryError, result.notWritten, result.failed);
}

} // namespace kw::cli
