/*
 * Breadth-first keyword discovery built on ResearchBatchKeyword. Run seeds the node list with the
 * trimmed seed, starts the workers on Work, and then ranks the rows and writes the expand files
 * unless the run was cancelled. Workers take the next node index under m_lock, research it with
 * the lock released, then store the result and call Settle, which adds keywords from finished
 * nodes strictly in node order. Idle workers wait on m_wake, which every finish and Cancel signal,
 * and they check again at least every CancelCheck. The run ends when every node is settled, or on
 * cancel.
 */
#include "core/research/KeywordExpansion.h"

#include "core/concurrency/RunOnThreads.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// How long a waiting worker sleeps at most before it looks at the cancel flag again.
constexpr auto CancelCheck = std::chrono::milliseconds(100);

// The lists whose keywords lead on, in the order they are taken.
constexpr ResultListKind LeadingLists[] = {
    ResultListKind::ItemscoutRelated, ResultListKind::PandaRelated, ResultListKind::PandaCategory};
// Column 1 of each list row holds the keyword text. A row without a string there gives empty text,
// which Settle skips.
constexpr int KeywordColumn = 1;

// Duplicates across the lists are kept here and removed later by Settle through m_keys.
QStringList FoundKeywords(const QJsonObject &document)
{
    QStringList found;
    const QJsonObject lists = document.value(u"lists"_s).toObject();
    for (const ResultListKind kind : LeadingLists)
        for (const QJsonValue &row :
            lists.value(ListKey(kind)).toObject().value(u"rows"_s).toArray())
            found.append(row.toArray().at(KeywordColumn).toString());
    return found;
}

// Text that is not a number, or that falls outside [low, high], gives the fallback: a limit of "0"
// falls back to 300, and " 5 " reads as 5.
int SettingNumber(const Settings &settings, Setting id, int low, int high, int fallback)
{
    bool ok = false;
    const int value = settings.Value(id).trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

} // namespace

QString ExpandKeywordKey(const QString &keyword)
{
    // simplified() trims the ends and collapses inner runs of blanks, so "Red  Shoes " and "red
    // shoes" share a key.
    return keyword.simplified().toCaseFolded();
}

ExpandOptions ExpandOptions::FromSettings(const Settings &settings)
{
    ExpandOptions options;
    options.depth = SettingNumber(settings, Setting::ExpandDepth, 0, 1000, options.depth);
    options.limit = SettingNumber(settings, Setting::ExpandLimit, 1, 1000000, options.limit);
    options.minVolume
        = SettingNumber(settings, Setting::ExpandMinVolume, 0, 2147483647, int(options.minVolume));
    return options;
}

KeywordExpansion::KeywordExpansion(ExpandOptions options, ExpandProgressReport report)
    : m_options(std::move(options))
    , m_report(std::move(report))
{
    // retryFailed and workbooks keep their defaults (false), so a node with a complete document is
    // Skipped and its document reused.
    m_batch.directory = m_options.directory;
    m_batch.jobs = m_options.jobs;
    m_batch.cookieLoaded = m_options.cookieLoaded;
    m_batch.source = ReadingSource::Expand.toString();
    m_batch.cancel = &m_cancel;
    m_batch.waitReport = m_options.waitReport;
    // All the jobs keep to the services' pace together, as a batch's do.
    m_pacing = std::make_shared<ServicePacing>(m_batch.waitReport);
}

void KeywordExpansion::Cancel()
{
    // notify_all() lets waiting workers return without first sleeping out CancelCheck.
    m_cancel = true;
    m_wake.notify_all();
}

ExpandResult KeywordExpansion::Run()
{
    ExpandResult result;
    const QString seed = m_options.seed.trimmed();
    if (seed.isEmpty()) {
        result.error = u"请输入关键词"_s;
        return result;
    }
    if (!QDir().mkpath(m_options.directory)) {
        result.error = m_options.directory + u": 无法创建文件夹"_s;
        return result;
    }
    {
        std::lock_guard guard(m_lock);
        // The seed is node number 1 at depth 0 with no parent.
        m_nodes = {Node {{1, seed, 0}, 0, -1, false, {}, {}}};
        m_keys = {ExpandKeywordKey(seed)};
        m_next = m_settled = 0;
        m_progress = {};
        m_notWritten = 0;
        m_progress.total = 1;
    }
    RunOnThreads(m_options.jobs, [this] { Work(); });

    // The workers have all returned, so m_nodes is read here without the lock. A cancelled run
    // returns its rows unranked and writes no files.
    result.cancelled = m_cancel;
    for (const Node &node : m_nodes) {
        result.rows.append(node.row);
        result.failed += node.row.Failed() ? 1 : 0;
    }
    result.notWritten = m_notWritten;
    if (result.cancelled)
        return result;
    RankExpandRows(result.rows, m_options.minVolume);
    result.error = WriteExpandFiles(m_options.directory, seed, result.rows, m_options.workbook);
    return result;
}

