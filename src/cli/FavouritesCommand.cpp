#include "cli/FavouritesCommand.h"

#include "cli/JsonOutput.h"
#include "core/results/FavouritesFiles.h"
#include "core/results/FavouritesStore.h"
#include "core/results/ListSpreadsheet.h"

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

// Tells why a change of the store was not made; false when it was.
bool StoreFailed(FavouritesStore::Status status, const FavouritesStore &store, QTextStream &err)
{
    switch (status) {
    case FavouritesStore::Status::Done:
    case FavouritesStore::Status::NoSuchRow:
        return false;
    case FavouritesStore::Status::Busy:
        err << QStringLiteral("kwdesk-cli: the favourites file stayed locked by another program; "
                              "nothing was changed")
            << Qt::endl;
        return true;
    case FavouritesStore::Status::WriteFailed:
        err << QStringLiteral("kwdesk-cli: the favourites file %1 could not be written; nothing "
                              "was changed")
                   .arg(store.FilePath())
            << Qt::endl;
        return true;
    }
    return true;
}

int Clear(FavouritesStore &store, QTextStream &out, QTextStream &err)
{
    int removed = 0;
    if (StoreFailed(store.Clear(&removed), store, err))
        return 1;
    out << QStringLiteral("{\"removed\": %1}\n").arg(removed);
    return Written(out, err);
}

// The rows of a workbook appended to the favourites (as the window's "导入数据"), then the list.
int Import(FavouritesStore &store, const QString &path, QTextStream &out, QTextStream &err)
{
    const FavouritesImport result = ImportFavourites(store, path);
    if (!result.read.Ok()) {
        err << QStringLiteral("kwdesk-cli: ") << SpreadsheetMessage(result.read, path) << Qt::endl;
        return 1;
    }
    if (StoreFailed(result.stored, store, err))
        return 1;
    return List(store, out, err);
}

// The favourites saved as a workbook (as the window's "保存数据" in the favourites window).
int Export(const FavouritesStore &store, const QString &chosen, QTextStream &out, QTextStream &err)
{
    const QString path = WorkbookPathFor(chosen);
    const QList<QStringList> texts = FavouritesSheetTexts(store);
    if (const SpreadsheetStatus status = SaveListTexts(texts, path); !status.Ok()) {
        err << QStringLiteral("kwdesk-cli: ") << SpreadsheetMessage(status, path) << Qt::endl;
        return 1;
    }
    out << QString::fromUtf8("{\"file\": " + JsonText(path) + ", \"rows\": "
                             + QByteArray::number(texts.size() - 1) + "}\n");
    return Written(out, err);
}

} // namespace

int RunFavouritesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.value(0);
    const bool withFile = command == u"import" || command == u"export";
    const bool known = command == u"list" || command == u"clear" || withFile;
    if (!known || arguments.size() != (withFile ? 2 : 1)
        || (withFile && arguments[1].isEmpty())) {
        err << QStringLiteral("kwdesk-cli: favourites takes one of: list, clear, import FILE, "
                              "export FILE")
            << Qt::endl;
        return 2;
    }
    FavouritesStore store(FavouritesStore::DefaultFilePath());
    TellDamaged(store.Reload(), err);
    if (command == u"list")
        return List(store, out, err);
    if (command == u"clear")
        return Clear(store, out, err);
    if (command == u"import")
        return Import(store, arguments[1], out, err);
    return Export(store, arguments[1], out, err);
}

} // namespace kw::cli
