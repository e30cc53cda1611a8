/*
 * Runs one tracking round over the tracked keywords. Worker threads each claim the next keyword,
 * run its query step and its mall rank lookup, then compare the round's new readings with those
 * known before. StartRound fixes the timeline ids after which readings belong to this round and
 * keeps them in round.json, so a killed or cancelled round resumes with the same start. A lock
 * file keeps two rounds in one folder apart. The claim index, the per-keyword alert slots, the
 * counters and the pace estimate sit under one mutex, and each keyword's alerts are appended to
 * the log as soon as it finishes.
 */
#include "core/tracking/TrackRound.h"

#include "core/concurrency/RunOnThreads.h"
#include "core/research/QueryDocument.h"
#include "core/research/RankLookup.h"
#include "core/research/ResearchReadings.h"
#include "core/settings/Settings.h"
#include "core/timeline/TimelineStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <mutex>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// How many of a keyword's latest readings are looked through for the last known figures.
constexpr int LookBack = 60;
// Kept in the round folder while a round is unfinished, and removed when it completes.
const QString RoundFile = u"round.json"_s;

// Where a round starts in the timeline: what it records has greater ids than these.
struct RoundStart
{
    qint64 readingsAfter = 0;
    qint64 ranksAfter = 0;
};

// The start of the unfinished round of these keywords when round.json names the same keywords;
// else a new round's: the newest ids now, the last round's documents removed and round.json
// written.
RoundStart StartRound(const QString &directory, const QStringList &keywords, QString *error)
{
    const QDir folder(directory);
    QFile file(folder.filePath(RoundFile));
    // An earlier round is reused only when its keyword list equals the current one in the same
    // order and both ids are numbers. Anything else, including unparsable JSON, starts a new
    // round.
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject round = QJsonDocument::fromJson(file.readAll()).object();
        QStringList earlier;
        for (const QJsonValue &keyword : round.value(u"keywords"_s).toArray())
            earlier.append(keyword.toString());
        const QJsonValue readings = round.value(u"readingsAfter"_s);
        const QJsonValue ranks = round.value(u"ranksAfter"_s);
        if (earlier == keywords && readings.isDouble() && ranks.isDouble())
            return {qint64(readings.toDouble()), qint64(ranks.toDouble())};
        file.close();
    }
    // The ids that exist now mark the start, so whatever is recorded later counts as this round's.
    const auto newest = TimelineStore::Default()->NewestIds();
    // error must not be null here. On failure, zero ids are returned and the caller stops on the
    // error text.
    if (!newest.Ok()) {
        *error = newest.error;
        return {};
    }
    // Only numbered documents are removed, so round.json and other .json files stay. This way the
    // batch step finds no document left over from the last round.
    static const QRegularExpression document(u"^[0-9]{4,}\\.json$"_s);
    for (const QString &name : folder.entryList({u"*.json"_s}, QDir::Files))
        if (document.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    QSaveFile round(folder.filePath(RoundFile));
    const QByteArray text
        = QJsonDocument(QJsonObject {{u"started"_s, ReadingTimeText(ReadingTimeNow())},
                            {u"readingsAfter"_s, double(newest.value.reading)},
                            {u"ranksAfter"_s, double(newest.value.rank)},
                            {u"keywords"_s, QJsonArray::fromStringList(keywords)}})
              .toJson(QJsonDocument::Indented);
    // The ids are returned even when writing fails; the caller sees the error text and does not go
    // on.
    if (!round.open(QIODevice::WriteOnly) || round.write(text) < 0 || !round.commit())
        *error = round.fileName() + u": "_s + round.errorString();
    return {newest.value.reading, newest.value.rank};
}

// The place of the round's reading among the newest first, or -1.
template<typename Reading>
qsizetype RoundIndex(const QList<Reading> &newestFirst, qint64 after,
    const std::function<bool(const Reading &)> &ofRound)
{
    // The list is newest first, so this finds the newest entry after `after` that ofRound accepts.
    for (qsizetype i = 0; i < newestFirst.size(); ++i)
        if (newestFirst[i].id > after && ofRound(newestFirst[i]))
            return i;
    return -1;
}

// One keyword's round after its query: the rank looked up unless this round has it already,
// then its readings of this round against the ones known before.
struct KeywordRound
{
    QList<TrackAlert> alerts;
    // This is set whether the lookup was made now or earlier in this same round.
    bool rankFailed = false;
    // This is true only when a lookup was made now; it is used for the pace estimate.
    bool rankAsked = false;
};

