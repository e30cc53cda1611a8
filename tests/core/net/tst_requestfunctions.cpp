/*
 * Checks the request functions against a local HTTP server whose handler builds each answer from
 * three members (body, extra header lines, cut point), which each test sets and init() resets. A
 * test calls a function through the Call wrapper, then compares the bytes it returned or the
 * server's recorded requests. The tests cover the exact method, target, body and header lines
 * sent, UTF-8 decoding of answers, gzip and deflate decoding, empty results for transfers cut
 * short, and empty results when no server listens. initTestCase must install the handler before
 * the server starts.
 */
#include "core/net/CurlGlobal.h"
#include "core/net/RequestFunctions.h"
#include "support/http/Compression.h"
#include "support/http/LocalHttpServer.h"
#include "support/http/NetworkTestTools.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using kwtest::HttpRequest;
using kwtest::HttpResponse;
using kwtest::LocalHttpServer;

namespace {

// Each request function as a call that answers the bytes it gives (text as UTF-8).
using Call = std::function<QByteArray(const QString &url)>;

// A function-local static, built on the first call and shared by the data functions so each case
// gets one row per text function; GetBytes is added by hand in the tests that cover it.
const QList<std::pair<const char *, Call>> &TextFunctions()
{
    static const QList<std::pair<const char *, Call>> functions {
        {"PostFormText",
            [](const QString &url) { return kw::PostFormText(url, u"k=v"_s).toUtf8(); }},
        {"GetJsonText", [](const QString &url) { return kw::GetJsonText(url).toUtf8(); }},
        {"GetAnyText", [](const QString &url) { return kw::GetAnyText(url).toUtf8(); }},
    };
    return functions;
}

} // namespace

// Lets QTest data columns hold a Call, which addColumn<Call> and QFETCH need.
Q_DECLARE_METATYPE(Call)

// The request functions the services are called with: the exact request each one sends, how
// the answer becomes text, and compressed answers.
class tst_RequestFunctions : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is constructed before the server and destroyed after it, around every
    // request the tests make.
    kw::CurlGlobal m_curl;
    LocalHttpServer m_server;
    // Read by the handler at request time, so values a test sets just before its call apply to
    // that call; init() restores "{}", no extra headers and -1 for the cut point.
    QByteArray m_answerBody;
    QList<QByteArray> m_answerHeaders;
    qsizetype m_cutAfter = -1;

    // The query is percent-encoded so exactRequests can check that the target reaches the server
    // byte for byte.
    QString Url() const { return m_server.BaseUrl() + u"/api/v1?q=%EA%B0%80"_s; }

