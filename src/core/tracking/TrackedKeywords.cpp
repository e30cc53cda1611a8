/*
 * Cleans keyword lists, given directly or taken from the favourites, into the tracked set. It also
 * renders tracked keywords and a round's outcome as JSON text, one object per line, so scripts can
 * parse them and people can scan them.
 */
#include "core/tracking/TrackedKeywords.h"

#include "core/json/JsonOutput.h"
#include "core/results/FavouritesStore.h"

#include <QSet>

namespace kw {
namespace {

// Items as the lines of a JSON array, "[]" without any.
QByteArray JsonLines(const QList<QByteArray> &items)
{
    // Two items A and B come out on four lines, "[", "    A,", "    B", "]"; an empty list gives
    // "[]" on one line.
    if (items.isEmpty())
        return "[]";
    return "[\n    " + items.join(",\n    ") + "\n]";
}

} // namespace

QStringList TrackableKeywords(const QStringList &keywords)
{
    QStringList trackable;
    QSet<QString> seen;
    for (const QString &keyword : keywords) {
        const QString trimmed = keyword.trimmed();
        // Duplicates are judged after trimming, so " a " and "a" count once, and the first one
        // keeps its place in the order.
        if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
            seen.insert(trimmed);
            trackable.append(trimmed);
        }
    }
    return trackable;
}

QStringList FavouriteKeywords(const FavouritesStore &store)
{
    QStringList keywords;
    for (const FavouriteRow &row : store.Rows())
        keywords.append(row.cells.value(1));
    return TrackableKeywords(keywords);
}

QByteArray TrackedListJson(const QList<TrackedKeyword> &tracked)
{
    QList<QByteArray> items;
    for (const TrackedKeyword &keyword : tracked)
        items.append("{\"keyword\": " + JsonText(keyword.keyword)
            + ", \"since\": " + JsonText(ReadingTimeText(keyword.since)) + ", \"lastRun\": "
            + (keyword.lastRun.isValid() ? JsonText(ReadingTimeText(keyword.lastRun))
                                         : QByteArray("null"))
            + '}');
    return "{\"tracked\": " + JsonLines(items) + "}\n";
}

QByteArray TrackRoundJson(const TrackRoundResult &round)
{
    QList<QByteArray> items;
    for (const TrackAlert &alert : round.alerts)
        items.append(TrackAlertJson(alert));
    return "{\"keywords\": " + QByteArray::number(round.keywords) + ", \"failed\": "
        + QByteArray::number(round.failed) + ", \"alerts\": " + JsonLines(items) + "}\n";
}

} // namespace kw
