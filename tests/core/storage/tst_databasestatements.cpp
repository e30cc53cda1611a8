#include "core/app/ProgramState.h"
#include "core/storage/DatabaseStatements.h"
#include "core/storage/MysqlClient.h"
#include "core/storage/StartupDatabaseSteps.h"

#include "support/TestEnvironment.h"
#include "support/mariadb/MariaDbServer.h"
#include "support/mariadb/SilentTcpServer.h"

#include <QDateTime>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei;

struct CookieRow
{
    QString day;
    QString cookie;
};
Q_DECLARE_METATYPE(QList<CookieRow>)

class tst_DatabaseStatements : public QObject
{
    Q_OBJECT

private:
    kwtest::MariaDbServer m_server;

    static QString today() { return QDate::currentDate().toString(u"yyyy-MM-dd"_s); }
    static QString now() { return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s); }

    QList<QStringList> history()
    {
        return m_server.Rows(u"SELECT `关键词`, `时间` FROM `qelmarn1`.`keyword` ORDER BY id"_s);
    }

    void addCookies(const QList<CookieRow> &rows)
    {
        for (const CookieRow &row : rows)
            QVERIFY(m_server.Exec(u"INSERT INTO `qelmarn1`.`cookies` VALUES ('%1', '%2')"_s.arg(
                row.day, row.cookie)));
    }

    QStringList historyKeywords()
    {
        QStringList keywords;
        for (const QStringList &row : history())
            keywords.append(row.value(0));
        return keywords;
    }

    // The program's connections as the server lists them.
    QStringList programConnections()
    {
        QStringList ids;
        for (const QStringList &row :
            m_server.Rows(u"SELECT ID FROM information_schema.PROCESSLIST WHERE USER = 'kwdesk'"_s))
            ids.append(row.value(0));
        return ids;
    }

    // Connection attempts the server has seen since it started.
    qint64 connectionsMade()
    {
        return m_server.Rows(u"SHOW GLOBAL STATUS LIKE 'Connections'"_s)
            .value(0)
            .value(1)
            .toLongLong();
    }

    void killProgramConnections()
    {
        for (const QString &id : programConnections())
            QVERIFY(m_server.Exec(u"KILL CONNECTION "_s + id));
        QTRY_VERIFY_WITH_TIMEOUT(programConnections().isEmpty(), 30000);
    }

    QByteArray connectionCharacterSet()
    {
        rg_MysqlShuJuKuLei database;
        const auto lock = database.LockStatements();
        if (!database.Execute("SELECT @@character_set_connection"))
            return {};
        auto records = database.StoreResult();
        records.NextRow();
        return records.GetRowValues().value(0);
    }

    // A fresh connection made by the start-up steps.
    void startAfresh()
    {
        rg_MysqlShuJuKuLei().CloseConnection();
        kw::RunStartupDatabaseSteps();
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
        QVERIFY(m_server.Exec(u"SET GLOBAL wait_timeout = DEFAULT, init_connect = ''"_s));
        m_server.ResetTables();
        kw::ServiceCookieText().Set(QString());
        startAfresh();
    }

    void statementTexts_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("insert");
        QTest::newRow("plain") << u"원피스"_s
                               << u"INSERT INTO `qelmarn1`.`keyword`(`关键词`, `时间`) VALUES "
                                  "('원피스', '2022-08-16 09:05:03')"_s;
        QTest::newRow("quote and backslash escaped")
            << u"men's C:\\x"_s
            << u"INSERT INTO `qelmarn1`.`keyword`(`关键词`, `时间`) VALUES "
               "('men\\'s C:\\\\x', '2022-08-16 09:05:03')"_s;
    }

    void statementTexts()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, insert);
        rg_MysqlShuJuKuLei database;
        QCOMPARE(kw::HistoryInsertStatement(database, keyword, u"2022-08-16 09:05:03"_s),
            std::optional<QByteArray>(insert.toUtf8()));
        QCOMPARE(kw::CookieSelectStatement(database, u"2022-08-16"_s),
            std::optional<QByteArray>(
                u"select * from cookies where `日期`='2022-08-16'"_s.toUtf8()));
    }

    void historyInsertStoresTheKeywordAsTyped_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::newRow("apostrophe") << u"men's"_s;
        QTest::newRow("hangul") << u"여름 원피스"_s;
        QTest::newRow("chinese") << u"连衣裙"_s;
        QTest::newRow("beyond the basic plane (utf8mb4)") << u"👗 dress"_s;
        QTest::newRow("backslashes") << u"C:\\temp\\new \\' \\\\"_s;
        QTest::newRow("quote then SQL") << u"x'); DROP TABLE `qelmarn1`.`keyword`; -- "_s;
        QTest::newRow("double quote") << u"12\" monitor"_s;
        QTest::newRow("surrounding blanks kept") << u"  원피스 "_s;
    }

    void historyInsertStoresTheKeywordAsTyped()
    {
        QFETCH(QString, keyword);
        const QString before = now();
        QVERIFY(kw::InsertHistory(keyword));
        const QString after = now();
        const QList<QStringList> rows = history();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], keyword);
        // The local time of the query, to the second.
        QVERIFY2(rows[0][1] >= before && rows[0][1] <= after, qPrintable(rows[0][1]));
    }

    void cookieSelect_data()
    {
        QTest::addColumn<bool>("singleColumn");
        QTest::addColumn<QList<CookieRow>>("rows");
        QTest::addColumn<QString>("cookie");
        const QString day = u"2022-08-16"_s;
        QTest::newRow("two rows for the day: the second wins")
            << false << QList<CookieRow> {{day, u"first=1"_s}, {day, u"second=2"_s}}
            << u"second=2"_s;
        QTest::newRow("utf-8 cookie text read back unchanged")
            << false << QList<CookieRow> {{day, u"NID=원피스; token=a+b/c=="_s}}
            << u"NID=원피스; token=a+b/c=="_s;
        QTest::newRow("other days only")
            << false << QList<CookieRow> {{u"2022-08-15"_s, u"old"_s}, {u"2022-08-17"_s, u"new"_s}}
            << QString();
        QTest::newRow("no rows") << false << QList<CookieRow> {} << QString();
        QTest::newRow("table of a single column") << true << QList<CookieRow> {} << QString();
    }

    void cookieSelect()
    {
        QFETCH(bool, singleColumn);
        QFETCH(QList<CookieRow>, rows);
        QFETCH(QString, cookie);
        if (singleColumn) {
            QVERIFY(m_server.Exec(u"DROP TABLE `qelmarn1`.`cookies`"_s));
            QVERIFY(m_server.Exec(u"CREATE TABLE `qelmarn1`.`cookies` (`日期` VARCHAR(10))"_s));
            QVERIFY(m_server.Exec(u"INSERT INTO `qelmarn1`.`cookies` VALUES ('2022-08-16')"_s));
        }
        addCookies(rows);
        QCOMPARE(kw::SelectCookie(u"2022-08-16"_s), cookie);
    }

    void startupStepsLoadTodaysCookie_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no cookie yet: today's is loaded") << QString() << u"today=1"_s;
        QTest::newRow("a cookie held already is kept") << u"held=1"_s << u"held=1"_s;
    }

    void startupStepsLoadTodaysCookie()
    {
        QFETCH(QString, held);
        QFETCH(QString, expected);
        // Today's rows, and tomorrow's should the day turn while the test runs.
        const QString tomorrow = QDate::currentDate().addDays(1).toString(u"yyyy-MM-dd"_s);
        addCookies(
            {{u"2000-01-01"_s, u"old=1"_s}, {today(), u"today=1"_s}, {tomorrow, u"today=1"_s}});
        kw::ServiceCookieText().Set(held);
        startAfresh();
        QCOMPARE(kw::ServiceCookieText().Get(), expected);
        QVERIFY(!kw::StartupDatabaseStepsRunning());
        // The connection speaks utf8mb4 to the configured schema. (The one closed before the
        // steps may still be listed for a moment: the server ends a connection after its
        // client has gone.)
        QTRY_COMPARE(m_server.Rows(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                   "WHERE USER = 'kwdesk' AND DB = 'qelmarn1'"_s),
            QList<QStringList> {{u"1"_s}});
        rg_MysqlShuJuKuLei database;
        const auto lock = database.LockStatements();
        QVERIFY(database.Execute("SELECT @@character_set_connection"));
        auto records = database.StoreResult();
        records.NextRow();
        QCOMPARE(records.GetRowValues(), QList<QByteArray> {"utf8mb4"});
    }

    void unreachableDatabase_data()
    {
        QTest::addColumn<bool>("hostConfigured");
        QTest::newRow("no host configured") << false;
        QTest::newRow("nothing listens on the port") << true;
    }

    void unreachableDatabase()
    {
        QFETCH(bool, hostConfigured);
        addCookies({{today(), u"today=1"_s}});
        kwtest::ScopedEnvironment environment;
        if (hostConfigured)
            environment.Set("KWDESK_DB_PORT", QString::number(kwtest::UnusedLoopbackPort()));
        else
            environment.Set("KWDESK_DB_HOST", QString());
        startAfresh();
        QVERIFY(kw::ServiceCookieText().Get().isEmpty());
        QVERIFY(!kw::InsertHistory(u"원피스"_s));
        QVERIFY(kw::SelectCookie().isEmpty());
        QVERIFY(history().isEmpty());
    }

    // A query that starts while the start-up steps wait for a server that never answers gets 0
    // for its insert at once; it does not wait behind the connection attempt.
    void insertDuringStartupDoesNotWait()
    {
        kwtest::SilentTcpServer silent;
        QVERIFY(silent.IsListening());
        {
            kwtest::ScopedEnvironment environment;
            environment.Set("KWDESK_DB_PORT", QString::number(silent.Port()));
            rg_MysqlShuJuKuLei().CloseConnection();
            kw::StartStartupDatabaseSteps();
            QVERIFY(kw::StartupDatabaseStepsRunning());
            QVERIFY(silent.WaitForClient(10000)); // the steps are inside the connection attempt
            QVERIFY(!kw::InsertHistory(u"원피스"_s));
            // The attempt still waits for the server's greeting: the insert came back without
            // waiting for it.
            QVERIFY(silent.HasWaitingClient());
            QVERIFY(kw::StartupDatabaseStepsRunning());
            // A second start while the first is at work starts nothing.
            kw::StartStartupDatabaseSteps();
            silent.Close(); // the server hangs up: the attempt ends
            kw::WaitForStartupDatabaseSteps();
            QVERIFY(!kw::StartupDatabaseStepsRunning());
            QVERIFY(kw::ServiceCookieText().Get().isEmpty());
        }
        // Once the steps have run against a live server, inserts go through.
        rg_MysqlShuJuKuLei().CloseConnection();
        kw::StartStartupDatabaseSteps();
        kw::WaitForStartupDatabaseSteps();
        QVERIFY(kw::InsertHistory(u"원피스"_s));
        QCOMPARE(history().size(), 1);
    }

    // The server closes idle connections (wait_timeout, 8 hours by default), and may kill or
    // restart: the next statement makes the connection again, with its character set, and
    // goes through; the one after uses that connection.
    void lostConnectionIsMadeAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("closed when idle") << u"idle"_s;
        QTest::newRow("killed by the server") << u"kill"_s;
        QTest::newRow("server restarted") << u"restart"_s;
    }
    void lostConnectionIsMadeAgain()
    {
        QFETCH(QString, how);
        if (how == u"idle"_s) {
            QVERIFY(m_server.Exec(u"SET GLOBAL wait_timeout = 2"_s));
            startAfresh(); // a new session takes the short timeout
        }
        QVERIFY(kw::InsertHistory(u"원피스"_s));
        if (how == u"idle"_s) {
            QTRY_VERIFY_WITH_TIMEOUT(programConnections().isEmpty(), 30000);
        } else if (how == u"kill"_s) {
            killProgramConnections();
        } else {
            const QString error = m_server.Restart();
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        const qint64 before = connectionsMade();
        QVERIFY(kw::InsertHistory(u"여름 원피스"_s));
        QVERIFY(kw::InsertHistory(u"men's"_s));
        QCOMPARE(connectionsMade() - before, 1);
        QCOMPARE(connectionCharacterSet(), "utf8mb4");
        QCOMPARE(historyKeywords(), (QStringList {u"원피스"_s, u"여름 원피스"_s, u"men's"_s}));
    }

    // A statement that fails again on the connection made anew is not sent a third time, and
    // each statement makes the connection again at most once.
    void connectionMadeAgainAtMostOncePerStatement()
    {
        QVERIFY(kw::InsertHistory(u"원피스"_s));
        // From now on the server drops every new connection of the program's user at once.
        QVERIFY(m_server.Exec(u"SET GLOBAL init_connect = 'DO no_such_function()'"_s));
        killProgramConnections();
        const qint64 before = connectionsMade();
        QVERIFY(!kw::InsertHistory(u"가"_s));
        QCOMPARE(connectionsMade() - before, 1);
        QVERIFY(!kw::InsertHistory(u"나"_s));
        QCOMPARE(connectionsMade() - before, 2);
        QVERIFY(m_server.Exec(u"SET GLOBAL init_connect = ''"_s));
        QVERIFY(kw::InsertHistory(u"다"_s));
        QCOMPARE(historyKeywords(), (QStringList {u"원피스"_s, u"다"_s}));
    }

    // Queries overlap now that a new one supersedes a running one: their inserts share the
    // connection with each other and with a cookie select.
    void overlappingInsertsAllLand()
    {
        addCookies({{u"2022-08-16"_s, u"c=1"_s}});
        constexpr int PerThread = 40;
        std::atomic<int> failed {0};
        auto insert = [&](const QString &prefix) {
            for (int i = 0; i < PerThread; ++i)
                if (!kw::InsertHistory(prefix + QString::number(i)))
                    ++failed;
        };
        std::thread first(insert, u"가"_s);
        std::thread second(insert, u"나"_s);
        for (int i = 0; i < PerThread; ++i)
            if (kw::SelectCookie(u"2022-08-16"_s) != u"c=1"_s)
                ++failed;
        first.join();
        second.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(history().size(), 2 * PerThread);
    }

    // Costs against a server on this machine (run with -iterations N for figures).
    void benchmarkHistoryInsert()
    {
        QBENCHMARK
        {
            QVERIFY(kw::InsertHistory(u"여름 원피스"_s));
        }
    }

    void benchmarkStartupSteps()
    {
        addCookies({{today(), u"today=1"_s}});
        QBENCHMARK
        {
            kw::ServiceCookieText().Set(QString());
            startAfresh();
        }
        QCOMPARE(kw::ServiceCookieText().Get(), u"today=1"_s);
    }
};

QTEST_GUILESS_MAIN(tst_DatabaseStatements)
#include "tst_databasestatements.moc"
