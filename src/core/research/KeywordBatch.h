#pragma once

#include "core/research/QueryDocument.h"
#include "core/research/QueryRun.h"
#include "core/research/ServicePacing.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

// Many keywords researched in one run: each keyword's query document written to a folder,
// resumable after an interruption.
namespace kw {

// One non-blank line of a keyword file.
struct BatchKeyword
{
    int number = 0; // 1-based among the non-blank lines; names the keyword's files
    QString keyword; // without the blanks around it
    int firstNumber = 0; // for a keyword that came before: the number of its first line; else 0

    bool IsDuplicate() const { return firstNumber != 0; }
    bool operator==(const BatchKeyword &) const = default;
};

// The keywords of a file's text: UTF-8, one per line (LF or CR LF), blanks around a keyword
// ignored, blank lines skipped; a keyword seen before is marked as its duplicate.
QList<BatchKeyword> ParseBatchKeywords(const QByteArray &text);
// The file read and parsed; nothing, with the reason in `error`, when it cannot be read.
std::optional<QList<BatchKeyword>> ReadBatchKeywords(const QString &path, QString *error);

// DIR/NNNN.json and DIR/NNNN: names from the line number only (at least four digits), never
// from the keyword.
QString BatchDocumentPath(const QString &directory, int number);
QString BatchWorkbookDirectory(const QString &directory, int number);

struct BatchOptions
{
    QString directory; // where the documents go (made when missing)
    int jobs = 2; // queries at once
    bool workbooks = false; // the five workbooks of each keyword in DIR/NNNN/
    bool cookieLoaded = false; // the documents' "serviceCookie"
    // Keywords whose complete document names failed steps are asked again; the new answer
    // replaces the document only when it failed no more steps than the document names.
    bool retryFailed = false;
    // Told when a service refused a request that waits to ask again (the run's requests keep
    // to the services' pace: ServicePacing).
    PacingWaitReport waitReport {};
    // Where the readings of these queries come from (the timeline's ReadingSource).
    QString source = ReadingSource::Batch.toString();
    // Set from another thread: the queries running stop at once and leave no document.
    const std::atomic<bool> *cancel = nullptr;
};

// How one keyword ended in a run.
enum class BatchKeywordState {
    Done, // every step answered; document written
    PartlyFailed, // document written; some steps failed
    Failed, // every step failed: no document (retried by the next run)
    Skipped, // complete from an earlier run: not asked again
    NotWritten, // its document or workbooks could not be written
    KeptEarlier, // asked again (retryFailed), failed more steps: the earlier document stays
    Cancelled, // stopped part-way by BatchOptions::cancel: no document (asked by the next run)
};

struct BatchProgress
{
    BatchKeyword keyword;
    BatchKeywordState state = BatchKeywordState::Done;
    QList<StepError> errors; // of this run's query
    QString writeError; // for NotWritten: what could not be written and why
    int done = 0; // keywords finished so far (skipped ones included)
    int total = 0; // distinct keywords
    int failed = 0; // finished keywords with a failed step (so far)
    int queried = 0; // keywords asked for in this run so far
    // What the keywords left take at least at the services' pace (zero when unpaced or not
    // known yet).
    std::chrono::milliseconds paceLeft {0};
};

struct BatchResult
{
    int total = 0; // distinct keywords
    int failed = 0; // keywords with a failed step (from this run or read back)
    int notWritten = 0;
    QString summaryError; // the summary files could not be written: why
};

// How one keyword of a run was researched (see ResearchBatchKeyword).
struct BatchKeywordResult
{
    BatchKeywordState state = BatchKeywordState::Done;
    QList<StepError> errors; // of this run's query
    QString writeError; // for NotWritten
    // Skipped and KeptEarlier, and NotWritten over one: the document an earlier run left.
    std::optional<QJsonObject> earlierDocument;
    std::optional<FinishedQuery> query; // asked in this run: the finished query
    QByteArray document; // asked in this run: its document (also when it was not written)
};

// One keyword of a run: skipped when its document is complete from an earlier run (unless
// retryFailed asks a failed one again), else its query run (recorded as RunQueryToEnd records
// it, from options.source) and its files written, the document last.
// The requests of its query keep to `paced` (the run's ServicePacing) when given.
BatchKeywordResult ResearchBatchKeyword(const BatchKeyword &keyword, const BatchOptions &options,
    std::shared_ptr<const PacedRequests> paced = {});

// Told after each keyword, from the thread that ran it, one call at a time.
using BatchProgressReport = std::function<void(const BatchProgress &)>;

// Runs the query of the window for every distinct keyword whose document is not complete yet
// (with `options.retryFailed`, also for those whose document names failed steps),
// `options.jobs` at a time, and writes its document (atomically, after its workbooks); then
// writes DIR/summary.json and DIR/summary.xlsx from every document. Each query is recorded in
// the history file and the database as the window records it. The requests of every job keep
// to the services' pace together.
BatchResult RunKeywordBatch(const QList<BatchKeyword> &keywords, const BatchOptions &options,
    const BatchProgressReport &report = {});

} // namespace kw
