#pragma once

#include "core/timeline/TimelineStore.h"

#include <QString>
#include <QStringList>

namespace kw {

struct TimelineExportCount
{
    qint64 readings = 0;
    qint64 ranks = 0;
};

// What FILE's ending asks for: .xlsx or .csv (any case); none for another ending.
enum class TimelineExportFormat { Xlsx, Csv };
std::optional<TimelineExportFormat> TimelineExportFormatOf(const QString &path);

// Writes the filter's readings (and for .xlsx its rank readings, on a second sheet 排名) to
// `path`, by its ending: .xlsx with a first sheet 读数 (a title row, then one row per reading:
// time, source, keyword, category path, both services' figures, failed steps), .csv (RFC
// 4180, UTF-8 with a byte-order mark) with the readings only. `itemscoutLabels` and
// `pandaLabels` are the figure columns, in their order; figures under other labels go to a
// last column 其他数据 ("label: value; ..."). Unknown figures are empty cells. The file is
// written beside `path` and renamed over it once complete.
TimelineResult<TimelineExportCount> ExportTimeline(TimelineStore &store, const QString &path,
    const ReadingFilter &filter, const QStringList &itemscoutLabels,
    const QStringList &pandaLabels);

} // namespace kw
