/*
 * Turns a tracking alert into the text cells of its row in the alerts list, naming its kind and
 * filling figures that are not known.
 */
#include "core/tracking/AlertRows.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

bool IsRankKind(const QString &kind)
{
    return kind == AlertKind::RankUp || kind == AlertKind::RankDown || kind == AlertKind::RankLost
        || kind == AlertKind::RankFound;
}

} // namespace

QString AlertKindText(const TrackAlert &alert, const TextShown &shown)
{
    // An unknown kind keeps its own text; a known one is replaced by its name as `shown` shows it,
    // and either way ServiceSuffix is appended.
    static constexpr std::pair<QStringView, QStringView> names[] {{AlertKind::RankUp, u"排名上升"},
        {AlertKind::RankDown, u"排名下降"}, {AlertKind::RankLost, u"排名丢失"},
        {AlertKind::RankFound, u"排名出现"}, {AlertKind::VolumeUp, u"搜索量上升"},
        {AlertKind::VolumeDown, u"搜索量下降"}, {AlertKind::CompetitionBand, u"竞争率变化"}};
    QString text = alert.kind;
    for (const auto &[kind, name] : names)
        if (alert.kind == kind)
            text = ShownBy(shown, name.toString());
    return text + ServiceSuffix(alert);
}

QStringList AlertRowCells(const TrackAlert &alert, int number, const TextShown &shown)
{
    // A missing before or after figure is 无排名 for the four rank kinds and a dash for the others.
    const QString unknown = IsRankKind(alert.kind) ? ShownBy(shown, u"无排名"_s) : u"—"_s;
    // Sized to AlertColumn::Count so that every column index assigned below is in range.
    QStringList cells(AlertColumn::Count);
    cells[AlertColumn::Number] = QString::number(number);
    cells[AlertColumn::Time] = alert.time.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    cells[AlertColumn::Keyword] = alert.keyword;
    cells[AlertColumn::What] = AlertKindText(alert, shown);
    cells[AlertColumn::Before] = alert.before.value_or(unknown);
    cells[AlertColumn::After] = alert.after.value_or(unknown);
    return cells;
}

} // namespace kw