KeywordRound RankAndCompare(const QString &keyword, const RoundStart &started,
    const TrackRoundOptions &options, const std::shared_ptr<const PacedRequests> &pacing)
{
    KeywordRound round;
    const auto store = TimelineStore::Default();
    const auto ofMall = [&](const RankReading &r) { return r.mall == options.mall; };
    // An empty mall means no rank lookup and no rank comparison.
    if (!options.mall.isEmpty()) {
        const auto ranks = store->LatestRanks(keyword, LookBack);
        const qsizetype earlier
            = ranks.Ok() ? RoundIndex<RankReading>(ranks.value, started.ranksAfter, ofMall) : -1;
        // A rank already recorded in this round (a resumed round) is reused, not asked again, and
        // its failure still counts.
        if (earlier >= 0) {
            round.rankFailed = ranks.value[earlier].error.has_value();
        } else if (!(options.cancel && options.cancel->load())) {
            const ScopedPacedRequests paced(pacing);
            const RankAnswer answer = LookupRank(keyword, options.mall);
            // The answer is recorded before the lists below are read, so they include it.
            RecordRankAnswer(keyword, options.mall, answer);
            round.rankFailed = answer.Failed();
            round.rankAsked = true;
        }
    }
    // Both lists are read after the lookup, so they hold this round's readings.
    const auto readings = store->LatestReadings(keyword, LookBack);
    const auto ranks = store->LatestRanks(keyword, LookBack);
    if (!readings.Ok() || !ranks.Ok())
        return round; // nothing to compare with: told by the timeline where it recorded
    // Only readings whose source is Track count as this round's; a query of another source after
    // the start is passed over here.
    const qsizetype reading = RoundIndex<TimelineReading>(readings.value, started.readingsAfter,
        [](const TimelineReading &r) { return r.source == ReadingSource::Track; });
    const qsizetype rank = options.mall.isEmpty()
        ? -1
        : RoundIndex<RankReading>(ranks.value, started.ranksAfter, ofMall);
    // A missing entry of this round leaves its figures none, which raises no alerts.
    const TrackedFigures now = FiguresOf(reading >= 0 ? &readings.value[reading] : nullptr,
        rank >= 0 ? &ranks.value[rank] : nullptr);
    // Readings recorded after this round's (a query in the window meanwhile) are not before it.
    const TrackedFigures before = LastKnownFigures(
        reading >= 0 ? readings.value.mid(reading + 1) : QList<TimelineReading>(),
        rank >= 0 ? ranks.value.mid(rank + 1) : QList<RankReading>(), options.mall);
    // The alert time is the round's reading time, else its rank time, else now.
    const QDateTime time = reading >= 0 ? readings.value[reading].time
        : rank >= 0                     ? ranks.value[rank].time
                                        : ReadingTimeNow();
    round.alerts = CompareFigures(keyword, before, now, time, options.thresholds);
    // The run is noted even when no alert was raised.
    store->MarkTrackedRun(keyword, time);
    return round;
}

bool QueryFailed(const BatchKeywordResult &done)
{
    // Cancelled is never a failure here, since the round stops on it. Skipped and kept documents
    // count only when their stored errors list is non-empty.
    switch (done.state) {
    case BatchKeywordState::Done:
    case BatchKeywordState::Cancelled:
        return false;
    case BatchKeywordState::Skipped:
    case BatchKeywordState::KeptEarlier:
        return done.earlierDocument
            && !ReadStepErrors(done.earlierDocument->value(u"errors"_s).toArray()).isEmpty();
    case BatchKeywordState::PartlyFailed:
    case BatchKeywordState::Failed:
        return true;
    case BatchKeywordState::NotWritten:
        return !done.errors.isEmpty();
    }
    return false;
}

} // namespace

TrackRoundOptions TrackRoundOptions::FromSettings(const Settings &settings)
{
    TrackRoundOptions options;
    // The round folder is the "track" folder of the data directory.
    options.directory = QDir(settings.DataDirectory()).filePath(u"track"_s);
    options.mall = settings.Value(Setting::MallName).trimmed();
    options.thresholds = AlertThresholds::FromSettings(settings);
    return options;
}

