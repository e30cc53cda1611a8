/*
 * Tests FavouritesStore, which holds favourite rows in a JSON file that several processes may
 * change. Every slot starts in a fresh temporary directory. Separate stores on one path stand in
 * for separate processes, and each change rereads the file under a lock file before writing. The
 * tests cover how ids are handed out and kept, row numbers, changes by id, reordering and
 * clearing. They also cover putting a damaged file aside and writing a good one in its place,
 * reading old or hand-made files, running out of ids, concurrent writers, a held lock (Busy) and a
 * path that cannot be written (WriteFailed).
 */
#include "core/results/FavouritesStore.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;
using kw::FavouriteRow;
using kw::FavouritesStore;
using Status = FavouritesStore::Status;

namespace {

// Builds a row with exactly ColumnCount cells, padding with empty texts or cutting extra ones, so
// tests can compare whole rows.
QStringList Cells(std::initializer_list<QString> first)
{
    QStringList cells(first);
    cells.resize(FavouritesStore::ColumnCount);
    return cells;
}

// Column 1 holds the keyword. value() gives an empty text when a row has no such cell.
QStringList Keywords(const QList<FavouriteRow> &rows)
{
    QStringList keywords;
    for (const FavouriteRow &row : rows)
        keywords.append(row.cells.value(1));
    return keywords;
}

// Column 0 holds the row number the store writes, whatever the caller put there.
QStringList Numbers(const QList<FavouriteRow> &rows)
{
    QStringList numbers;
    for (const FavouriteRow &row : rows)
        numbers.append(row.cells.value(0));
    return numbers;
}

} // namespace

