/*
 * Turns the favourites into the texts of a saved sheet and imports workbook rows into them. The
 * whole file is read before the store is touched.
 */
#include "core/results/FavouritesFiles.h"

#include "core/results/ListSpreadsheet.h"

namespace kw {

QList<QStringList> FavouritesSheetTexts(const FavouritesStore &store)
{
    QList<QStringList> texts{FavouritesStore::ColumnTitles()};
    for (const FavouriteRow &row : store.Rows()) {
        QStringList cells = row.cells;
        // Pads short rows with empty cells and cuts long ones, so every row has exactly
        // ColumnCount cells.
        cells.resize(FavouritesStore::ColumnCount);
        texts.append(cells);
    }
    return texts;
}

FavouritesImport ImportFavourites(FavouritesStore &store, const QString &path)
{
    FavouritesImport result;
    QList<QStringList> rows;
    result.read = ReadRowsToImport(path, FavouritesStore::ColumnCount, &rows);
    // A readable file with no rows returns here: nothing is stored, and added stays 0.
    if (!result.read.Ok() || rows.isEmpty())
        return result;
    result.stored = store.Append(rows);
    // added counts only rows that were actually stored.
    if (result.stored == FavouritesStore::Status::Done)
        result.added = int(rows.size());
    return result;
}

} // namespace kw
