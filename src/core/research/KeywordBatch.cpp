/*
 * Reads a keyword file into numbered entries, researches each distinct keyword on a pool of
 * threads, and writes one JSON document per keyword (with optional workbooks) and then a summary.
 * RunKeywordBatch makes one summary row per distinct keyword, attaches duplicates to the row of
 * their first occurrence, and lets workers claim rows one index at a time under a single mutex.
 * Each worker calls ResearchBatchKeyword, which uses CompleteDocument to decide whether to skip,
 * runs the query, and writes the files through WriteKeywordFiles. The summary is written only
 * after every worker has returned.
 */
#include "core/research/KeywordBatch.h"

#include "core/concurrency/RunOnThreads.h"
#include "core/research/BatchSummary.h"
#include "core/research/QueryRun.h"
#include "core/research/QueryWorkbooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <mutex>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// The keyword's document as an earlier run left it, when it is complete: it reads as a query
// document of this keyword, and with workbooks asked for, they are there too.
std::optional<QJsonObject> CompleteDocument(
    const BatchKeyword &keyword, const BatchOptions &options)
{
    // The path comes from the number alone, so a document left there by a different keyword file
    // is caught by the keyword comparison below.
    QFile file(BatchDocumentPath(options.directory, keyword.number));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // A file that is not a JSON object, or that names another keyword, counts as absent; the
    // keyword is then asked again and the file replaced.
    if (!document.isObject() || document.object().value(u"keyword"_s) != keyword.keyword)
        return std::nullopt;
    if (options.workbooks) {
        // Every kind in QueryListKinds needs its workbook in DIR/NNNN; if any one is missing, the
        // whole document counts as incomplete.
        const QDir workbooks(BatchWorkbookDirectory(options.directory, keyword.number));
        for (const ResultListKind kind : QueryListKinds)
            if (!workbooks.exists(ListKey(kind) + u".xlsx"_s))
                return std::nullopt;
    }
    return document.object();
}

// The workbooks first, the document last: a document that is there is complete.
QString WriteKeywordFiles(const BatchKeyword &keyword, const FinishedQuery &query,
    const QByteArray &document, const BatchOptions &options)
{
    if (options.workbooks) {
        QString failed;
        const SpreadsheetStatus status = SaveQueryWorkbooks(
            *query.target, BatchWorkbookDirectory(options.directory, keyword.number), &failed);
        // Returning here leaves the earlier document, or no document, in place, so no NNNN.json
        // claims workbooks that are missing.
        if (!status.Ok())
            return SpreadsheetMessage(status, failed);
    }
    const QString path = BatchDocumentPath(options.directory, keyword.number);
    // QSaveFile replaces the target only on commit(), so a failed write leaves the earlier file
    // whole rather than a partial one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) < 0 || !file.commit())
        return path + u": "_s + file.errorString();
    // Empty text means that everything was written.
    return {};
}

} // namespace

// Numbers count only the non-blank lines. For example, "a\n\nb\na\n" gives a=1, b=2 and a=3, and
// the last entry gets firstNumber 1.
QList<BatchKeyword> ParseBatchKeywords(const QByteArray &text)
{
    QList<BatchKeyword> keywords;
    QHash<QString, int> firstNumbers;
    QByteArrayView rest(text);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3); // a byte-order mark is no part of the first keyword
    while (!rest.isEmpty()) {
        // A last line without a newline is taken whole. A trailing newline empties `rest` and ends
        // the loop.
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // trimmed() also removes the CR of a CR LF line.
        const QString keyword = QString::fromUtf8(line).trimmed();
        if (keyword.isEmpty())
            continue;
        BatchKeyword entry {int(keywords.size()) + 1, keyword, 0};
        // Only the first occurrence is stored, so every later copy points at the first one and not
        // at the copy before it. Matching is exact after trimming, so case counts.
        if (const auto first = firstNumbers.constFind(keyword); first != firstNumbers.cend())
            entry.firstNumber = *first;
        else
            firstNumbers.insert(keyword, entry.number);
        keywords.append(entry);
    }
    return keywords;
}

