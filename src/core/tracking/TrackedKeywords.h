#pragma once

#include "core/timeline/TimelineStore.h"
#include "core/tracking/TrackRound.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The tracked keywords as people and scripts name them and read them.
namespace kw {

class FavouritesStore;

// The keywords given, blanks around each removed, blank ones dropped, each once.
QStringList TrackableKeywords(const QStringList &keywords);
// The keyword of every favourite (its column 1), in the list's order.
QStringList FavouriteKeywords(const FavouritesStore &store);

// {"tracked": [{"keyword": K, "since": TIME, "lastRun": TIME|null}, ...]}, one keyword a line.
QByteArray TrackedListJson(const QList<TrackedKeyword> &tracked);
// {"keywords": N, "failed": N, "alerts": [A, ...]}, one alert a line.
QByteArray TrackRoundJson(const TrackRoundResult &round);

} // namespace kw
