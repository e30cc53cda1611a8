/*
 * Records readings and rank readings into the process's default store, turning the store's error
 * text into success or failure.
 */
#include "core/timeline/TimelineRecorder.h"

#include "core/timeline/TimelineStore.h"

#include <atomic>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

std::atomic<bool> g_failing {false}; // the last recording failed (and was told)

bool Recorded(const TimelineStore &store, const QString &error)
{
    if (error.isEmpty()) {
        g_failing = false;
        return true;
    }
    // exchange answers the old flag, so of a run of failures across workers only the first is
    // told; a success clears it.
    if (!g_failing.exchange(true))
        TellTimelineNotice(
            u"时间线记录失败：%1（%2）"_s.arg(error, store.Location().Description()));
    return false;
}

} // namespace

bool RecordTimelineReading(TimelineReading &reading)
{
    const auto store = TimelineStore::Default();
    return Recorded(*store, store->Record(reading));
}

bool RecordRankReadings(QList<RankReading> &ranks)
{
    if (ranks.isEmpty())
        return true;
    const auto store = TimelineStore::Default();
    return Recorded(*store, store->Record(ranks));
}

} // namespace kw