std::optional<QList<BatchKeyword>> ReadBatchKeywords(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + u": "_s + file.errorString();
        return std::nullopt;
    }
    // A readable but empty file gives an empty list, not nullopt.
    return ParseBatchKeywords(file.readAll());
}

QString BatchDocumentPath(const QString &directory, int number)
{
    // The number is padded to four digits: 7 gives "0007.json", and 12345 stays "12345.json".
    return QDir(directory).filePath(u"%1.json"_s.arg(number, 4, 10, QChar(u'0')));
}

QString BatchWorkbookDirectory(const QString &directory, int number)
{
    return QDir(directory).filePath(u"%1"_s.arg(number, 4, 10, QChar(u'0')));
}

BatchKeywordResult ResearchBatchKeyword(const BatchKeyword &keyword, const BatchOptions &options,
    std::shared_ptr<const PacedRequests> paced)
{
    BatchKeywordResult result;
    result.earlierDocument = CompleteDocument(keyword, options);
    const QList<StepError> earlierErrors = result.earlierDocument
        ? ReadStepErrors(result.earlierDocument->value(u"errors"_s).toArray())
        : QList<StepError>();
    // A complete earlier document is reused unless retryFailed is on and the document lists
    // errors. With retryFailed on, a document listing 2 errors is asked again, and one listing
    // none is still skipped.
    if (result.earlierDocument && !(options.retryFailed && !earlierErrors.isEmpty())) {
        result.state = BatchKeywordState::Skipped;
        return result;
    }
    const std::atomic<bool> *cancel = options.cancel;
    result.query = RunQueryToEnd(keyword.keyword, options.source, std::move(paced),
        cancel ? std::function<bool()>([cancel] { return cancel->load(); })
               : std::function<bool()>());
    const FinishedQuery &query = *result.query;
    result.errors = StepErrors(query.outcomes);
    // A query given up part of the way may have left steps out without a failure: whatever
    // it made is no document.
    if (!query.target->IsCurrent()) {
        result.state = BatchKeywordState::Cancelled;
        return result;
    }
    // The new answer replaces an earlier document only when not every step failed and it has no
    // more errors than before. With 2 earlier errors, 3 new errors keep the earlier document, and
    // 2 new errors replace it.
    if (result.earlierDocument
        && (query.outcomes.EveryStepFailed() || result.errors.size() > earlierErrors.size())) {
        result.state = BatchKeywordState::KeptEarlier;
        return result;
    }
    // Nothing is written, so the next run asks this keyword again.
    if (query.outcomes.EveryStepFailed()) {
        result.state = BatchKeywordState::Failed;
        return result;
    }
    result.document
        = QueryDocumentJson(*query.target, keyword.keyword, options.cookieLoaded, result.errors);
    // A write failure keeps earlierDocument set, so the caller can still fall back on it.
    result.writeError = WriteKeywordFiles(keyword, query, result.document, options);
    if (!result.writeError.isEmpty())
        result.state = BatchKeywordState::NotWritten;
    else
        result.state
            = result.errors.isEmpty() ? BatchKeywordState::Done : BatchKeywordState::PartlyFailed;
    return result;
}