TrackRoundResult RunTrackRound(
    const TrackRoundOptions &options, const QString &alertLog, const TrackProgressReport &report)
{
    TrackRoundResult result;
    const auto tracked = TimelineStore::Default()->Tracked();
    if (!tracked.Ok()) {
        result.error = tracked.error;
        return result;
    }
    QStringList keywords;
    for (const TrackedKeyword &keyword : tracked.value)
        keywords.append(keyword.keyword);
    if (!QDir().mkpath(options.directory)) {
        result.error = options.directory + u": 无法创建文件夹"_s;
        return result;
    }
    // One round at a time (the timer's and one started by hand would ask everything twice); a
    // round killed leaves a lock that the next one takes over.
    QLockFile roundLock(QDir(options.directory).filePath(u"round.lock"_s));
    // tryLock(0) returns at once. The lock is held until this function returns, which covers every
    // worker thread.
    if (!roundLock.tryLock(0)) {
        result.error = u"另一轮跟踪正在进行：%1"_s.arg(roundLock.fileName());
        return result;
    }
    const RoundStart started = StartRound(options.directory, keywords, &result.error);
    if (!result.error.isEmpty())
        return result;
    // This is set only once the round has started, so 0 means it never did.
    result.keywords = int(keywords.size());

    BatchOptions batch;
    batch.directory = options.directory;
    batch.cookieLoaded = options.cookieLoaded;
    batch.waitReport = options.waitReport;
    batch.source = ReadingSource::Track.toString();
    batch.cancel = options.cancel;
    // One pacing object is shared by every worker, so all query and rank steps keep one pace.
    const auto pacing = std::make_shared<ServicePacing>(options.waitReport);

    std::mutex lock;
    qsizetype next = 0; // guarded by lock
    QList<QList<TrackAlert>> alerts(keywords.size()); // each keyword's, guarded by lock
    TrackProgress progress; // the counters, guarded by lock
    progress.batch.total = result.keywords;
    PaceEstimate pace; // guarded by lock
    // Each worker claims the next index under the lock, so each keyword goes to one thread only.
    // It stops at the end of the list or once any worker has seen a cancel.
    const auto work = [&] {
        for (;;) {
            qsizetype index = 0;
            {
                std::lock_guard guard(lock);
                if (next == keywords.size() || result.cancelled)
                    return;
                index = next++;
            }
            // The keyword is numbered from 1 by its place among the tracked keywords.
            const BatchKeyword keyword {int(index) + 1, keywords[index], 0};
            const BatchKeywordResult done = ResearchBatchKeyword(keyword, batch, pacing);
            // A cancelled query stops this worker without comparing or counting the keyword; the
            // other workers stop at their next claim.
            if (done.state == BatchKeywordState::Cancelled) {
                std::lock_guard guard(lock);
                result.cancelled = true;
                return;
            }
            const KeywordRound round = RankAndCompare(keyword.keyword, started, options, pacing);
            const bool failed = QueryFailed(done) || round.rankFailed;

            std::lock_guard guard(lock);
            // Alerts are stored by index, so the result keeps tracked-keyword order whatever order
            // threads finish in.
            alerts[index] = round.alerts;
            if (done.query)
                pace.Count(done.query->outcomes);
            if (round.rankAsked)
                pace.CountBeside(QueryService::Pandarank, 1);
            // A keyword asked again after an interruption told its alerts then.
            if (done.state != BatchKeywordState::Skipped && !alertLog.isEmpty())
                if (const QString error = AppendTrackAlerts(alertLog, round.alerts);
                    !error.isEmpty() && result.error.isEmpty())
                    result.error = error;
            // told is a snapshot taken under the lock, and report is also called under it, so
            // reports never overlap and always see consistent counts.
            TrackProgress told;
            BatchProgress &counts = progress.batch;
            ++counts.done;
            counts.failed += failed ? 1 : 0;
            counts.queried += done.state == BatchKeywordState::Skipped ? 0 : 1;
            progress.alerts += int(round.alerts.size());
            result.notWritten += done.state == BatchKeywordState::NotWritten ? 1 : 0;
            told = progress;
            told.batch.keyword = keyword;
            told.batch.state = done.state;
            told.batch.errors = done.errors;
            told.batch.writeError = done.writeError;
            // Time left is estimated for the keywords not done yet.
            told.batch.paceLeft = pace.TimeLeft(counts.total - counts.done);
            told.rankFailed = round.rankFailed;
            if (report)
                report(told);
        }
    };
    // Between one thread and the keyword count; with no keywords, the one worker returns at once.
    RunOnThreads(std::clamp(options.jobs, 1, int(std::max<qsizetype>(keywords.size(), 1))), work);

    result.failed = progress.batch.failed;
    for (const QList<TrackAlert> &of : std::as_const(alerts))
        result.alerts += of;
    // A cancel that came after the last claim still marks the result as cancelled.
    if (options.cancel && options.cancel->load())
        result.cancelled = true;
    // round.json goes only when every keyword finished without a cancel, so an interrupted round
    // resumes with the same start ids.
    if (!result.cancelled && progress.batch.done == result.keywords)
        QFile::remove(QDir(options.directory).filePath(RoundFile));
    return result;
}

} // namespace kw
