/*
 * Exercises the MySQL client wrapper against a test database server started once for the class. It
 * covers connecting under environment settings, running statements, reading stored results as raw
 * bytes and reading a result's field metadata. It also covers the statement lock that keeps
 * threads from mixing results on the shared connection, and escaping text under the connection's
 * rules. init closes the connection and resets the tables before each case, so every case that
 * talks to the server calls open() first. query takes the lock, executes, reads every row, and
 * gives an empty list on failure.
 */
#include "core/storage/MysqlClient.h"

#include "support/TestEnvironment.h"
#include "support/mariadb/MariaDbServer.h"
#include "support/mariadb/SilentTcpServer.h"

#include <QTest>

#include <mysql.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlJiLuJiLei;
using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei;
using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlZiDuanXinXiLei;

using Rows = QList<QList<QByteArray>>;

class tst_MysqlClient : public QObject
{
    Q_OBJECT

private:
    kwtest::MariaDbServer m_server;
    // Handle to the process's one connection; closing it in init gives each case a fresh start.
    rg_MysqlShuJuKuLei m_database;

    static QString schema() { return QString::fromLatin1(kwtest::MariaDbServer::Schema); }

    // Connects to the test schema, then switches the connection to utf8mb4; both steps must
    // succeed.
    bool open() { return m_database.Connect(schema()) && m_database.SetCharacterSet(u"utf8mb4"_s); }

    // Reads a whole result the way the program does.
    static Rows readAll(rg_MysqlJiLuJiLei records)
    {
        Rows rows;
        // NextRow comes before each GetRowValues because a fresh result has no current row; with
        // no result RowCount is 0 and the list stays empty.
        for (std::uint64_t i = 0; i < records.RowCount(); ++i) {
            records.NextRow();
            rows.append(records.GetRowValues());
        }
        return rows;
    }

    Rows query(const QByteArray &statement)
    {
        // The lock spans Execute and StoreResult, so no other thread can run a statement between
        // them and take this result.
        const auto lock = m_database.LockStatements();
        if (!m_database.Execute(statement))
            return {};
        return readAll(m_database.StoreResult());
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString error = m_server.Start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase() { m_server.Stop(); }

    void init()
    {
        m_database.CloseConnection();
        m_server.ResetTables();
    }

    void executeBeforeConnectFailsThenConnectWorks()
    {
        // Without a connection, Execute fails and StoreResult yields a result with nothing in it;
        // the handle still connects afterwards.
        QVERIFY(!m_database.Execute("SELECT 1"));
        QVERIFY(!m_database.StoreResult().HasResult());
        QVERIFY(open());
        QCOMPARE(query("SELECT 1"), Rows {{"1"}});
        QVERIFY(!m_database.Execute(QByteArray())); // an empty statement is the server's error
        QVERIFY(m_database.Execute("SELECT 1"));
    }

    void connectCases_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("refusedPort");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("emptySocket");
        QTest::addColumn<bool>("connected");
        // These values come from the running server; QTest calls initTestCase before any data
        // function, so it has been started.
        const QString right = m_server.Password();
        const QString db = schema();
        QTest::newRow("configured schema")
            << u"127.0.0.1"_s << false << right << db << false << true;
        // With no default database, SELECT DATABASE() returns SQL NULL, which reads as empty bytes
        // and so equals the empty name's UTF-8.
        QTest::newRow("empty database name: no default database")
            << u"127.0.0.1"_s << false << right << QString() << false << true;
        QTest::newRow("empty socket name with a TCP host")
            << u"127.0.0.1"_s << false << right << db << true << true;
        QTest::newRow("no host configured") << QString() << false << right << db << false << false;
        // The port is set to one nothing listens on, so the attempt is refused.
        QTest::newRow("nothing listens") << u"127.0.0.1"_s << true << right << db << false << false;
        QTest::newRow("wrong password")
            << u"127.0.0.1"_s << false << u"wrong"_s << db << false << false;
        QTest::newRow("unknown schema")
            << u"127.0.0.1"_s << false << right << u"nope"_s << false << false;
    }

    void connectCases()
    {
        QFETCH(QString, host);
        QFETCH(bool, refusedPort);
        QFETCH(QString, password);
        QFETCH(QString, database);
        QFETCH(bool, emptySocket);
        QFETCH(bool, connected);
        {
            // The variables are restored when this block ends, before the retry with the real
            // settings below.
            kwtest::ScopedEnvironment environment;
            environment.Set("KWDESK_DB_HOST", host);
            environment.Set("KWDESK_DB_PASSWORD", password);
            if (refusedPort)
                environment.Set("KWDESK_DB_PORT", QString::number(kwtest::UnusedLoopbackPort()));
            // std::nullopt leaves the socket argument unset, while an engaged empty string passes
            // an explicit empty name.
            const std::optional<QString> socket
                = emptySocket ? std::optional<QString>(QString()) : std::nullopt;
            QCOMPARE(m_database.Connect(database, socket), connected);
            if (connected)
                QCOMPARE(query("SELECT DATABASE()"), Rows {{database.toUtf8()}});
        }
        // A failed attempt leaves the handle usable for the next one.
        if (!connected)
            QVERIFY(open());
    }

