/*
 * Tests the update-notice reader: kw::TextBetween's marker rule, kw::NoticeLines's splitting of a
 * notice, and kw::FetchUpdateNotice and kw::RunUpdateCheck against two local document services,
 * one over TLS and one without. initTestCase starts both services and points KWDESK_DOCS_URL at
 * the TLS one. init clears both request logs before every test, so request counts belong to that
 * test alone. Each fetch test publishes a document under an id, fetches it through its page URL,
 * and checks the five record fields, the failure text and the requests each service saw.
 */
#include "core/net/CurlGlobal.h"
#include "core/update/UpdateNotice.h"
#include "core/update/VersionCheck.h"
#include "support/TestEnvironment.h"
#include "support/http/DocumentService.h"
#include "support/http/NetworkTestTools.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::DocumentService;
using kwtest::NoticeDocument;
using Fault = DocumentService::Fault;

namespace {

// The exact user-agent value the content request must carry; fetchReadsTheDocument compares it
// byte for byte, while the page request must carry no user-agent at all.
constexpr auto UserAgent
    = "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
      "Chrome/86.0.4240.198 Safari/537.36";

// The fields a fetch filled, in one comparable value.
QStringList Fields(const kw::rg_GengXinXinXiXing &r)
{
    // The order matches the column note in fetchCutsEachValue_data: type, address, notice,
    // version, checksum; currentVersion is left out.
    return {r.updateType, r.downloadAddress, r.notice, r.newestVersion, r.checksum};
}

// Every compared field is non-empty, so a test can tell a field the fetch emptied or overwrote
// from one it never touched.
kw::rg_GengXinXinXiXing Filled()
{
    kw::rg_GengXinXinXiXing record;
    record.updateType = u"真"_s;
    record.downloadAddress = u"https://old.example/kwdesk"_s;
    record.notice = u"old"_s;
    record.newestVersion = u"2000.01.01.01"_s;
    record.checksum = u"00"_s;
    return record;
}

} // namespace

// Reading the update notice: the marker rule, the notice's lines, the two requests against a
// local document service, and how every failure leaves the record.
class tst_UpdateNotice : public QObject
{
    Q_OBJECT

private:
    // Declared before both services, so it is constructed before them and destroyed after them.
    kw::CurlGlobal m_curl;
    // The TLS service that fetches normally read; initTestCase makes it the document service
    // through KWDESK_DOCS_URL.
    DocumentService m_service;
    // The same service without TLS: what anyone on the way could answer in its place.
    DocumentService m_plain {kwtest::LocalHttpServer::Tls::None};
    // Held in a unique_ptr so that cleanupTestCase can end the override before the test object and
    // its services are destroyed.
    std::unique_ptr<kwtest::ScopedEnvironment> m_env;

private Q_SLOTS:
    void initTestCase()
    {
        // Both services must start before any URL is taken from them; a failure in initTestCase
        // skips every test.
        QVERIFY(m_service.StartAndUse());
        QVERIFY(m_plain.Start());
        m_env = std::make_unique<kwtest::ScopedEnvironment>();
        // The content target checked in fetchReadsTheDocument begins with a single "/", which
        // shows the dropped slash does not double.
        m_env->Set("KWDESK_DOCS_URL", m_service.BaseUrl() + u"/"_s); // a trailing "/" is dropped
    }
    // Ends the environment override while the services still run.
    void cleanupTestCase() { m_env.reset(); }
    void init()
    {
        // Both logs are cleared because failedFetchEmptiesTheRecord and onlyOverHttps count
        // requests, and noNoticeAddressNoCheck expects none at all.
        m_service.ClearRequests();
        m_plain.ClearRequests();
    }