BatchResult RunKeywordBatch(const QList<BatchKeyword> &keywords, const BatchOptions &options,
    const BatchProgressReport &report)
{
    QList<BatchSummaryRow> rows; // one per distinct keyword, in the file's order
    QHash<int, qsizetype> rowOfNumber;
    // This relies on the first occurrence coming earlier in the list, as ParseBatchKeywords makes
    // it, so the row at rowOfNumber already exists.
    for (const BatchKeyword &keyword : keywords) {
        if (keyword.IsDuplicate()) {
            rows[rowOfNumber.value(keyword.firstNumber)].duplicates.append(keyword.number);
            continue;
        }
        rowOfNumber.insert(keyword.number, rows.size());
        rows.append({keyword, {}, false, {}, {}, {}, {}});
    }
    BatchResult result;
    result.total = int(rows.size());
    // When the folder cannot be made, no keyword is asked and `failed` stays 0.
    if (!QDir().mkpath(options.directory)) {
        result.summaryError = options.directory + u": 无法创建文件夹"_s;
        return result;
    }

    std::mutex lock;
    qsizetype next = 0; // guarded by lock
    BatchProgress progress; // the counters, guarded by lock
    progress.total = result.total;
    PaceEstimate pace; // guarded by lock
    // One ServicePacing serves every worker, so the jobs together keep to the services' pace.
    const auto pacing = std::make_shared<ServicePacing>(options.waitReport);
    const auto work = [&] {
        for (;;) {
            qsizetype index = 0;
            {
                std::lock_guard guard(lock);
                if (next == rows.size())
                    return;
                index = next++;
            }
            BatchSummaryRow &row = rows[index]; // this thread's alone until the end
            BatchProgress told;
            told.keyword = row.keyword;
            const BatchKeywordResult done = ResearchBatchKeyword(row.keyword, options, pacing);
            // Skipped keywords have no query, so they do not feed the pace estimate.
            if (done.query) {
                std::lock_guard guard(lock);
                pace.Count(done.query->outcomes);
            }
            told.state = done.state;
            told.errors = done.errors;
            told.writeError = done.writeError;
            // What the earlier document says: the summary row when it stays.
            BatchSummaryRow earlierRow = row;
            if (done.earlierDocument) {
                ReadSummaryFigures(*done.earlierDocument, earlierRow);
                earlierRow.hasDocument = true;
            }
            // Skipped rows take the earlier document's figures. Done and PartlyFailed rows take
            // this run's Summary table. Any other state with an earlier document (KeptEarlier, or
            // NotWritten or Cancelled over one) keeps the earlier figures, and the rest keep only
            // their errors. The assignment inside the condition sets hasDocument on every branch
            // past the first.
            if (done.state == BatchKeywordState::Skipped) {
                row = earlierRow;
            } else if (row.hasDocument = done.state == BatchKeywordState::Done
                           || done.state == BatchKeywordState::PartlyFailed;
                       row.hasDocument) {
                row.errors = done.errors;
                ReadSummaryFigures(done.query->target->Table(ResultListKind::Summary), row);
                row.insight = done.query->insight;
            } else if (done.earlierDocument) {
                row = earlierRow; // the earlier document is still there (its rename never came)
            } else {
                row.errors = done.errors;
                if (done.query)
                    row.insight = done.query->insight;
            }
            // The lock is held through report(), which is why reports come one at a time; a slow
            // report also delays the other workers' next claims.
            std::lock_guard guard(lock);
            ++progress.done;
            progress.failed += row.Failed() ? 1 : 0;
            progress.queried += told.state == BatchKeywordState::Skipped ? 0 : 1;
            result.notWritten += told.state == BatchKeywordState::NotWritten ? 1 : 0;
            told.done = progress.done;
            told.total = progress.total;
            told.failed = progress.failed;
            told.queried = progress.queried;
            told.paceLeft = pace.TimeLeft(progress.total - progress.done);
            if (report)
                report(told);
        }
    };
    // The thread count is clamped to between 1 and the number of rows: jobs 8 with 3 rows gives 3
    // threads, and with 0 rows the single thread returns at once.
    RunOnThreads(std::clamp(options.jobs, 1, int(std::max<qsizetype>(rows.size(), 1))), work);

    // Counted from the final rows after all threads have joined.
    for (const BatchSummaryRow &row : rows)
        result.failed += row.Failed() ? 1 : 0;
    result.summaryError = WriteBatchSummary(options.directory, rows);
    return result;
}

} // namespace kw
