#pragma once

#include "core/research/RankLookup.h"
#include "core/results/FavouritesStore.h"
#include "core/runtime/TextShown.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kw {

class RankLookupRun;

// How far a rank lookup of favourites has come.
struct RankProgress
{
    int total = 0; // lookups to make
    int done = 0; // made or skipped
    int failed = 0; // made and failed (see RankAnswer)
    int skipped = 0; // rows deleted before their turn or before their answer was written
    // The worst outcome of writing the answers into the store (Busy or WriteFailed: some
    // answers were not kept).
    FavouritesStore::Status writeStatus = FavouritesStore::Status::Done;
    bool finished = false;

    // The status bar's text: "查询排名 12/50" while it runs; at the end how many failed (its
    // words as `shown` shows them).
    QString StatusText(const TextShown &shown = {}) const;

    bool operator==(const RankProgress &) const = default;
};

// Looks up where the mall's products rank for favourite keywords and writes each answer into
// its row of the store (columns 10 and 11, and why a lookup failed), by the row's id: a row
// sorted elsewhere meanwhile gets its own rank, a row deleted meanwhile is skipped. The
// keyword is read from the row just before its request, as the list shows it then. The window
// and kwdesk-cli both rank with this.
class FavouritesRanking final
{
public:
    using ProgressHandler = std::function<void(const RankProgress &progress)>;

    // Looks up the rows with these ids, in this order. Id 0 stands for no row: the request is
    // made with an empty keyword and nothing is written. `progress` is told on the lookup's
    // workers after every batch of answers and once at the end, never after Cancel (without
    // rows, at once on the calling thread).
    FavouritesRanking(std::shared_ptr<FavouritesStore> store, const QList<int> &ids,
        ProgressHandler progress, const QString &mallName = ConfiguredMallName());
    // Cancels.
    ~FavouritesRanking();
    FavouritesRanking(const FavouritesRanking &) = delete;
    FavouritesRanking &operator=(const FavouritesRanking &) = delete;

    // The ids of every row, top to bottom.
    static QList<int> AllRows(const FavouritesStore &store);

    // Ends the lookup; nothing more is written or told once it has returned.
    void Cancel();
    // Waits until the lookup has ended (a negative time waits without limit).
    bool Wait(int milliseconds = -1) const;
    RankProgress Progress() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared; // with the handlers, which may outlive this object
    std::shared_ptr<RankLookupRun> m_run;
};

} // namespace kw
