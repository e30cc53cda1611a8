/*
 * Runs the start routine against a notice document and checks which window it opens. Each row of
 * windowChosen sets KWDESK_NOTICE_URL (or unsets it) to a document on the TLS service, a
 * plain-http copy of that service, or a closed loopback port. It then checks four things: which of
 * the two windows is created and shown, the main window's third status pane, the notice list of
 * the update window, and how many requests each service saw.
 */
#include "core/net/CurlGlobal.h"
#include "core/update/VersionCheck.h"
#include "gui/app/Startup.h"
#include "support/TestEnvironment.h"
#include "support/http/DocumentService.h"
#include "support/http/NetworkTestTools.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::DocumentService;
using kwtest::NoticeDocument;

// The start routine with the update check: which window opens, and what the main window says
// when the check failed.
class tst_StartupUpdate : public QObject
{
    Q_OBJECT

private:
    // Declared before both services, so it is constructed before them and destroyed after them.
    kw::CurlGlobal m_curl;
    DocumentService m_service;
    // The same service without TLS: a notice read through it could be anyone's.
    DocumentService m_plain {kwtest::LocalHttpServer::Tls::None};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_service.StartAndUse());
        QVERIFY(m_plain.Start());
    }

    void windowChosen_data()
    {
        // Any other value names a document on the TLS service; "missing" is one that is never
        // published.
        QTest::addColumn<QString>("document"); // "none": no notice address
        QTest::addColumn<QString>("newest");
        QTest::addColumn<bool>("updateWindow");
        QTest::addColumn<QString>("statusText");
        // 2099.01.01.01 is later than the running version, so only this row opens the update
        // window.
        QTest::newRow("newer version") << u"notice"_s << u"2099.01.01.01"_s << true << QString();
        QTest::newRow("this version")
            << u"notice"_s << kw::CurrentVersionText() << false << u"具体内容"_s;
        QTest::newRow("no version in the document")
            << u"notice"_s << QString() << false << u"具体内容"_s;
        QTest::newRow("no notice address") << u"none"_s << QString() << false << u"具体内容"_s;
        QTest::newRow("document missing")
            << u"missing"_s << QString() << false << u"检查更新失败：公告页面应答 HTTP 404"_s;
        QTest::newRow("service unreachable")
            << u"unreachable"_s << QString() << false << u"检查更新失败：公告页面没有应答（连接失败）"_s;
        QTest::newRow("notice over plain http")
            << u"plain"_s << u"2099.01.01.01"_s << false
            << u"检查更新失败：公告页面的地址不是 https 地址，已拒绝："_s
                + m_plain.DocumentUrl(u"notice"_s);
    }
    void windowChosen()
    {
        QFETCH(QString, document);
        QFETCH(QString, newest);
        QFETCH(bool, updateWindow);
        QFETCH(QString, statusText);
        // Both services are republished on every row so no row's version is left over from the row
        // before. The update window shows this text as two list items, the second being 更快.
        m_service.Publish(u"notice"_s,
            NoticeDocument {{}, m_service.FileUrl(u"kwdesk"_s), u"新版本\\\\r更快"_s, newest, {}});
        m_plain.Publish(u"notice"_s,
            NoticeDocument {{}, m_service.FileUrl(u"kwdesk"_s), u"新版本"_s, newest, {}});
        // Cleared so the counts checked below cover this row alone.
        m_service.ClearRequests();
        m_plain.ClearRequests();
        kwtest::TemporaryHome home;
        kwtest::ScopedEnvironment env;
        if (document == u"none")
            env.Unset("KWDESK_NOTICE_URL");
        else if (document == u"unreachable")
            env.Set("KWDESK_NOTICE_URL",
                u"https://127.0.0.1:%1/doc/notice"_s.arg(kwtest::ClosedLoopbackPort()));
        else if (document == u"plain")
            env.Set("KWDESK_NOTICE_URL", m_plain.DocumentUrl(u"notice"_s));
        else
            env.Set("KWDESK_NOTICE_URL", m_service.DocumentUrl(document));

        rg_Kavel_ChengXu::rg_QiDongLei startup;
        QVERIFY(startup.Start());
        auto &update = startup.UpdateWindow();
        auto &main = startup.MainWindow();
        QCOMPARE(update.IsCreated(), updateWindow);
        QCOMPARE(main.IsCreated(), !updateWindow);
        QCOMPARE(startup.FrameworkMainWindow(),
            updateWindow ? static_cast<CKavWinForm *>(&update) : &main);
        QVERIFY(startup.FrameworkMainWindow()->Window()->isVisible());
        if (updateWindow) {
            QCOMPARE(update.NoticeList().ItemCount(), 2);
            QCOMPARE(update.NoticeList().ItemText(1), u"更快"_s);
        } else {
            QCOMPARE(main.StatusBar().PaneText(2), statusText);
        }
        // Only the "notice" row reaches the TLS service twice; the 404 row stops after one
        // request, and the other rows never reach it.
        QCOMPARE(m_service.Requests().size(),
            document == u"notice"_s        ? 2
                : document == u"missing"_s ? 1
                                           : 0);
        // The plain service sees no request at all: the non-https address is refused without being
        // read.
        QCOMPARE(m_plain.Requests().size(), 0);
    }
};

QTEST_MAIN(tst_StartupUpdate)
#include "tst_startupupdate.moc"
