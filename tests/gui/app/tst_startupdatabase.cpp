#include "core/app/KeywordHistory.h"
#include "core/app/ProgramState.h"
#include "core/storage/DatabaseStatements.h"
#include "core/storage/MysqlClient.h"
#include "core/storage/StartupDatabaseSteps.h"
#include "gui/app/MainWindow.h"

#include "support/TestEnvironment.h"
#include "support/mariadb/MariaDbServer.h"
#include "support/mariadb/SilentTcpServer.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;
using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei;

// The main window's start-up database steps run beside the window, never in its way.
class tst_StartupDatabase : public QObject
{
    Q_OBJECT

private:
    kwtest::MariaDbServer m_server;
    std::unique_ptr<kwtest::TemporaryHome> m_home;

    static std::unique_ptr<rg_WoDeZhuChuangKou> openWindow()
    {
        auto window = std::make_unique<rg_WoDeZhuChuangKou>();
        if (window->Create()) {
            window->Show();
            if (!QTest::qWaitForWindowExposed(window->Window()))
                window.reset();
        } else {
            window.reset();
        }
        return window;
    }

public:
    // The summary window's chart runs the browser engine, which wants this set first.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase()
    {
        const QString error = m_server.Start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase() { m_server.Stop(); }

    void init()
    {
        kw::WaitForStartupDatabaseSteps();
        rg_MysqlShuJuKuLei().CloseConnection();
        m_server.ResetTables();
        kw::ServiceCookieText().Set(QString());
        m_home = std::make_unique<kwtest::TemporaryHome>();
    }

    void cleanup() { m_home.reset(); }

    void windowAnswersWhileTheServerStalls()
    {
        kwtest::SilentTcpServer silent;
        QVERIFY(silent.IsListening());
        kwtest::ScopedEnvironment environment;
        environment.Set("KWDESK_DB_PORT", QString::number(silent.Port()));

        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(silent.WaitForClient(10000));
        // The window is up and takes input while the steps still wait for the server.
        auto *combo = static_cast<QComboBox *>(window->KeywordBox().Widget());
        combo->setFocus();
        QTest::keyClicks(combo->lineEdit(), u"dress"_s);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(kw::KeywordHistory::Default().Lines(), QStringList {u"dress"_s});
        window->Window()->resize(1000, 700);
        QTRY_COMPARE(window->StatusBar().Geometry().bottom(), window->ClientSize().height() - 1);
        // A query started now gets 0 for its history row at once.
        QVERIFY(!kw::InsertHistory(u"dress"_s));
        QVERIFY(silent.HasWaitingClient());
        QVERIFY(kw::StartupDatabaseStepsRunning());

        silent.Close(); // the server hangs up
        QTRY_VERIFY(!kw::StartupDatabaseStepsRunning());
        QVERIFY(kw::ServiceCookieText().Get().isEmpty());
        QVERIFY(window->Window()->isVisible());
    }

    void windowLoadsTheDaysCookie()
    {
        // Today's row, and tomorrow's should the day turn while the test runs.
        for (const QDate &day : {QDate::currentDate(), QDate::currentDate().addDays(1)})
            QVERIFY(
                m_server.Exec(u"INSERT INTO `qelmarn1`.`cookies` VALUES ('%1', 'NID=abc')"_s.arg(
                    day.toString(u"yyyy-MM-dd"_s))));
        const auto window = openWindow();
        QVERIFY(window);
        QTRY_COMPARE(kw::ServiceCookieText().Get(), u"NID=abc"_s);
        QTRY_VERIFY(!kw::StartupDatabaseStepsRunning());
        // Queries write their history rows from now on.
        QVERIFY(kw::InsertHistory(u"원피스"_s));
        QCOMPARE(m_server.Rows(u"SELECT `关键词` FROM `qelmarn1`.`keyword`"_s),
            QList<QStringList> {{u"원피스"_s}});
    }
};

QTEST_MAIN(tst_StartupDatabase)
#include "tst_startupdatabase.moc"