class tst_FavouritesStore : public QObject
{
    Q_OBJECT

private:
    // Replaced by init before every slot. The old directory is deleted as the pointer lets go of
    // it, so no test sees another's file.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->filePath(u"favourites.json"_s); }

private Q_SLOTS:
    // Qt Test calls init before each test slot.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void rowsKeepTheirIdsThroughEveryChange()
    {
        FavouritesStore store(path());
        // Reload returns a change record. IsEmpty means nothing was changed and nothing was put
        // aside.
        QVERIFY(store.Reload().IsEmpty()); // a missing file holds nothing
        QCOMPARE(store.RowCount(), 0);

        QList<int> ids;
        // tooLong has ColumnCount + 1 cells. The store cuts the extra one and replaces the "x"
        // number with the row's position.
        QStringList tooLong = Cells({u"x"_s, u"원피스"_s});
        tooLong.append(u"beyond the columns"_s);
        QCOMPARE(store.Append({tooLong, {u""_s, u"men's shoes"_s}, {u""_s, u"a&b #1 %"_s}}, &ids),
            Status::Done);
        QCOMPARE(ids, (QList<int> {1, 2, 3}));
        QCOMPARE(Numbers(store.Rows()), (QStringList {u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(store.Rows()[0].cells, Cells({u"1"_s, u"원피스"_s}));
        QCOMPARE(store.Rows()[1].cells.size(), FavouritesStore::ColumnCount);

        // Deleting keeps the other rows' numbers; a new row takes its place's number and a
        // new id.
        QCOMPARE(store.Remove({2}), Status::Done);
        // The same id, removed a second time, is no longer there.
        QCOMPARE(store.Remove({2}), Status::NoSuchRow);
        ids.clear();
        QCOMPARE(store.Append({Cells({QString(), u"캠핑 의자"_s})}, &ids), Status::Done);
        QCOMPARE(ids, QList<int> {4});
        // Remaining rows are not renumbered, so they keep 1 and 3. The appended row, third in the
        // list, is numbered 3 by its position.
        QCOMPARE(Numbers(store.Rows()), (QStringList {u"1"_s, u"3"_s, u"3"_s}));

        // Cells are given as (column, text) pairs. Column 12 is one past the last and -1 is
        // negative, so both are ignored while the call still succeeds.
        QCOMPARE(store.SetCells(4, {{10, u"3"_s}, {11, u"3위"_s}, {12, u"x"_s}, {-1, u"y"_s}}),
            Status::Done);
        QCOMPARE(store.Row(4)->cells,
            (Cells({u"3"_s, u"캠핑 의자"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"3"_s, u"3위"_s})));
        // Id 2 was removed above.
        QCOMPARE(store.SetCells(2, {{10, u"1"_s}}), Status::NoSuchRow);

        // Ranks of several rows in one change, with why a lookup failed; a row that is gone is
        // skipped.
        QList<int> missing;
        // Each entry is {id, rank, rank text, error}. Row 1 gets the error with empty rank cells,
        // row 4 gets ranks with no error, and the missing id 2 goes into missing.
        QCOMPARE(store.SetRanks({{4, u"8"_s, u"1페이지 8위"_s, {}}, {2, u"1"_s, u"1"_s, {}},
                                    {1, {}, {}, u"查询排名失败：服务没有回答"_s}},
                     &missing),
            Status::Done);
        QCOMPARE(missing, QList<int> {2});
        QCOMPARE(store.Row(4)->cells.mid(10), (QStringList {u"8"_s, u"1페이지 8위"_s}));
        QCOMPARE(store.Row(4)->rankError, QString());
        QCOMPARE(store.Row(1)->cells.mid(10), (QStringList {QString(), QString()}));
        QCOMPARE(store.Row(1)->rankError, u"查询排名失败：服务没有回答"_s);
        // When no id of the call is held, the result is NoSuchRow.
        QCOMPARE(store.SetRanks({{2, u"1"_s, u"1"_s, {}}}), Status::NoSuchRow);

        // Rows named by id come first in the given order. The unknown id 99 is ignored, and
        // unnamed row 3 follows after.
        QCOMPARE(store.Reorder({4, 1, 99}), Status::Done);
        QCOMPARE(
            Keywords(store.Rows()), (QStringList {u"캠핑 의자"_s, u"원피스"_s, u"a&b #1 %"_s}));

        // What another store reads from the file is exactly this.
        FavouritesStore other(path());
        other.Reload();
        QCOMPARE(other.Rows(), store.Rows());

        // The file holds format 1, nextId, the twelve column headers and the rows in list order,
        // each row with its id.
        QJsonObject file = QJsonDocument::fromJson(kwtest::ReadFile(path())).object();
        QCOMPARE(file.value(u"format"_s).toInt(), 1);
        // Ids 1 to 4 were handed out, so nextId is 5 even though only three rows remain.
        QCOMPARE(file.value(u"nextId"_s).toInt(), 5);
        QCOMPARE(file.value(u"columns"_s).toArray().size(), 12);
        QCOMPARE(file.value(u"columns"_s).toArray()[1].toString(), u"关键词"_s);
        QCOMPARE(file.value(u"rows"_s).toArray()[0].toObject().value(u"id"_s).toInt(), 4);

        int removed = -1;
        // Clear reports through the pointer how many rows it removed.
        QCOMPARE(store.Clear(&removed), Status::Done);
        QCOMPARE(removed, 3);
        other.Reload();
        QCOMPARE(other.RowCount(), 0);
        // Ids are never given out again, not even after a clear.
        ids.clear();
        store.Append({Cells({})}, &ids);
        QCOMPARE(ids, QList<int> {5});
    }

    // Each content must count as damaged: broken or empty JSON, a non-object, format other than 1,
    // no rows, a repeated id, an id that is not a positive whole number, a non-text cell, a
    // non-text rankError, or thirteen cells where there are twelve columns.
    void damagedFileIsPutAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"format\": 1, \"rows\": [");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("an array") << QByteArray("[]");
        QTest::newRow("another format") << QByteArray(R"({"format": 2, "rows": []})");
        QTest::newRow("no rows") << QByteArray(R"({"format": 1})");
        QTest::newRow("twice the same id") << QByteArray(
            R"({"format": 1, "rows": [{"id": 1, "cells": []}, {"id": 1, "cells": []}]})");
        QTest::newRow("id 0") << QByteArray(R"({"format": 1, "rows": [{"id": 0, "cells": []}]})");
        QTest::newRow("id not whole")
            << QByteArray(R"({"format": 1, "rows": [{"id": 1.5, "cells": []}]})");
        QTest::newRow("a number as cell")
            << QByteArray(R"({"format": 1, "rows": [{"id": 1, "cells": ["1", 2]}]})");
        QTest::newRow("a rank error that is no text")
            << QByteArray(R"({"format": 1, "rows": [{"id": 1, "cells": [], "rankError": 5}]})");
        QTest::newRow("more cells than columns") << QByteArray(
            R"({"format": 1, "rows": [{"id": 1, "cells": ["","","","","","","","","","","","",""]}]})");
    }

    void damagedFileIsPutAside()
    {
        QFETCH(QByteArray, content);
        QVERIFY(kwtest::WriteFile(path(), content));
        FavouritesStore store(path());
        QList<kw::FavouritesChange> told;
        store.SetChangeListener([&](const kw::FavouritesChange &change) { told.append(change); });

        const kw::FavouritesChange change = store.Reload();
        QCOMPARE(store.RowCount(), 0);
        // The damaged file is kept, unchanged, in the same directory under another name. The
        // listener hears of this exactly once.
        QVERIFY(!change.damagedFileKeptAs.isEmpty());
        QCOMPARE(QFileInfo(change.damagedFileKeptAs).dir(), QFileInfo(path()).dir());
        QCOMPARE(kwtest::ReadFile(change.damagedFileKeptAs), content); // kept as it was
        QCOMPARE(told.size(), 1);

        // A good file (with no rows) took its place.
        FavouritesStore other(path());
        QVERIFY(other.Reload().IsEmpty());
        QCOMPARE(store.Append({Cells({QString(), u"원피스"_s})}), Status::Done);
        other.Reload();
        QCOMPARE(Keywords(other.Rows()), QStringList {u"원피스"_s});
    }

    // Rows shorter than ColumnCount are padded, and without a nextId the next id is one past the
    // largest held: 7 gives 8.
    void shortRowsAndMissingNextIdAreRead()
    {
        QVERIFY(kwtest::WriteFile(
            path(), R"({"format": 1, "rows": [{"id": 7, "cells": ["1", "원피스"]}]})"));
        FavouritesStore store(path());
        QVERIFY(store.Reload().damagedFileKeptAs.isEmpty());
        QCOMPARE(store.Rows(), (QList<FavouriteRow> {{7, Cells({u"1"_s, u"원피스"_s})}}));
        QList<int> ids;
        store.Append({Cells({})}, &ids);
        QCOMPARE(ids, QList<int> {8});
    }

    // A file whose ids have reached the largest int (made by hand or by another tool): rows
    // keep their ids when more are added, so that a rank asked for a row by its id still lands
    // in that row; new rows take ids no row holds.
    void idsRunningOutLeaveTheRowsTheirs()
    {
        // nextId is already the int maximum, so new ids must come from ids no row holds.
        const QByteArray file = R"({"format": 1, "nextId": 2147483647, "rows": [)"
                                R"({"id": 2147483646, "cells": ["1", "원피스"]},)"
                                R"({"id": 3, "cells": ["2", "블루투스 이어폰"]},)"
                                R"({"id": 1, "cells": ["3", "캠핑 의자"]}]})";
        QVERIFY(kwtest::WriteFile(path(), file));
        FavouritesStore store(path());
        store.Reload();
        QList<int> ids;
        QCOMPARE(store.Append({Cells({QString(), u"a"_s}), Cells({QString(), u"b"_s})}, &ids),
            Status::Done);
        // Ids 1 and 3 are held, so the two new rows take 2 and 4, the lowest free ids, and the old
        // rows keep theirs.
        QCOMPARE(ids, (QList<int> {2, 4}));
        QList<int> held;
        for (const FavouriteRow &row : store.Rows())
            held.append(row.id);
        QCOMPARE(held, (QList<int> {2147483646, 3, 1, 2, 4}));

        // A rank asked for before the rows were added lands where it was asked for.
        QCOMPARE(store.SetRanks({{3, u"5"_s, u"1페이지 5위"_s, {}}}), Status::Done);
        QCOMPARE(store.Row(3)->cells[1], u"블루투스 이어폰"_s);
        QCOMPARE(store.Row(3)->cells[FavouritesStore::RankColumn], u"5"_s);
        FavouritesStore other(path());
        other.Reload();
        QCOMPARE(other.Rows(), store.Rows());
    }

    // When the file goes bad after loading, Reload puts it aside and writes the rows it holds
    // back, instead of dropping them.
    void damagedWhileRunningKeepsTheRowsHeld()
    {
        FavouritesStore store(path());
        store.Reload();
        store.Append({Cells({QString(), u"원피스"_s}), Cells({QString(), u"캠핑 의자"_s})});
        QVERIFY(kwtest::WriteFile(path(), "garbage"));
        const kw::FavouritesChange change = store.Reload();
        QCOMPARE(kwtest::ReadFile(change.damagedFileKeptAs), QByteArray("garbage"));
        QCOMPARE(store.RowCount(), 2);
        // ...and the file holds them again.
        FavouritesStore other(path());
        other.Reload();
        QCOMPARE(other.Rows(), store.Rows());
    }

    // Two processes on one file: neither loses the other's changes.
    void changesOfOthersAreNeverOverwritten()
    {
        // Two stores on one path stand in for the window and the command-line process.
        FavouritesStore window(path());
        FavouritesStore cli(path());
        window.Reload();
        window.Append({Cells({QString(), u"a"_s}), Cells({QString(), u"b"_s})});
        cli.Reload();
        QCOMPARE(cli.RowCount(), 2);
        // The command-line store empties the file while the window still holds both rows.
        QCOMPARE(cli.Clear(), Status::Done);

        int told = 0;
        window.SetChangeListener(
            [&](const kw::FavouritesChange &change) { told += change.rowsChanged; });
        // The window has not reloaded yet: its change lands on the cleared file.
        QCOMPARE(window.Append({Cells({QString(), u"c"_s})}), Status::Done);
        QCOMPARE(Keywords(window.Rows()), QStringList {u"c"_s});
        QCOMPARE(window.Rows()[0].id, 3);
        QCOMPARE(told, 1);
        // A change by id to a row another process deleted does nothing.
        QCOMPARE(cli.SetCells(1, {{10, u"1"_s}}), Status::NoSuchRow);
        cli.Reload();
        QCOMPARE(cli.Rows(), window.Rows());
    }

    // Two threads each append 25 rows through separate stores. The lock serialises the writes, so
    // all 50 land with distinct ids.
    void concurrentWritersAllLand()
    {
        FavouritesStore first(path());
        FavouritesStore second(path());
        // constexpr lets the lambda use Each without capturing it.
        constexpr int Each = 25;
        auto writer = [](FavouritesStore *store, const QString &name) {
            for (int i = 0; i < Each; ++i)
                QCOMPARE(
                    store->Append({Cells({QString(), name + QString::number(i)})}), Status::Done);
        };
        std::thread a(writer, &first, u"a"_s);
        std::thread b(writer, &second, u"b"_s);
        a.join();
        b.join();
        FavouritesStore reader(path());
        reader.Reload();
        const QList<FavouriteRow> rows = reader.Rows();
        QCOMPARE(rows.size(), 2 * Each);
        QSet<int> ids;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            ids.insert(rows[i].id);
            // Rows are numbered by position, so interleaved appends still read 1 to 50 in file
            // order.
            QCOMPARE(rows[i].cells[0], QString::number(i + 1));
        }
        QCOMPARE(ids.size(), 2 * Each);
    }

