/*
 * Builds the JSON documents of a keyword's history and of the keyword list as hand-joined byte
 * text, with string values written through AppendJsonText. Each list puts one entry on a line.
 */
#include "core/timeline/TimelineDocuments.h"

#include "core/timeline/TimelineJson.h"

using namespace Qt::StringLiterals;

namespace kw {
namespace {

template<typename T, typename Write>
void AppendLines(QByteArray &out, const QList<T> &items, Write write)
{
    // An empty list stays on one line as "[]"; two items give "[\n    A,\n    B\n  ]", entries
    // indented four spaces and the bracket two.
    if (items.isEmpty()) {
        out += "[]";
        return;
    }
    out += '[';
    for (qsizetype i = 0; i < items.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        out += write(items[i]);
    }
    out += "\n  ]";
}

// A time is written as the JSON string of ReadingTimeText.
QByteArray TimeJson(const QDateTime &time)
{
    QByteArray out;
    AppendJsonText(out, ReadingTimeText(time));
    return out;
}

} // namespace

QByteArray ReadingJson(const TimelineReading &r)
{
    QByteArray out = "{\"time\": " + TimeJson(r.time) + ", \"source\": ";
    AppendJsonText(out, r.source);
    out += ", \"categoryPath\": ";
    AppendJsonText(out, r.categoryPath);
    out += ", \"itemscout\": " + FiguresJson(r.itemscout)
        + ", \"pandarank\": " + FiguresJson(r.pandarank)
        + ", \"errors\": " + CheckedJsonArray(r.errors) + ", \"yearGrowth\": "
        + (r.yearGrowth ? QByteArray::number(*r.yearGrowth, 'g', 10) : "null")
        + ", \"seasonal\": " + (r.seasonal ? (*r.seasonal ? "true" : "false") : "null")
        + ", \"season\": " + (r.season ? SeasonJson(*r.season) : "null");
    return out + '}';
}

QByteArray RankReadingJson(const RankReading &k)
{
    QByteArray out = "{\"time\": " + TimeJson(k.time) + ", \"mall\": ";
    AppendJsonText(out, k.mall);
    out += ", \"rank\": ";
    // rank, rankText and error are each null when unset.
    AppendJsonTextOrNull(out, k.rank);
    out += ", \"rankText\": ";
    AppendJsonTextOrNull(out, k.rankText);
    out += ", \"error\": ";
    AppendJsonTextOrNull(out, k.error);
    return out + '}';
}

QByteArray TimelineHistoryJson(const TimelineHistory &history)
{
    QByteArray out = "{\n  \"keyword\": ";
    AppendJsonText(out, history.keyword);
    // A capacity guess per entry; a longer document still grows as needed.
    out.reserve(history.readings.size() * 900 + history.ranks.size() * 150);
    out += ",\n  \"readings\": ";
    AppendLines(out, history.readings, ReadingJson);
    out += ",\n  \"ranks\": ";
    AppendLines(out, history.ranks, RankReadingJson);
    return out + "\n}\n";
}

QByteArray TimelineKeywordsJson(const QList<TimelineKeyword> &keywords)
{
    QByteArray out = "{\n  \"keywords\": ";
    AppendLines(out, keywords, [](const TimelineKeyword &k) {
        QByteArray line = "{\"keyword\": ";
        AppendJsonText(line, k.keyword);
        // The counts are plain JSON numbers; first and last are time strings.
        return line + ", \"readings\": " + QByteArray::number(k.readings)
            + ", \"ranks\": " + QByteArray::number(k.ranks) + ", \"first\": " + TimeJson(k.first)
            + ", \"last\": " + TimeJson(k.last) + '}';
    });
    return out + "\n}\n";
}

} // namespace kw
