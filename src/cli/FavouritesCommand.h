#pragma once

#include <QStringList>
#include <QTextStream>

namespace kw::cli {

// `kwdesk-cli favourites list|clear`: the favourites the window keeps, without a window.
// `arguments` are those after "favourites". Answers the exit status.
int RunFavouritesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace kw::cli
