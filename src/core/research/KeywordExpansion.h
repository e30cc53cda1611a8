#pragma once

#include "core/research/ExpandMap.h"
#include "core/research/KeywordBatch.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kw {

class Settings;

// The identity of a keyword in a discovery: two keywords are the same when their keys match
// (blanks at the ends removed, case folded, runs of inner blanks made one blank).
QString ExpandKeywordKey(const QString &keyword);

struct ExpandOptions
{
    QString seed;
    QString directory; // the documents NNNN.json, expand.json (made when missing)
    int depth = 2; // the deepest depth asked; the seed is depth 0
    int limit = 300; // most keywords asked, the seed included
    int jobs = 2; // queries at once
    double minVolume = 500; // 搜索量 that ranks a keyword first
    bool workbook = false; // also DIR/expand.xlsx
    bool cookieLoaded = false; // the documents' "serviceCookie"
    // Told when a service refused a request that waits to ask again (the requests keep to the
    // services' pace, as a batch's do).
    PacingWaitReport waitReport {};

    // The settings expand/depth, expand/limit and expand/minVolume (the defaults above where
    // one is not a number in its range); seed, folder and the rest as above.
    static ExpandOptions FromSettings(const Settings &settings);
};

// Told after each keyword, from the thread that ran it, one call at a time.
struct ExpandProgress
{
    // The keyword (its document number and the spelling asked), how it ended, and the counts:
    // `done` keywords finished, `total` keywords found so far (at most the limit).
    BatchProgress batch;
    int depth = 0;
    QString from; // empty for the seed
};
using ExpandProgressReport = std::function<void(const ExpandProgress &)>;

struct ExpandResult
{
    QList<ExpandRow> rows; // ranked
    int failed = 0; // rows with a failed step or without a document
    int notWritten = 0; // keywords whose document could not be written
    bool cancelled = false; // Cancel() stopped it: expand.json was not written
    QString error; // the folder, expand.json or expand.xlsx could not be written: why
};

// Keyword discovery: from the seed (depth 0), breadth first, each keyword's query (the batch's,
// with its documents and resumption) gives the keywords of the next depth: itemscout's related
// keywords, then PANDA Rank's related and category keywords, in the order the settled lists
// hold them. Each keyword is asked once (see ExpandKeywordKey), the first spelling found; within
// a depth in the order found. It stops when the deepest depth has been asked or `limit`
// keywords have. A keyword's number (its document DIR/NNNN.json) is its place in that order,
// so a run after an interruption finds the same keywords under the same numbers and asks only
// those without a complete document. At the end the rows are ranked and DIR/expand.json (and
// with `workbook` DIR/expand.xlsx) written.
//
// Up to `jobs` queries run at once: a keyword starts as soon as every keyword found before it is
// known, so a slow keyword holds back only what it leads to.
class KeywordExpansion final
{
public:
    explicit KeywordExpansion(ExpandOptions options, ExpandProgressReport report = {});
    KeywordExpansion(const KeywordExpansion &) = delete;
    KeywordExpansion &operator=(const KeywordExpansion &) = delete;

    // Runs the discovery on this thread's workers and answers once it has ended.
    ExpandResult Run();
    // From any thread (also from the progress report): no keyword starts any more, the queries
    // running are given up and leave no document, and Run() answers soon with `cancelled`.
    void Cancel();

private:
    struct Node
    {
        BatchKeyword keyword;
        int depth = 0;
        int parent = -1;
        bool finished = false;
        ExpandRow row;
        QStringList found; // the keywords its lists lead to, in order
    };

    // What researching one keyword gave.
    struct Researched
    {
        BatchKeywordResult result;
        ExpandRow row;
        QStringList found;
    };

    void Work();
    // Researches one keyword (without the lock): its row and the keywords it leads to.
    Researched Research(const Node &node) const;
    // Adds the keywords of the finished nodes at the front of the order (under the lock).
    void Settle();
    bool Ended() const { return m_settled == m_nodes.size(); }

    const ExpandOptions m_options;
    const ExpandProgressReport m_report;
    BatchOptions m_batch; // the options of each keyword's query
    std::shared_ptr<const ServicePacing> m_pacing; // the run's pace, shared by its jobs
    std::atomic<bool> m_cancel = false;

    std::mutex m_lock;
    std::condition_variable m_wake;
    QList<Node> m_nodes; // guarded by m_lock: every keyword found, in the order asked
    QSet<QString> m_keys; // guarded by m_lock: ExpandKeywordKey of every node
    qsizetype m_next = 0; // guarded by m_lock: the next node to start
    qsizetype m_settled = 0; // guarded by m_lock: nodes finished whose keywords are added
    BatchProgress m_progress; // guarded by m_lock: the counters
    int m_notWritten = 0; // guarded by m_lock
};

} // namespace kw
