#pragma once

#include "core/runtime/TextShown.h"
#include "core/tracking/TrackAlerts.h"

#include <QString>
#include <QStringList>

// The alerts of the tracking rounds as the 提醒 list shows them.
namespace kw {

namespace AlertColumn {
enum : int { Number, Time, Keyword, What, Before, After, Count };
} // namespace AlertColumn

// What moved, for people: 排名上升, 搜索量下降 (itemscout), ...; the kind itself where it is
// none of the known ones. The texts are Chinese, or as `shown` shows them.
QString AlertKindText(const TrackAlert &alert, const TextShown &shown = {});
// The cells of an alert's row: its number, the time (local), the keyword, what moved, the
// figure before and after ("无排名" for a rank not known on that side, "—" for another figure).
QStringList AlertRowCells(const TrackAlert &alert, int number, const TextShown &shown = {});

} // namespace kw