private Q_SLOTS:
    void initTestCase()
    {
        // The handler captures this and builds a fresh response per request, so it always reflects
        // the members' current values.
        m_server.SetHandler([this](const HttpRequest &) {
            HttpResponse r = HttpResponse::Text(m_answerBody, "application/json");
            // Appended after the lines Text() sets, so a test's Content-Encoding arrives alongside
            // the JSON content type.
            r.headerLines += m_answerHeaders;
            r.cutAfter = m_cutAfter;
            return r;
        });
        QVERIFY(m_server.Start());
    }

    void init()
    {
        // init() runs before every data row as well, so clearing here makes Requests() hold only
        // the current row's request.
        m_server.ClearRequests();
        m_answerBody = "{}";
        m_answerHeaders.clear();
        m_cutAfter = -1;
    }

    // Pins each block's exact text: names, case, order, CRLF separators and no trailing CRLF;
    // AnyHeaderBlock uses lower-case names and has no Connection line.
    void headerBlocksAsWritten()
    {
        QCOMPARE(kw::JsonHeaderBlock,
            u"Accept: application/json, text/plain, */*\r\nAccept-Encoding: gzip, deflate, "
            u"br\r\nAccept-Language: zh-CN,zh;q=0.9\r\nConnection: keep-alive");
        QCOMPARE(kw::FormHeaderBlock,
            u"Accept: application/json, text/plain, */*\r\nAccept-Encoding: gzip, deflate, "
            u"br\r\nAccept-Language: zh-CN,zh;q=0.9\r\nConnection: keep-alive\r\n"
            u"Content-Type: application/x-www-form-urlencoded");
        QCOMPARE(kw::AnyHeaderBlock,
            u"accept: */*\r\naccept-encoding: gzip, deflate, br\r\naccept-language: "
            u"zh-CN,zh;q=0.9");
    }

    // Every line that reaches the server, in order: the block's lines as written, what libcurl
    // adds of its own (Host, and the length of the always-set body), and nothing else.
    void exactRequests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QByteArray>>("lines"); // after Host
        // Both GET rows end with these two lines in this order. The form row instead gets
        // Content-Type from its block and only then Content-Length.
        const QList<QByteArray> emptyBody {
            "Content-Length: 0", "Content-Type: application/x-www-form-urlencoded"};
        // The body "kw=%EA%B0%80&n=1" is 3 + 9 + 4 = 16 bytes, hence "Content-Length: 16".
        QTest::newRow("PostFormText")
            << Call([](const QString &url) {
                   return kw::PostFormText(url, u"kw=%EA%B0%80&n=1"_s).toUtf8();
               })
            << QByteArray("POST") << QByteArray("kw=%EA%B0%80&n=1")
            << QList<QByteArray> {"Accept: application/json, text/plain, */*",
                   "Accept-Encoding: gzip, deflate, br", "Accept-Language: zh-CN,zh;q=0.9",
                   "Connection: keep-alive", "Content-Type: application/x-www-form-urlencoded",
                   "Content-Length: 16"};
        QTest::newRow("GetJsonText")
            << Call([](const QString &url) { return kw::GetJsonText(url).toUtf8(); })
            << QByteArray("GET") << QByteArray()
            << QList<QByteArray> {"Accept: application/json, text/plain, */*",
                   "Accept-Encoding: gzip, deflate, br", "Accept-Language: zh-CN,zh;q=0.9",
                   "Connection: keep-alive"}
                + emptyBody;
        QTest::newRow("GetAnyText")
            << Call([](const QString &url) { return kw::GetAnyText(url).toUtf8(); })
            << QByteArray("GET") << QByteArray()
            << QList<QByteArray> {"accept: */*", "accept-encoding: gzip, deflate, br",
                   "accept-language: zh-CN,zh;q=0.9"}
                + emptyBody;
        // GetBytes sends only its own Accept line before the lines added for the empty body.
        QTest::newRow("GetBytes") << Call([](const QString &url) { return kw::GetBytes(url); })
                                  << QByteArray("GET") << QByteArray()
                                  << QList<QByteArray> {"Accept: */*"} + emptyBody;
    }
    void exactRequests()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArray>, lines);
        // The handler's default "{}" body makes the answer check the same for all four functions.
        QCOMPARE(call(Url()), "{}");
        const auto requests = m_server.Requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, method);
        QCOMPARE(requests[0].target, "/api/v1?q=%EA%B0%80");
        QCOMPARE(requests[0].body, body);
        // The whole header list is compared at once, so an extra, missing or reordered line fails
        // the row.
        const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(m_server.Port());
        QCOMPARE(requests[0].headerLines, QList<QByteArray> {host} + lines);
    }

    // Through every text function: ill-formed UTF-8 becomes U+FFFD, a NUL ends the text.
    void answersDecodedAsUtf8_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // The expectations show each byte of a rejected sequence becoming its own U+FFFD: two for
        // the two-byte cut sequence and the overlong pair, three for the three-byte surrogate.
        const QList<std::tuple<const char *, QByteArray, QString>> cases {
            {"korean and chinese", "{\"k\":\"\xEA\xB0\x80\xEA\xB2\x8C \xE5\x88\x86\xE6\x9E\x90\"}",
                u"{\"k\":\"가게 分析\"}"_s},
            {"stray byte",
                "a\xFF"
                "b",
                u"a\uFFFDb"_s},
            {"cut sequence at the end", "ok\xEA\xB0", u"ok\uFFFD\uFFFD"_s},
            {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"_s},
            {"encoded surrogate", "x\xED\xA0\x80y", u"x\uFFFD\uFFFD\uFFFDy"_s},
            {"nul in the middle", QByteArray("{\"a\":1}\0tail", 12), u"{\"a\":1}"_s},
            {"nul first", QByteArray("\0{}", 3), QString()},
            {"empty", QByteArray(), QString()},
        };
        // A cross product: 8 cases × 3 functions = 24 rows, named like "stray byte, GetJsonText".
        for (const auto &[name, bytes, expected] : cases) {
            for (const auto &[function, call] : TextFunctions())
                QTest::addRow("%s, %s", name, function) << call << bytes << expected;
        }
    }
    void answersDecodedAsUtf8()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_answerBody = body;
        // fromUtf8 of a QByteArray keeps embedded NULs, so a result that stops at the NUL shows
        // the function itself ended the text there.
        QCOMPARE(QString::fromUtf8(call(Url())), text);
    }

    // The blocks announce gzip, deflate and br, and libcurl decodes what it was offered.
    void compressedAnswersDecoded_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("encoding");
        for (const auto &[function, call] : TextFunctions()) {
            QTest::addRow("gzip, %s", function) << call << QByteArray("gzip");
            QTest::addRow("deflate, %s", function) << call << QByteArray("deflate");
        }
    }
    void compressedAnswersDecoded()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, encoding);
        QByteArray json = "{\"keywords\":[";
        // 500 repeated entries give a body that compresses well, so the size check below passes
        // only if compression actually happened.
        for (int i = 0; i < 500; ++i)
            json += "\"\xED\x82\xA4\xEC\x9B\x8C\xEB\x93\x9C" + QByteArray::number(i) + "\",";
        json += "\"end\"]}";
        m_answerBody
            = encoding == "gzip" ? kwtest::GzipCompress(json) : kwtest::DeflateCompress(json);
        QVERIFY(!m_answerBody.isEmpty() && m_answerBody.size() < json.size());
        // The comparison is against the uncompressed JSON, so the caller must get decoded bytes,
        // not the compressed ones.
        m_answerHeaders = {"Content-Encoding: " + encoding};
        QCOMPARE(call(Url()), json);
    }

    // A transfer that ends before the announced length is a failed one: the bytes that came
    // are no answer, even where they would read as one.
    void cutAnswersGiveNothing_data()
    {
        QTest::addColumn<Call>("call");
        for (const auto &[function, call] : TextFunctions())
            QTest::newRow(function) << call;
        QTest::newRow("GetBytes") << Call([](const QString &url) { return kw::GetBytes(url); });
    }
    void cutAnswersGiveNothing()
    {
        QFETCH(Call, call);
        // The 48 bytes end at the last comma. The padding makes the full body exactly 5000 bytes:
        // 48 + 4950 spaces + "]}".
        const QByteArray whole = R"({"data":[{"keyword":"alpha"},{"keyword":"beta"},)";
        QCOMPARE(whole.size(), 48);
        m_answerBody = whole + QByteArray(5000 - whole.size() - 2, ' ') + "]}";
        // The server stops after the 48-byte prefix although the body announces 5000, so even a
        // prefix that reads as JSON must yield an empty result.
        m_cutAfter = 48;
        QCOMPARE(call(Url()), QByteArray());
        // Exactly one request: a cut transfer is not asked again.
        QCOMPARE(m_server.Requests().size(), 1);
    }

    void unreachableGivesEmptyAnswers()
    {
        // Each function must return an empty value when the connection fails.
        const QString url = u"http://127.0.0.1:%1/x"_s.arg(kwtest::ClosedLoopbackPort());
        QCOMPARE(kw::PostFormText(url, u"a=1"_s), QString());
        QCOMPARE(kw::GetJsonText(url), QString());
        QCOMPARE(kw::GetAnyText(url), QString());
        QCOMPARE(kw::GetBytes(url), QByteArray());
    }
};

// The test object lives in this .cpp, so its moc output is included here.
QTEST_GUILESS_MAIN(tst_RequestFunctions)
#include "tst_requestfunctions.moc"