    void storeResultAfterInsertIsEmpty()
    {
        QVERIFY(open());
        QVERIFY(m_database.Execute(
            u"INSERT INTO `keyword`(`关键词`, `时间`) VALUES ('a', '2022-08-16 09:05:03')"_s
                .toUtf8()));
        // An INSERT has no result set: the record object has no result, zero rows and no fields,
        // and stepping it gives no values.
        rg_MysqlJiLuJiLei records = m_database.StoreResult();
        QVERIFY(!records.HasResult());
        QCOMPARE(records.RowCount(), std::uint64_t(0));
        QVERIFY(records.GetFieldInfos().isEmpty());
        records.NextRow();
        QVERIFY(records.GetRowValues().isEmpty());
    }

    void rowValuesAreTheExactBytes()
    {
        QVERIFY(open());
        const auto lock = m_database.LockStatements();
        QVERIFY(m_database.Execute(u"SELECT NULL, '', 'text', X'00FF4100', '원피스' UNION ALL "
                                   "SELECT 'x', NULL, '', NULL, '👗'"_s.toUtf8()));
        rg_MysqlJiLuJiLei records = m_database.StoreResult();
        QCOMPARE(records.RowCount(), std::uint64_t(2));
        QVERIFY(records.GetRowValues().isEmpty()); // no row fetched yet

        // A failed statement leaves the stored result as it was.
        QVERIFY(!m_database.Execute("SELEC nothing"));

        // The binary literal contains zero bytes, so its expected value is built with an explicit
        // length of 4. NULL columns are null QByteArrays, which compare equal to the empty ''
        // column.
        const Rows expected = {
            {QByteArray(), QByteArray(), "text",
                QByteArray("\0\xff"
                           "A\0",
                    4),
                u"원피스"_s.toUtf8()},
            {"x", QByteArray(), QByteArray(), QByteArray(), u"👗"_s.toUtf8()},
        };
        QCOMPARE(readAll(records), expected);
        records.NextRow(); // past the last row
        QVERIFY(records.GetRowValues().isEmpty());
        // SQL NULL reads as an empty buffer, like an empty string.
        QCOMPARE(expected[0][0].size(), 0);
    }

    void freeResultTwiceAndCopiesShareIt()
    {
        QVERIFY(open());
        const auto lock = m_database.LockStatements();
        QVERIFY(m_database.Execute("SELECT 1 UNION ALL SELECT 2"));
        rg_MysqlJiLuJiLei records = m_database.StoreResult();
        // The copy shares the same underlying result: stepping records changes the row that copy
        // reports, and freeing through one empties both; a second FreeResult is allowed.
        const rg_MysqlJiLuJiLei copy = records;
        records.NextRow();
        QCOMPARE(copy.GetRowValues(), QList<QByteArray> {"1"});
        records.FreeResult();
        records.FreeResult();
        for (const rg_MysqlJiLuJiLei &r : {records, copy}) {
            QVERIFY(!r.HasResult());
            QCOMPARE(r.RowCount(), std::uint64_t(0));
            QVERIFY(r.GetRowValues().isEmpty());
            QVERIFY(r.GetFieldInfos().isEmpty());
        }
    }

