/*
 * Runs one keyword query the way the window does and prints its JSON document to out, optionally
 * saving the query's workbooks to a directory. The database steps and cookie check come first,
 * then RunQueryToEnd, then the document, then the workbooks; a failed write of the document ends
 * with status 1 before any workbook is saved.
 */
#include "cli/QueryCommand.h"

#include "cli/JsonOutput.h"

#include "core/app/ProgramState.h"
#include "core/research/QueryDocument.h"
#include "core/research/QueryRun.h"
#include "core/research/QueryWorkbooks.h"
#include "core/storage/StartupDatabaseSteps.h"

namespace kw::cli {

int RunQueryCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString keyword;
    QString workbooks; // --xlsx DIR
    bool strict = false; // --strict: a failed step makes the exit status 3
    bool keywordSeen = false;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // --xlsx without a value, or with an empty one, falls through to the unknown-option branch
        // and ends with status 2.
        if (!optionsEnd && argument == u"--xlsx" && i + 1 < arguments.size()
            && !arguments[i + 1].isEmpty()) {
            workbooks = arguments[++i];
        } else if (!optionsEnd && argument == u"--strict") {
            strict = true;
        } else if (!optionsEnd && argument == u"--") {
            optionsEnd = true;
        } else if (!optionsEnd && argument.startsWith(u"--")) {
            err << QStringLiteral("kwdesk-cli: query: unknown option or missing value: %1")
                       .arg(argument)
                << Qt::endl;
            return 2;
        } else if (!keywordSeen) {
            keyword = argument;
            keywordSeen = true;
        } else {
            err << QStringLiteral("kwdesk-cli: query takes one keyword") << Qt::endl;
            return 2;
        }
    }
    // An empty keyword, given or missing, stops here before any database step.
    if (keyword.isEmpty()) {
        err << QStringLiteral("请输入关键词") << Qt::endl;
        return 2;
    }
    // As the window does at start-up: connect, then the day's cookie (no cookie is ever shown).
    RunStartupDatabaseSteps();
    const bool cookieLoaded = !ServiceCookieText().Get().isEmpty();

    const FinishedQuery query = RunQueryToEnd(keyword);
    // The document is printed even when steps failed; their errors are written into it.
    out << QString::fromUtf8(
        QueryDocumentJson(*query.target, keyword, cookieLoaded, StepErrors(query.outcomes)));
    if (const int written = ResultWritten(out, err); written != 0)
        return written;
    if (!workbooks.isEmpty()) {
        QString failed;
        if (const SpreadsheetStatus status = SaveQueryWorkbooks(*query.target, workbooks, &failed);
            !status.Ok()) {
            err << QStringLiteral("kwdesk-cli: ") << SpreadsheetMessage(status, failed) << Qt::endl;
            return 1;
        }
    }
    // Without --strict, failed steps still end with 0; status 1 comes only from a write problem.
    return strict && query.outcomes.AnyFailed() ? 3 : 0;
}

} // namespace kw::cli
