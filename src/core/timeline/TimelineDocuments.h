#pragma once

#include "core/timeline/TimelineStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

// kwdesk-cli history's documents: built here, printed by the command line.
namespace kw {

// {"keyword": K, "readings": [R, ...], "ranks": [K, ...]}, oldest first, one reading a line.
QByteArray TimelineHistoryJson(const TimelineHistory &history);
// {"keywords": [{"keyword": K, "readings": N, "ranks": N, "first": TIME, "last": TIME}, ...]}
QByteArray TimelineKeywordsJson(const QList<TimelineKeyword> &keywords);
// One reading as R: {"time", "source", "categoryPath", "itemscout": {LABEL: TEXT|null},
// "pandarank": {...}, "errors": [...], "yearGrowth", "seasonal", "season"}.
QByteArray ReadingJson(const TimelineReading &reading);
// One rank reading: {"time", "mall", "rank", "rankText", "error"}.
QByteArray RankReadingJson(const RankReading &rank);

} // namespace kw
