#include "core/research/KeywordQuery.h"
#include "core/storage/MysqlClient.h"
#include "core/storage/StartupDatabaseSteps.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MainWindowTesting.h"

#include "support/TestEnvironment.h"
#include "support/mariadb/SilentTcpServer.h"
#include "support/simulator/SimulatedWorld.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::ResultListKind;
using kwtest::Scenario;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;

// The window with peers that accept a connection and then say nothing: every service, the
// database host, or both. The window goes on taking input, and a new press takes over from
// the query that waits.
class tst_StalledWindow : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;

    // True when a call queued to the GUI thread runs soon: the event loop is not held up.
    static bool HandlesQueuedCalls(QObject *context)
    {
        for (int i = 0; i < 10; ++i) {
            bool handled = false;
            QMetaObject::invokeMethod(context, [&] { handled = true; }, Qt::QueuedConnection);
            if (!QTest::qWaitFor([&] { return handled; }, 5000))
                return false;
            QTest::qWait(20);
        }
        return true;
    }

public:
    // The summary window's chart runs the browser engine, which wants this set first.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_world.Start()); }

    void init()
    {
        kw::WaitForStartupDatabaseSteps();
        rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei().CloseConnection();
        m_world.Reset();
    }

    void windowStaysUsable_data()
    {
        QTest::addColumn<bool>("servicesStall");
        QTest::addColumn<bool>("databaseStalls");
        QTest::newRow("every service stalls") << true << false;
        QTest::newRow("the database host does not answer") << false << true;
        QTest::newRow("both") << true << true;
    }

    void windowStaysUsable()
    {
        QFETCH(bool, servicesStall);
        QFETCH(bool, databaseStalls);
        kwtest::SilentTcpServer silent;
        QVERIFY(silent.IsListening());
        kwtest::ScopedEnvironment environment;
        if (databaseStalls) {
            environment.Set("KWDESK_DB_HOST", u"127.0.0.1"_s);
            environment.Set("KWDESK_DB_PORT", QString::number(silent.Port()));
        }
        auto &simulator = m_world.Simulator();
        if (servicesStall)
            simulator.SetScenario(Scenario::NoAnswer);

        const auto window = kwtest::OpenMainWindow();
        QVERIFY(window);
        kwtest::PressQuery(*window, u"원피스"_s);
        if (servicesStall)
            QTRY_VERIFY(!simulator.Requests().isEmpty());
        if (databaseStalls) {
            QVERIFY(silent.WaitForClient(10000));
            QVERIFY(kw::StartupDatabaseStepsRunning());
        }

        // The keyword box takes typing, and queued work is handled at once, while the query
        // (or the start-up steps) wait for peers that never answer.
        auto *combo = static_cast<QComboBox *>(window->KeywordBox().Widget());
        combo->setFocus();
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), u"camping"_s);
        QCOMPARE(window->KeywordBox().Text(), u"camping"_s);
        QVERIFY(HandlesQueuedCalls(window->Window()));
        if (servicesStall)
            QVERIFY(kw::KeywordQuery::RunningCount() > 0);
        if (databaseStalls)
            QVERIFY2(silent.HasWaitingClient(), "the start-up steps gave up before the press");

        // The services answer again: a new press takes over, and the lists show its keyword
        // alone; the first query's requests are given up, so everything settles.
        simulator.SetScenario(Scenario::Normal);
        kwtest::PressQuery(*window, u"캠핑 의자"_s);
        QVERIFY(kwtest::SettleQueries());
        auto list = [&](ResultListKind kind) -> kw::ListOperations & {
            return window->ResultWindow(kind).List();
        };
        QCOMPARE(list(ResultListKind::Summary).GetCellText(0, 1), u"캠핑 의자"_s);
        QCOMPARE(list(ResultListKind::Summary).GetCellText(0, 2), u"캠핑 의자"_s);
        QCOMPARE(list(ResultListKind::PandaRelated).RowCount(), 41);
        QCOMPARE(list(ResultListKind::PandaCategory).RowCount(), 61);
        QVERIFY(list(ResultListKind::ItemscoutCategory).RowCount() > 0);
        QCOMPARE(window->StatusBar().ShownTexts().value(1), u"查询完毕"_s);
        QVERIFY(window->Window()->isVisible());
        silent.Close();
    }
};

QTEST_MAIN(tst_StalledWindow)
#include "tst_stalledwindow.moc"