KeywordExpansion::Researched KeywordExpansion::Research(const Node &node) const
{
    Researched done;
    done.result = ResearchBatchKeyword(node.keyword, m_batch, m_pacing);
    const BatchKeywordResult &result = done.result;
    BatchSummaryRow &summary = done.row.summary;
    summary.keyword = node.keyword;
    summary.errors = result.errors;
    summary.hasDocument = result.state == BatchKeywordState::Done
        || result.state == BatchKeywordState::PartlyFailed
        || result.state == BatchKeywordState::Skipped;
    done.row.depth = node.depth;
    // A document that could not be written still leads on; one never made has no figures.
    QJsonObject document;
    // When both exist, the earlier document is read, not the bytes of this run.
    if (result.earlierDocument)
        document = *result.earlierDocument;
    else if (!result.document.isEmpty())
        document = QJsonDocument::fromJson(result.document).object();
    if (!document.isEmpty()) {
        ReadSummaryFigures(document, summary);
        done.found = FoundKeywords(document);
    }
    return done;
}

void KeywordExpansion::Work()
{
    std::unique_lock guard(m_lock);
    for (;;) {
        // A worker waits while nodes are still pending but none is ready to start; Ended() is true
        // once every node is settled.
        while (!m_cancel && !Ended() && m_next == m_nodes.size())
            m_wake.wait_for(guard, CancelCheck);
        if (m_cancel || Ended())
            return;
        const qsizetype index = m_next++;
        // The node is copied because Settle may append to m_nodes and move its elements.
        const Node node = m_nodes[index];
        guard.unlock();
        Researched done = Research(node);
        guard.lock();
        // The node is never marked finished; m_cancel is already set, so the other workers stop as
        // well.
        if (done.result.state == BatchKeywordState::Cancelled)
            return;

        const QString from = node.parent < 0 ? QString() : m_nodes[node.parent].keyword.keyword;
        const bool failed = done.row.Failed();
        {
            Node &finished = m_nodes[index]; // not held past Settle(), which adds nodes
            finished.row = std::move(done.row);
            finished.row.from = from;
            finished.found = std::move(done.found);
            finished.finished = true;
        }
        // Settle may add nodes, so the waiting workers are woken to start them.
        Settle();
        m_wake.notify_all();

        BatchProgress &counts = m_progress;
        ++counts.done;
        counts.total = int(m_nodes.size());
        counts.failed += failed ? 1 : 0;
        counts.queried += done.result.state == BatchKeywordState::Skipped ? 0 : 1;
        m_notWritten += done.result.state == BatchKeywordState::NotWritten ? 1 : 0;
        if (m_report) {
            ExpandProgress told {counts, node.depth, from};
            told.batch.keyword = node.keyword;
            told.batch.state = done.result.state;
            told.batch.errors = done.result.errors;
            told.batch.writeError = done.result.writeError;
            // This is called with m_lock held, so reports come one at a time. Calling Cancel()
            // from the report is possible because Cancel does not take the lock.
            m_report(told);
        }
    }
}

void KeywordExpansion::Settle()
{
    // Only an unbroken prefix of finished nodes is settled. If node 3 finishes before node 2, its
    // keywords wait for node 2, so numbering stays in breadth-first order whatever the finishing
    // order.
    while (m_settled < m_nodes.size() && m_nodes[m_settled].finished) {
        const qsizetype parent = m_settled++;
        // With depth 2, the seed leads to depth 1 and depth 1 leads to depth 2, but nodes at depth
        // 2 add nothing.
        if (m_nodes[parent].depth >= m_options.depth)
            continue;
        const QStringList found = m_nodes[parent].found;
        for (const QString &keyword : found) {
            // The limit counts every node, seed included; once it is reached, every later parent
            // also breaks at once.
            if (m_nodes.size() >= m_options.limit)
                break;
            const QString key = ExpandKeywordKey(keyword);
            if (key.isEmpty() || m_keys.contains(key))
                continue;
            m_keys.insert(key);
            const int number = int(m_nodes.size()) + 1;
            // The first spelling found is stored trimmed but with its inner blanks as they stand.
            m_nodes.append(Node {{number, keyword.trimmed(), 0}, m_nodes[parent].depth + 1,
                int(parent), false, {}, {}});
        }
    }
}

} // namespace kw
