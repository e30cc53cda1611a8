#include "cli/FavouritesCommand.h"

#include "cli/JsonOutput.h"
#include "cli/RankCommand.h"
#include "core/results/FavouritesStore.h"

#include <memory>

namespace kw::cli {
namespace {

// A damaged file has been renamed aside (the store then holds no rows): say where it went.
void TellDamaged(const FavouritesChange &change, QTextStream &err)
{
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
    if (TellStoreProblem(store.Clear(&removed), store, QStringLiteral("nothing was changed"), err))
        return 1;
    out << QStringLiteral("{\"removed\": %1}\n").arg(removed);
    return ResultWritten(out, err);
}

} // namespace

bool TellStoreProblem(FavouritesStore::Status status, const FavouritesStore &store,
    const QString &consequence, QTextStream &err)
{
    switch (status) {
    case FavouritesStore::Status::Done:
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
    return false;
}

QByteArray FavouritesListJson(const FavouritesStore &store)
{
    QList<QStringList> rows;
    QByteArray errors;
    const QList<FavouriteRow> stored = store.Rows();
    for (qsizetype r = 0; r < stored.size(); ++r) {
        rows.append(stored[r].cells);
        if (!stored[r].rankError.isEmpty())
            errors += (errors.isEmpty() ? "\n    " : ",\n    ") + QByteArray("{\"row\": ")
                + QByteArray::number(r) + ", \"error\": " + JsonText(stored[r].rankError) + '}';
    }
    return "{\n  \"columns\": " + JsonTexts(FavouritesStore::ColumnTitles())
        + ",\n  \"rows\": " + JsonRows(rows, "") + ",\n  \"rankErrors\": ["
        + (errors.isEmpty() ? QByteArray() : errors + "\n  ") + "]\n}\n";
}

int RunFavouritesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.value(0);
    std::optional<int> row;
    const bool known = (arguments.size() == 1 && (command == u"list" || command == u"clear"))
        || (command == u"rank" && ReadFavouritesRankOptions(arguments.mid(1), &row));
    if (!known) {
        err << QStringLiteral("kwdesk-cli: favourites takes one of: list, clear, rank [--row N]")
            << Qt::endl;
        return 2;
    }
    const auto store = std::make_shared<FavouritesStore>(FavouritesStore::DefaultFilePath());
    TellDamaged(store->Reload(), err);
    if (command == u"rank")
        return RunFavouritesRankCommand(store, row, out, err);
    return command == u"list" ? List(*store, out, err) : Clear(*store, out, err);
}

} // namespace kw::cli