    void markerRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("value");
        QTest::newRow("between") << u"x版本头2022.08.16.02版本尾y"_s << u"版本头"_s << u"版本尾"_s
                                 << u"2022.08.16.02"_s;
        QTest::newRow("no left marker")
            << u"2022版本尾"_s << u"版本头"_s << u"版本尾"_s << QString();
        // Empty text gives no value, even with an empty left marker; compare the row below it,
        // where an empty left marker on non-empty text matches at position 0.
        QTest::newRow("empty text") << QString() << u"版本头"_s << u"版本尾"_s << QString();
        QTest::newRow("empty text, empty left") << QString() << QString() << u"尾"_s << QString();
        // With an empty left marker the value runs from the start up to the first right marker,
        // here the quote, giving abc.
        QTest::newRow("empty left starts at the beginning")
            << u"abc\"def"_s << QString() << u"\""_s << u"abc"_s;
        // A missing right marker is not a failure: the value takes the whole rest of the text.
        QTest::newRow("no right marker runs to the end")
            << u"版本头2022.08.16.02 and more"_s << u"版本头"_s << u"版本尾"_s
            << u"2022.08.16.02 and more"_s;
        QTest::newRow("first left marker wins") << u"头A尾头B尾"_s << u"头"_s << u"尾"_s << u"A"_s;
        // The right marker before the left one is ignored, because the search for the right marker
        // starts after the left marker.
        QTest::newRow("right marker searched after the left one")
            << u"尾 头A尾"_s << u"头"_s << u"尾"_s << u"A"_s;
        QTest::newRow("nothing between") << u"头尾"_s << u"头"_s << u"尾"_s << QString(u""_s);
        // Escape-like sequences inside the value come back exactly as written; nothing is
        // unescaped.
        QTest::newRow("kept unchanged")
            << u"头 a\\\\r b \\u0041 尾"_s << u"头"_s << u"尾"_s << u" a\\\\r b \\u0041 "_s;
        // Markers match case-sensitively, so lower-case markers find nothing in upper-case text.
        QTest::newRow("case-sensitive") << u"HEAD1TAIL"_s << u"head"_s << u"tail"_s << QString();
    }
    void markerRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, value);
        // Every row passes the same three arguments; the rows where a marker is missing expect a
        // null QString.
        QCOMPARE(kw::TextBetween(text, left, right), value);
    }

    void noticeLines_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one line") << u"修复了若干问题"_s << QStringList {u"修复了若干问题"_s};
        // The separator is three characters, two backslashes then r (the literal doubles each
        // backslash), so this notice splits into two lines.
        QTest::newRow("two lines") << u"一\\\\r二"_s << QStringList {u"一"_s, u"二"_s};
        // A separator at the end adds no empty final line, while one at the start (two rows down)
        // does add an empty first line.
        QTest::newRow("closing separator adds nothing")
            << u"一\\\\r二\\\\r"_s << QStringList {u"一"_s, u"二"_s};
        QTest::newRow("empty line kept")
            << u"一\\\\r\\\\r二"_s << QStringList {u"一"_s, QString(), u"二"_s};
        QTest::newRow("leading separator") << u"\\\\r一"_s << QStringList {QString(), u"一"_s};
        // One backslash followed by r is plain text and stays inside the line.
        QTest::newRow("a single escape is no separator")
            << u"一\\r二"_s << QStringList {u"一\\r二"_s};
        // Only the escaped form splits; a real carriage-return character stays inside the line.
        QTest::newRow("a real carriage return is no separator")
            << u"一\r二"_s << QStringList {u"一\r二"_s};
        // A lone separator gives one empty line, not two, which agrees with the closing-separator
        // rule.
        QTest::newRow("only a separator") << u"\\\\r"_s << QStringList {QString()};
    }
    void noticeLines()
    {
        QFETCH(QString, notice);
        QFETCH(QStringList, lines);
        QCOMPARE(kw::NoticeLines(notice), lines);
    }

    // The page, then the content with the referer and user-agent lines; the five values.
    void fetchReadsTheDocument()
    {
        // The notice holds the separator unsplit, and the fetch stores it as written; splitting is
        // left to NoticeLines.
        m_service.Publish(u"DVmFpbm90aWNl"_s,
            NoticeDocument {u"真"_s, u"https://example.org/kwdesk"_s, u"新功能\\\\r修复"_s,
                u"2022.08.16.02"_s, u"ab12"_s});
        const QString page = m_service.DocumentUrl(u"DVmFpbm90aWNl"_s);
        kw::rg_GengXinXinXiXing record;
        const kw::NoticeFetchResult result = kw::FetchUpdateNotice(record, page);
        // On failure the result's failure text becomes the assertion message.
        QVERIFY2(result.read, qPrintable(result.failure));
        QCOMPARE(Fields(record),
            (QStringList {u"真"_s, u"https://example.org/kwdesk"_s, u"新功能\\\\r修复"_s,
                u"2022.08.16.02"_s, u"ab12"_s}));

        const QList<kwtest::HttpRequest> requests = m_service.Requests();
        // Exactly two requests: the page, then the content whose id the page named.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, "GET");
        QCOMPARE(requests[0].target, "/doc/DVmFpbm90aWNl");
        // The page request carries neither header; only the content request is sent with the page
        // URL as referer and the fixed user agent.
        QVERIFY(requests[0].Header("referer").isNull());
        QVERIFY(requests[0].Header("user-agent").isNull());
        QCOMPARE(requests[1].method, "GET");
        // The id read from the page goes into the content query with fixed outformat and normal
        // parameters, under the base URL from KWDESK_DOCS_URL.
        QCOMPARE(requests[1].target, "/dop-api/opendoc?id=DVmFpbm90aWNl&outformat=1&normal=1");
        QCOMPARE(requests[1].Header("referer"), page.toUtf8());
        QCOMPARE(requests[1].Header("user-agent"), UserAgent);
    }

    // Whatever the content holds, each value follows the marker rule on its own.
    void fetchCutsEachValue_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("fields"); // type, address, notice, version, checksum
        // A content with no markers is still a successful read, and every field comes back empty,
        // replacing Filled()'s values.
        QTest::newRow("no markers at all")
            << u"{\"text\":\"nothing here\"}"_s << QStringList(5, QString());
        // Without the tail marker the version runs to the end of the answer, so the closing JSON
        // characters end up in the value.
        QTest::newRow("no version tail: the rest of the answer")
            << u"版本头2022.08.16.02\"]}}}"_s
            << QStringList {{}, {}, {}, u"2022.08.16.02\"]}}}"_s, {}};
        // Each field is searched over the whole content on its own, so the order in which the
        // marked values appear does not matter.
        QTest::newRow("values in any order")
            << u"校验头c0ffee校验尾公告头说明公告尾类型头假类型尾版本头9版本尾地址头https://h/f地址尾"_s
            << QStringList {u"假"_s, u"https://h/f"_s, u"说明"_s, u"9"_s, u"c0ffee"_s};
        // Because each value is cut from the whole content, the address swallowing the version's
        // text does not stop the version from being found as well.
        QTest::newRow("an address without its tail takes everything after it")
            << u"地址头https://h/f 版本头2版本尾"_s
            << QStringList {{}, u"https://h/f 版本头2版本尾"_s, {}, u"2"_s, {}};
        // Only the first notice is taken, as the first-left-marker rule gives.
        QTest::newRow("first of two notices")
            << u"公告头一公告尾公告头二公告尾"_s << QStringList {{}, {}, u"一"_s, {}, {}};
    }
    void fetchCutsEachValue()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, fields);
        // Published as raw content rather than as a NoticeDocument, so the answer holds exactly
        // this text.
        m_service.Publish(u"edge"_s, content);
        kw::rg_GengXinXinXiXing record = Filled();
        // Read must be true for every row, including the one with no markers at all.
        QVERIFY(kw::FetchUpdateNotice(record, m_service.DocumentUrl(u"edge"_s)).read);
        QCOMPARE(Fields(record), fields);
    }

    // A fetch that fails says why and empties every value; the content is not asked for when the
    // page named none.
    void failedFetchEmptiesTheRecord_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("failure");
        // Page faults end after one request; content faults happen on the second request, after
        // the page has been read.
        QTest::newRow("page without content address")
            << int(Fault::PageWithoutId) << false << 1 << u"公告页面中没有文档内容的编号"_s;
        QTest::newRow("page 404") << int(Fault::PageNotFound) << false << 1
                                  << u"公告页面应答 HTTP 404"_s;
        QTest::newRow("content 404")
            << int(Fault::ContentNotFound) << false << 2 << u"公告内容应答 HTTP 404"_s;
        QTest::newRow("page stalls")
            << int(Fault::StalledPage) << false << 1 << u"读取公告页面超时"_s;
        QTest::newRow("content stalls")
            << int(Fault::StalledContent) << false << 2 << u"读取公告内容超时"_s;
        // A closed loopback port refuses the connection, so the service logs no request at all.
        QTest::newRow("service unreachable")
            << int(Fault::None) << true << 0 << u"公告页面没有应答（连接失败）"_s;
    }
    void failedFetchEmptiesTheRecord()
    {
        QFETCH(int, fault);
        QFETCH(bool, unreachable);
        QFETCH(int, requests);
        QFETCH(QString, failure);
        m_service.Publish(u"faulty"_s,
            NoticeDocument {u"真"_s, u"https://h/f"_s, u"n"_s, u"2099.01.01.01"_s, u"ab"_s},
            Fault(fault));
        const QString page = unreachable
            ? u"https://127.0.0.1:%1/doc/faulty"_s.arg(kwtest::ClosedLoopbackPort())
            : m_service.DocumentUrl(u"faulty"_s);
        kw::rg_GengXinXinXiXing record = Filled();
        // A shorter limit stands in for the five seconds of start-up; long enough that the page
        // is read within it on a busy machine when the content is the part that stalls.
        const kw::NoticeFetchResult result
            = kw::FetchUpdateNotice(record, page, QDeadlineTimer(2500));
        QVERIFY(!result.read);
        QCOMPARE(result.failure, failure);
        // A failure empties all five fields, not only the ones it could not read; the values from
        // Filled() would show any leftover.
        QCOMPARE(Fields(record), QStringList(5, QString()));
        // The counts show that the content is not asked for after a page failure.
        QCOMPARE(m_service.Requests().size(), requests);
    }

    // The page picks the document, and the document names the download and its checksum: a
    // step in the clear anywhere on the way (the notice address, a redirect of the page or of
    // the content, the document service itself) would let anyone hand over a document of their
    // own. Each is refused before any request in the clear, and the record stays empty.
    void onlyOverHttps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("failure");
        // The first row's expected text ends with this full plain page URL.
        const QString plainPage = m_plain.DocumentUrl(u"evil"_s);
        QTest::newRow("notice address over http")
            << u"page"_s << u"公告页面的地址不是 https 地址，已拒绝："_s + plainPage;
        QTest::newRow("page redirected to http")
            << u"page redirect"_s << u"公告页面转向了不是 https 的地址，已拒绝"_s;
        QTest::newRow("content redirected to http")
            << u"content redirect"_s << u"公告内容转向了不是 https 的地址，已拒绝"_s;
        // Here the page itself is read over TLS; the content URL built from the plain base is
        // refused, and its full address ends the failure text.
        QTest::newRow("document service over http")
            << u"service"_s
            << u"公告内容的地址不是 https 地址，已拒绝：%1/dop-api/opendoc?id=evil&outformat=1&normal=1"_s
                   .arg(m_plain.BaseUrl());
    }
    void onlyOverHttps()
    {
        QFETCH(QString, step);
        QFETCH(QString, failure);
        // Both services publish the same document, so a fetch that reached the plain one would
        // read a full record; an empty record shows the refusal came first.
        const NoticeDocument evil {u"真"_s, u"https://attacker.example/kwdesk"_s, u"快更新"_s,
            u"2099.01.01.01"_s, DocumentService::Sha256Hex("attacker's file")};
        m_service.Publish(u"evil"_s, evil);
        m_plain.Publish(u"evil"_s, evil);
        // A local override for this test only, used by the row that moves the document service to
        // the plain one.
        kwtest::ScopedEnvironment env;
        QString page = m_service.DocumentUrl(u"evil"_s);
        if (step == u"page") {
            page = m_plain.DocumentUrl(u"evil"_s);
        } else if (step == u"page redirect") {
            // The TLS page answers with a redirect to the plain service's copy of the page.
            m_service.Redirect(u"/doc/moved"_s, m_plain.DocumentUrl(u"evil"_s));
            page = m_service.DocumentUrl(u"moved"_s);
        } else if (step == u"content redirect") {
            // The content path on the TLS service redirects to the same request on the plain
            // service.
            m_service.Redirect(u"/dop-api/opendoc"_s,
                m_plain.BaseUrl() + u"/dop-api/opendoc?id=evil&outformat=1&normal=1"_s);
        } else {
            env.Set("KWDESK_DOCS_URL", m_plain.BaseUrl());
        }
        kw::rg_GengXinXinXiXing record = Filled();
        const kw::NoticeFetchResult result = kw::FetchUpdateNotice(record, page);
        // The content redirect is cleared right after the fetch, before any check can fail and
        // return early, so later tests read content normally.
        m_service.Redirect(u"/dop-api/opendoc"_s, {});
        QVERIFY(!result.read);
        QCOMPARE(result.failure, failure);
        QCOMPARE(Fields(record), QStringList(5, QString()));
        // The plain service must see no request: each refusal happens before any connection to it.
        QCOMPARE(m_plain.Requests().size(), 0);
    }

    void startupCheck_data()
    {
        QTest::addColumn<QString>("newest");
        QTest::addColumn<bool>("available");
        QTest::newRow("newer") << u"2022.08.16.02"_s << true;
        // A notice naming the running version itself offers no update, because equal is not newer.
        QTest::newRow("the same") << kw::CurrentVersionText() << false;
        QTest::newRow("older") << u"2022.06.27.01"_s << false;
        // Eleven digits overflow int and saturate at its maximum, which is above the current
        // version.
        QTest::newRow("eleven digits saturate") << u"20220816010"_s << true;
        // Parsing stops at the letter and leaves 2022, far below the current version.
        QTest::newRow("letters end the number") << u"2022a"_s << false;
    }
    void startupCheck()
    {
        QFETCH(QString, newest);
        QFETCH(bool, available);
        // Only the version is set; the empty fields do not stop a successful read.
        m_service.Publish(u"notice"_s, NoticeDocument {{}, {}, {}, newest, {}});
        kwtest::ScopedEnvironment env;
        // RunUpdateCheck takes its notice page from KWDESK_NOTICE_URL, and configured is true
        // because the variable is set.
        env.Set("KWDESK_NOTICE_URL", m_service.DocumentUrl(u"notice"_s));
        kw::rg_GengXinXinXiXing record;
        const kw::UpdateCheckResult result = kw::RunUpdateCheck(record);
        QVERIFY(result.configured);
        QVERIFY(result.fetch.read);
        // The check also records the running version in the record, next to the fetched values.
        QCOMPARE(record.currentVersion, kw::CurrentVersionText());
        QCOMPARE(record.newestVersion, newest);
        QCOMPARE(result.available, available);
    }

    void noNoticeAddressNoCheck()
    {
        kwtest::ScopedEnvironment env;
        // With the variable unset, the check is not configured and sends no request, but it still
        // records the current version.
        env.Unset("KWDESK_NOTICE_URL");
        kw::rg_GengXinXinXiXing record;
        const kw::UpdateCheckResult result = kw::RunUpdateCheck(record);
        QVERIFY(!result.configured);
        QVERIFY(!result.available);
        QCOMPARE(record.currentVersion, kw::CurrentVersionText());
        QCOMPARE(m_service.Requests().size(), 0);
    }
};

// A main without a GUI: the fetches need an event loop and no widgets.
QTEST_GUILESS_MAIN(tst_UpdateNotice)
#include "tst_updatenotice.moc"
