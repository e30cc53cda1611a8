/*
 * Dispatches the favourites subcommands against one FavouritesStore opened on its default file and
 * reloaded before use, so a damaged file is reported whichever subcommand follows. list prints
 * FavouritesListJson; clear, import and export change or copy the store and report lock or write
 * problems through TellStoreProblem; rank goes to RunFavouritesRankCommand with the shared store.
 * Each printed result passes through ResultWritten, so a failed write to out becomes status 1.
 */
#include "cli/FavouritesCommand.h"

#include "cli/JsonOutput.h"
#include "cli/RankCommand.h"
#include "core/results/FavouritesFiles.h"
#include "core/results/FavouritesStore.h"
#include "core/results/ListSpreadsheet.h"

#include <memory>

namespace kw::cli {
namespace {

// A damaged file has been renamed aside (the store then holds no rows): say where it went.
void TellDamaged(const FavouritesChange &change, QTextStream &err)
{
    // Empty when the reload found no damage; nothing is printed then.
    if (!change.damagedFileKeptAs.isEmpty())
        err << QStringLiteral("kwdesk-cli: the favourites file was damaged; it was kept as %1 and "
                              "the favourites start empty")
                   .arg(change.damagedFileKeptAs)
            << Qt::endl;
}

int List(FavouritesStore &store, QTextStream &out, QTextStream &err)
{
    out << QString::fromUtf8(FavouritesListJson(store));
    return ResultWritten(out, err);
}

int Clear(FavouritesStore &store, QTextStream &out, QTextStream &err)
{
    int removed = 0;
    // The removed count is printed only when the store reports success; Busy or WriteFailed end
    // with status 1 and no JSON.
    if (TellStoreProblem(store.Clear(&removed), store, QStringLiteral("nothing was changed"), err))
        return 1;
    out << QStringLiteral("{\"removed\": %1}\n").arg(removed);
    return ResultWritten(out, err);
}

// The rows of a workbook appended to the favourites (as the window's "导入数据"), then the list.
int Import(FavouritesStore &store, const QString &path, QTextStream &out, QTextStream &err)
{
    const FavouritesImport result = ImportFavourites(store, path);
    // A workbook that cannot be read stops the command before the store is touched.
    if (!result.read.Ok()) {
        err << QStringLiteral("kwdesk-cli: ") << SpreadsheetMessage(result.read, path) << Qt::endl;
        return 1;
    }
    if (TellStoreProblem(result.stored, store, QStringLiteral("nothing was changed"), err))
        return 1;
    // On success the whole list is printed, including rows that were there before the import.
    return List(store, out, err);
}

// The favourites saved as a workbook (as the window's "保存数据" in the favourites window).
int Export(const FavouritesStore &store, const QString &chosen, QTextStream &out, QTextStream &err)
{
    // The JSON reports this derived path, not the argument as typed.
    const QString path = WorkbookPathFor(chosen);
    const QList<QStringList> texts = FavouritesSheetTexts(store);
    if (const SpreadsheetStatus status = SaveListTexts(texts, path); !status.Ok()) {
        err << QStringLiteral("kwdesk-cli: ") << SpreadsheetMessage(status, path) << Qt::endl;
        return 1;
    }
    out << QString::fromUtf8("{\"file\": " + JsonText(path) + ", \"rows\": "
                             + QByteArray::number(texts.size() - 1) + "}\n");
    return ResultWritten(out, err);
}

} // namespace

bool TellStoreProblem(FavouritesStore::Status status, const FavouritesStore &store,
    const QString &consequence, QTextStream &err)
{
    switch (status) {
    case FavouritesStore::Status::Done:
    // NoSuchRow counts as no problem here: nothing is printed and the caller carries on.
    case FavouritesStore::Status::NoSuchRow:
        return false;
    case FavouritesStore::Status::Busy:
        err << QStringLiteral("kwdesk-cli: the favourites file stayed locked by another program; ")
            << consequence << Qt::endl;
        return true;
    case FavouritesStore::Status::WriteFailed:
        err << QStringLiteral("kwdesk-cli: the favourites file %1 could not be written; ")
                   .arg(store.FilePath())
            << consequence << Qt::endl;
        return true;
    }
    // Reached only for a status value outside the enum.
    return false;
}

QByteArray FavouritesListJson(const FavouritesStore &store)
{
    QList<QStringList> rows;
    QByteArray errors;
    const QList<FavouriteRow> stored = store.Rows();
    for (qsizetype r = 0; r < stored.size(); ++r) {
        rows.append(stored[r].cells);
        // Row numbers count from 0 in the order of the "rows" array, so {"row": 2} refers to its
        // third row.
        if (!stored[r].rankError.isEmpty())
            errors += (errors.isEmpty() ? "\n    " : ",\n    ") + QByteArray("{\"row\": ")
                + QByteArray::number(r) + ", \"error\": " + JsonText(stored[r].rankError) + '}';
    }
    // The rankErrors array is built by hand: "[]" when no row failed, else one entry per line,
    // indented like the rest of the document.
    return "{\n  \"columns\": " + JsonTexts(FavouritesStore::ColumnTitles())
        + ",\n  \"rows\": " + JsonRows(rows, "") + ",\n  \"rankErrors\": ["
        + (errors.isEmpty() ? QByteArray() : errors + "\n  ") + "]\n}\n";
}

int RunFavouritesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.value(0);
    std::optional<int> row;
    const bool withFile = command == u"import" || command == u"export";
    // Each subcommand's argument count is checked before the store is opened, so a wrong command
    // line never reloads the favourites file.
    const bool known = (arguments.size() == 1 && (command == u"list" || command == u"clear"))
        || (withFile && arguments.size() == 2 && !arguments[1].isEmpty())
        || (command == u"rank" && ReadFavouritesRankOptions(arguments.mid(1), &row));
    if (!known) {
        err << QStringLiteral("kwdesk-cli: favourites takes one of: list, clear, import FILE, "
                              "export FILE, rank [--row N]")
            << Qt::endl;
        return 2;
    }
    // Shared because the rank command takes the store by shared pointer; the other subcommands use
    // it by reference within this call.
    const auto store = std::make_shared<FavouritesStore>(FavouritesStore::DefaultFilePath());
    TellDamaged(store->Reload(), err);
    if (command == u"rank")
        return RunFavouritesRankCommand(store, row, out, err);
    if (command == u"list")
        return List(*store, out, err);
    if (command == u"clear")
        return Clear(*store, out, err);
    if (command == u"import")
        return Import(*store, arguments[1], out, err);
    // Only export is left once the checks above have passed.
    return Export(*store, arguments[1], out, err);
}

} // namespace kw::cli