    // The store locks the path plus ".lock". While another holder keeps that lock, Append gives
    // Busy at once and leaves the file and the held rows unchanged.
    void aLockedFileIsLeftAlone()
    {
        FavouritesStore store(path());
        store.Append({Cells({QString(), u"a"_s})});
        const QByteArray before = kwtest::ReadFile(path());
        QLockFile other(path() + u".lock"_s);
        // A timeout of 0 tries the lock once without waiting.
        QVERIFY(other.tryLock(0));
        QCOMPARE(store.Append({Cells({QString(), u"b"_s})}), Status::Busy);
        QCOMPARE(kwtest::ReadFile(path()), before);
        QCOMPARE(store.RowCount(), 1);
        other.unlock();
        QCOMPARE(store.Append({Cells({QString(), u"b"_s})}), Status::Done);
    }

    // With a directory where the file should be, Reload reports nothing and keeps the held rows.
    // Append gives WriteFailed and leaves the directory in place.
    void anUnreadableFileIsNeverReplaced()
    {
        FavouritesStore store(path());
        store.Append({Cells({QString(), u"a"_s})});
        QVERIFY(QFile::remove(path()));
        QVERIFY(QDir().mkdir(path())); // something that cannot be read as a file
        QVERIFY(store.Reload().IsEmpty());
        QCOMPARE(store.RowCount(), 1);
        QCOMPARE(store.Append({Cells({QString(), u"b"_s})}), Status::WriteFailed);
        QVERIFY(QFileInfo(path()).isDir());
    }
};

// Runs the store tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(tst_FavouritesStore)
#include "tst_favouritesstore.moc"