    void fieldInfos_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("orgName");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("flagsSet");
        QTest::addColumn<uint>("charset");
        QTest::addColumn<uint>("length");
        QTest::addColumn<uint>("maxLength");
        QTest::addColumn<uint>("decimals");
        // Texts come in the connection's utf8mb4 (45, utf8mb4_general_ci); numbers and dates are
        // binary (63).
        QTest::newRow("aliased text column")
            << 0 << u"word"_s << u"关键词"_s << int(MYSQL_TYPE_VAR_STRING) << uint(NOT_NULL_FLAG)
            << 45u << 1020u << 16u << 0u; // max length in bytes
        QTest::newRow("date and time") << 1 << u"时间"_s << u"时间"_s << int(MYSQL_TYPE_DATETIME)
                                       << uint(NOT_NULL_FLAG) << 63u << 19u << 19u << 0u;
        // maxLength 1 is the width of the single id inserted in this case.
        QTest::newRow("auto-increment key")
            << 2 << u"id"_s << u"id"_s << int(MYSQL_TYPE_LONG)
            << uint(NOT_NULL_FLAG | PRI_KEY_FLAG | AUTO_INCREMENT_FLAG) << 63u << 11u << 1u << 0u;
        // A computed column has no original name or table; 12.50 as DECIMAL(4,2) has a max length
        // of 5 with 2 decimals.
        QTest::newRow("computed decimal")
            << 3 << u"price"_s << QString() << int(MYSQL_TYPE_NEWDECIMAL) << 0u << 63u << 6u << 5u
            << 2u;
    }

    void fieldInfos()
    {
        QFETCH(int, column);
        QFETCH(QString, name);
        QFETCH(QString, orgName);
        QFETCH(int, type);
        QFETCH(uint, flagsSet);
        QFETCH(uint, charset);
        QFETCH(uint, length);
        QFETCH(uint, maxLength);
        QFETCH(uint, decimals);
        QVERIFY(open());
        QVERIFY(m_database.Execute(u"INSERT INTO `keyword`(`关键词`, `时间`) "
                                   "VALUES ('원피스 여름', '2022-08-16 09:05:03')"_s.toUtf8()));
        const auto lock = m_database.LockStatements();
        QVERIFY(m_database.Execute(
            u"SELECT k.`关键词` AS word, k.`时间`, k.id, "
            "CAST(12.5 AS DECIMAL(4,2)) AS price FROM `keyword` AS k"_s.toUtf8()));
        const QList<rg_MysqlZiDuanXinXiLei> infos = m_database.StoreResult().GetFieldInfos();
        QCOMPARE(infos.size(), 4);
        const rg_MysqlZiDuanXinXiLei &info = infos[column];
        QCOMPARE(info.name, name);
        QCOMPARE(info.orgName, orgName);
        QCOMPARE(info.type, type);
        // Only the listed flag bits are required; any other bits the server sets are ignored.
        QCOMPARE(info.flags & flagsSet, flagsSet);
        QCOMPARE(info.charsetNumber, charset);
        QCOMPARE(info.length, length);
        QCOMPARE(info.maxLength, maxLength);
        QCOMPARE(info.decimals, decimals);
        // A column with an original name comes from alias k of table keyword in the test schema;
        // the computed price column has empty table and database.
        const bool fromTable = !orgName.isEmpty();
        QCOMPARE(info.table, fromTable ? u"k"_s : QString());
        QCOMPARE(info.orgTable, fromTable ? u"keyword"_s : QString());
        QCOMPARE(info.database, fromTable ? schema() : QString());
        QCOMPARE(info.catalog, u"def"_s);
        QVERIFY(info.defaultValue.isEmpty());
    }

    // Two threads that each send a statement and read its result: without the statement lock
    // they would interleave on the one connection and read each other's results (or none).
    void statementsOnTheConnectionAreSerialised()
    {
        QVERIFY(open());
        constexpr int Rounds = 150;
        std::atomic<int> wrong {0};
        auto work = [&](char tag) {
            rg_MysqlShuJuKuLei database; // the same process connection
            for (int i = 0; i < Rounds; ++i) {
                // Each value carries the thread's tag and round number, so a result read by the
                // wrong thread, or a stale one, never matches.
                const QByteArray value = tag + QByteArray::number(i);
                const auto lock = database.LockStatements();
                if (!database.Execute("SELECT '" + value + "'")) {
                    ++wrong;
                    continue;
                }
                if (readAll(database.StoreResult()) != Rows {{value}})
                    ++wrong;
            }
        };
        std::thread first(work, 'a');
        std::thread second(work, 'b');
        first.join();
        second.join();
        QCOMPARE(wrong.load(), 0);
    }

    void escapeStringForTheConnection_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("quote") << QByteArray("men's") << QByteArray("men\\'s");
        QTest::newRow("backslash") << QByteArray("C:\\x") << QByteArray("C:\\\\x");
        QTest::newRow("double quote and zero byte")
            << QByteArray("a\"\0b", 4) << QByteArray("a\\\"\\0b");
        QTest::newRow("utf-8 untouched") << u"원피스"_s.toUtf8() << u"원피스"_s.toUtf8();
        // Empty input gives an engaged empty result, not nullopt.
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void escapeStringForTheConnection()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, escaped);
        QVERIFY(open());
        QCOMPARE(m_database.EscapeString(raw), std::optional<QByteArray>(escaped));
        // Under NO_BACKSLASH_ESCAPES a quote is doubled instead, and a backslash is plain.
        QVERIFY(m_database.Execute("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'"));
        const std::optional<QByteArray> plain = m_database.EscapeString(raw);
        QVERIFY(plain);
        // Selecting the escaped text as a literal must return the raw bytes, zero byte included,
        // so the escaping matches the session's current mode.
        QCOMPARE(query("SELECT '" + *plain + "'"), Rows {{raw}});
    }
};

QTEST_GUILESS_MAIN(tst_MysqlClient)
#include "tst_mysqlclient.moc"
