#pragma once

#include "core/timeline/TimelineReading.h"

#include <QList>

// Recording into the process's store as queries and rank lookups finish. A recording that fails
// (a locked or damaged store, a full disk, an unreachable server) never stops what recorded
// it: it is told through the timeline's notice receiver, once until a recording succeeds
// again. Call from workers, never the GUI thread.
namespace kw {

bool RecordTimelineReading(TimelineReading &reading);
bool RecordRankReadings(QList<RankReading> &ranks);

} // namespace kw
