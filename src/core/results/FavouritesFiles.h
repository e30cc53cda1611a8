#pragma once

#include "core/results/FavouritesStore.h"
#include "core/results/SpreadsheetError.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kw {

// The favourites as a saved workbook holds them: the column titles, then every favourite.
QList<QStringList> FavouritesSheetTexts(const FavouritesStore &store);

// How an import into the favourites went: the reading of the file, then the store's change.
struct FavouritesImport
{
    SpreadsheetStatus read;
    FavouritesStore::Status stored = FavouritesStore::Status::Done;
    int added = 0;

    bool Ok() const { return read.Ok() && stored == FavouritesStore::Status::Done; }
};

// "导入数据" without a window: the rows of the workbook's first sheet (by the import rule)
// appended to the favourites, numbered after those there. The whole file is read first; on
// any failure the favourites stay as they were.
FavouritesImport ImportFavourites(FavouritesStore &store, const QString &path);

} // namespace kw
