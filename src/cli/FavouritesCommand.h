#pragma once

#include "core/results/FavouritesStore.h"

#include <QByteArray>
#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli favourites list|clear|rank`: the favourites the window keeps, without a window.
// `arguments` are those after "favourites". Answers the exit status.
int RunFavouritesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// Says on `err` why a change of the favourites file did not land (the file stayed locked or
// could not be written) and what that means (`consequence`); true when it said something.
bool TellStoreProblem(FavouritesStore::Status status, const FavouritesStore &store,
    const QString &consequence, QTextStream &err);

// The favourites as `favourites list` prints them: the column titles, the rows as the window
// shows them, and the rows whose last rank lookup failed with the reason.
QByteArray FavouritesListJson(const FavouritesStore &store);

} // namespace kw::cli
