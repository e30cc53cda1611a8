#include "cli/FavouritesCommand.h"

#include "cli/JsonOutput.h"
#include "core/results/FavouritesStore.h"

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

int Written(QTextStream &out, QTextStream &err)
{
    out.flush();
    if (out.status() != QTextStream::Ok) {
        err << QStringLiteral("kwdesk-cli: the result could not be written") << Qt::endl;
        return 1;
    }
    return 0;
}

int List(FavouritesStore &store, QTextStream &out, QTextStream &err)
{
    QList<QStringList> rows;
    for (const FavouriteRow &row : store.Rows())
        rows.append(row.cells);
    out << QString::fromUtf8("{\n  \"columns\": " + JsonTexts(FavouritesStore::ColumnTitles())
        + ",\n  \"rows\": " + JsonRows(rows, "") + "\n}\n");
    return Written(out, err);
}

int Clear(FavouritesStore &store, QTextStream &out, QTextStream &err)
{
    int removed = 0;
    switch (store.Clear(&removed)) {
    case FavouritesStore::Status::Done:
    case FavouritesStore::Status::NoSuchRow:
        break;
    case FavouritesStore::Status::Busy:
        err << QStringLiteral("kwdesk-cli: the favourites file stayed locked by another program; "
                              "nothing was changed")
            << Qt::endl;
        return 1;
    case FavouritesStore::Status::WriteFailed:
        err << QStringLiteral("kwdesk-cli: the favourites file %1 could not be written; nothing "
                              "was changed")
                   .arg(store.FilePath())
            << Qt::endl;
        return 1;
    }
    out << QStringLiteral("{\"removed\": %1}\n").arg(removed);
    return Written(out, err);
}

} // namespace

int RunFavouritesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.size() == 1 ? arguments.first() : QString();
    if (command != u"list" && command != u"clear") {
        err << QStringLiteral("kwdesk-cli: favourites takes one of: list, clear") << Qt::endl;
        return 2;
    }
    FavouritesStore store(FavouritesStore::DefaultFilePath());
    TellDamaged(store.Reload(), err);
    return command == u"list" ? List(store, out, err) : Clear(store, out, err);
}

} // namespace kw::cli
