#pragma once

#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>

namespace kw {
class FavouritesStore;
}

namespace kw::cli {

// `kwdesk-cli rank KEYWORD...`: looks up where the mall's products rank for each keyword, as
// the favourites window does, and prints [{"keyword", "rank", "rankStr"[, "error", "failure",
// "status"]}, ...] in the order given. Exit status 0 when every lookup was answered, 3 when
// any failed, 1 when the result could not be written, 2 without keywords.
int RunRankCommand(const QStringList &keywords, QTextStream &out, QTextStream &err);

// The options of `favourites rank`: none, or "--row N" with N a row number from 0. False for
// anything else.
bool ReadFavouritesRankOptions(const QStringList &options, std::optional<int> *row);

// `kwdesk-cli favourites rank [--row N]`: ranks every stored favourite (or row N) with the
// window's code, stores the ranks and prints the favourites as `favourites list` does. Exit
// status 0 when every lookup was answered, 3 when any failed, 1 when ranks could not be stored
// or the result not written, 2 for a row the list does not have.
int RunFavouritesRankCommand(const std::shared_ptr<FavouritesStore> &store, std::optional<int> row,
    QTextStream &out, QTextStream &err);

} // namespace kw::cli
