#include "core/net/CurlGlobal.h"
#include "core/net/CurlSession.h"
#include "core/net/NetworkAccess.h"
#include "support/TestEnvironment.h"
#include "support/http/LocalHttpServer.h"
#include "support/http/NetworkTestTools.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <array>
#include <barrier>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using kwtest::HttpRequest;
using kwtest::HttpResponse;
using kwtest::LocalHttpServer;
using rg_Kavel_ShiChuang_WangLao::rg_WangLaoFangWenLei;
using rg_Kavel_ShiChuang_WangLao::rg_WangYeFangWenXiangYingLei;

namespace {

rg_WangYeFangWenXiangYingLei Get(const QString &url)
{
    rg_WangLaoFangWenLei access;
    return access.Send(url, 0);
}

} // namespace

// The access class against real HTTP(S) servers on 127.0.0.1: what goes out for each method and
// body, what the response holds, and how failures, time limits, certificates and connection
// reuse behave.
class tst_NetworkAccess : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    LocalHttpServer m_server;

private Q_SLOTS:
    void initTestCase()
    {
        m_server.SetHandler([](const HttpRequest &r) {
            return HttpResponse::Text("answer to " + r.method + ' ' + r.target);
        });
        QVERIFY(m_server.Start());
    }

    void init() { m_server.ClearRequests(); }

    void methodNumbers_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("body"); // what the response body holds
        const QList<std::pair<int, QByteArray>> table {{0, "GET"}, {1, "POST"}, {3, "PUT"},
            {4, "OPTIONS"}, {5, "DELETE"}, {6, "TRACE"}, {7, "CONNECT"}, {8, "PATCH"}, {17, "GET"},
            {-1, "GET"}};
        for (const auto &[number, name] : table)
            QTest::addRow("%d %s", number, name.constData())
                << number << name << "answer to " + name + " /m";
        // HEAD reads no body even though the answer announces one.
        QTest::addRow("2 HEAD") << 2 << QByteArray("HEAD") << QByteArray();
    }
    void methodNumbers()
    {
        QFETCH(int, method);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, body);
        rg_WangLaoFangWenLei access;
        const auto response = access.Send(m_server.BaseUrl() + u"/m"_s, method);
        QCOMPARE(response.StatusCode(), 200);
        QCOMPARE(response.Body(), body);
        const auto requests = m_server.Requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, sent);
        QCOMPARE(rg_WangLaoFangWenLei::MethodName(method), QString::fromLatin1(sent));
    }

    // The body is sent as UTF-8 with its length; an empty one as length 0 and no bytes, for
    // every method but HEAD.
    void bodies_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("contentLength"); // null: no such header
        QTest::addColumn<QByteArray>("sentBody");
        QTest::newRow("post form") << 1 << u"keyword=%EA%B0%80&page=1"_s << QByteArray("24")
                                   << QByteArray("keyword=%EA%B0%80&page=1");
        QTest::newRow("post empty") << 1 << QString() << QByteArray("0") << QByteArray();
        QTest::newRow("put text") << 3 << u"가게 ü"_s << QByteArray("9")
                                  << QByteArray("\xEA\xB0\x80\xEA\xB2\x8C \xC3\xBC");
        QTest::newRow("get empty") << 0 << QString() << QByteArray("0") << QByteArray();
        QTest::newRow("head empty") << 2 << QString() << QByteArray() << QByteArray();
    }
    void bodies()
    {
        QFETCH(int, method);
        QFETCH(QString, body);
        QFETCH(QByteArray, contentLength);
        QFETCH(QByteArray, sentBody);
        rg_WangLaoFangWenLei access;
        QCOMPARE(access.Send(m_server.BaseUrl() + u"/b"_s, method, body).StatusCode(), 200);
        const auto requests = m_server.Requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].Header("Content-Length"), contentLength);
        QCOMPARE(requests[0].body, sentBody);
    }

    void headerLinesAndCookie()
    {
        rg_WangLaoFangWenLei access;
        const auto response = access.Send(m_server.BaseUrl() + u"/h"_s, 0, {},
            {u"X-One: 1"_s, u"x-two: 가"_s}, u"sid=abc; lang=ko"_s);
        QCOMPARE(response.StatusCode(), 200);
        const HttpRequest sent = m_server.Requests().value(0);
        QCOMPARE(sent.Header("X-One"), "1");
        QCOMPARE(sent.Header("X-Two"), "\xEA\xB0\x80");
        QCOMPARE(sent.Header("Cookie"), "sid=abc; lang=ko");
        QCOMPARE(sent.Header("User-Agent"), QByteArray());
        QCOMPARE(sent.Header("Accept-Encoding"), QByteArray());
    }

    // The local server stands in for an HTTP proxy: it gets the whole address and the
    // proxy credentials, and the target host is never looked up.
    void proxyWithCredentials()
    {
        rg_WangLaoFangWenLei access;
        const auto response = access.Send(u"http://shop.example.invalid/api?k=1"_s, 0, {}, {}, {},
            {}, m_server.BaseUrl(), u"user"_s, u"p:ss"_s);
        QCOMPARE(response.StatusCode(), 200);
        const HttpRequest sent = m_server.Requests().value(0);
        QCOMPARE(sent.target, "http://shop.example.invalid/api?k=1");
        QCOMPARE(sent.Header("Proxy-Authorization"), "Basic " + QByteArray("user:p:ss").toBase64());
    }

    // Status line, every header line and the empty line of each answer; Set-Cookie in any case,
    // the last Location, and the number of redirects.
    void responseOfARedirectChain()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &r) {
            if (r.Path() == "/a") {
                HttpResponse h = HttpResponse::Redirect("/b");
                h.headerLines.append("Set-Cookie: first=1; Path=/");
                return h;
            }
            if (r.Path() == "/b") {
                HttpResponse h = HttpResponse::Redirect("/c?x=%20", 301);
                h.headerLines.append("set-cookie: second=2");
                return h;
            }
            HttpResponse h = HttpResponse::Text("end");
            h.headerLines.append("SET-COOKIE: ");
            return h;
        });
        QVERIFY(server.Start());
        const auto response = Get(server.BaseUrl() + u"/a"_s);
        QCOMPARE(response.StatusCode(), 200);
        QCOMPARE(response.Body(), "end");
        QCOMPARE(response.RedirectCount(), 2);
        QCOMPARE(response.Location(), u"/c?x=%20"_s);
        QCOMPARE(
            response.Cookies(), (QStringList {u"first=1; Path=/"_s, u"second=2"_s, QString()}));
        const QStringList expected {u"HTTP/1.1 302 Found\r\n"_s, u"Location: /b\r\n"_s,
            u"Set-Cookie: first=1; Path=/\r\n"_s, u"Content-Length: 0\r\n"_s, u"\r\n"_s,
            u"HTTP/1.1 301 Moved Permanently\r\n"_s, u"Location: /c?x=%20\r\n"_s,
            u"set-cookie: second=2\r\n"_s, u"Content-Length: 0\r\n"_s, u"\r\n"_s,
            u"HTTP/1.1 200 OK\r\n"_s, u"Content-Type: text/plain; charset=utf-8\r\n"_s,
            u"SET-COOKIE: \r\n"_s, u"Content-Length: 3\r\n"_s, u"\r\n"_s};
        QCOMPARE(response.HeaderLines(), expected);
        QVERIFY(response.TotalTime() > 0);

        // A copy, and the object stream form, hold the same response.
        QByteArray stored;
        QDataStream out(&stored, QIODevice::WriteOnly);
        out << response;
        rg_WangYeFangWenXiangYingLei loaded;
        QDataStream in(stored);
        in >> loaded;
        QVERIFY(loaded == response);
        QVERIFY(!(loaded == rg_WangYeFangWenXiangYingLei()));
    }

    void redirectLoopStopsAtFifty()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &) { return HttpResponse::Redirect("/again"); });
        QVERIFY(server.Start());
        const auto response = Get(server.BaseUrl() + u"/again"_s);
        QCOMPARE(response.StatusCode(), 0);
        QCOMPARE(response.RedirectCount(), 50);
        QCOMPARE(server.Requests().size(), 51);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("closed port")
            << u"http://127.0.0.1:%1/x"_s.arg(kwtest::ClosedLoopbackPort());
        QTest::newRow("empty url") << QString();
        QTest::newRow("not http") << u"file:///etc/hostname"_s;
    }
    void failures()
    {
        QFETCH(QString, url);
        const auto response = Get(url);
        QCOMPARE(response.StatusCode(), 0);
        QCOMPARE(response.Body(), QByteArray());
        QCOMPARE(response.HeaderLines(), QStringList());
    }

    void connectionClosedWithoutAnswer()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &) {
            HttpResponse r;
            r.action = HttpResponse::Action::Close;
            return r;
        });
        QVERIFY(server.Start());
        QCOMPARE(Get(server.BaseUrl()).StatusCode(), 0);
    }

    // A server that accepts and never answers, one that stops in the middle of a body, and one
    // that never completes the TLS handshake: each request ends, as a failed one.
    void timeLimitsEndStalledRequests()
    {
        const kwtest::ScopedNetworkTimeLimits limits(
            {std::chrono::milliseconds(500), std::chrono::seconds(1)});
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &r) {
            HttpResponse h;
            if (r.Path() == "/silent") {
                h.action = HttpResponse::Action::NeverAnswer;
            } else {
                h = HttpResponse::Text("p"); // one byte is soon slower than one byte per second
                h.headerLines.append("Content-Length: 100");
            }
            return h;
        });
        QVERIFY(server.Start());

        const auto silent = Get(server.BaseUrl() + u"/silent"_s);
        QCOMPARE(silent.StatusCode(), 0);
        QCOMPARE(silent.Body(), QByteArray());

        const auto cut = Get(server.BaseUrl() + u"/cut"_s);
        QCOMPARE(cut.StatusCode(), 0);
        QCOMPARE(cut.Body(), "p");
        QCOMPARE(cut.HeaderLines().value(0), u"HTTP/1.1 200 OK\r\n"_s);

        // A plain server reads the TLS hello as the start of a request and waits for more.
        {
            const kwtest::ScopedNetworkTimeLimits noStall(
                {std::chrono::milliseconds(500), std::chrono::seconds(600)});
            QString url = server.BaseUrl();
            url.replace(u"http://"_s, u"https://"_s);
            QCOMPARE(Get(url).StatusCode(), 0);
        }
    }

    void certificatesAreVerified()
    {
        LocalHttpServer server(LocalHttpServer::Tls::SelfSigned);
        server.SetHandler([](const HttpRequest &) { return HttpResponse::Text("secure"); });
        QVERIFY(server.Start());
        kwtest::ScopedEnvironment env;
        env.Unset("KWDESK_CA_FILE");
        const auto refused = Get(server.BaseUrl());
        QCOMPARE(refused.StatusCode(), 0);
        QCOMPARE(refused.Body(), QByteArray());
        QCOMPARE(server.Requests().size(), 0);

        env.Set("KWDESK_CA_FILE", server.CaFile());
        for (const QString &host : {u"127.0.0.1"_s, u"localhost"_s}) {
            const auto accepted = Get(u"https://%1:%2/"_s.arg(host).arg(server.Port()));
            QCOMPARE(accepted.StatusCode(), 200);
            QCOMPARE(accepted.Body(), "secure");
        }

        // A CA file that names another authority trusts nothing more.
        LocalHttpServer other(LocalHttpServer::Tls::SelfSigned);
        QVERIFY(other.Start());
        env.Set("KWDESK_CA_FILE", other.CaFile());
        QCOMPARE(Get(server.BaseUrl() + u"/again"_s).StatusCode(), 0);
    }

    void progressEventOnTheCallingThread()
    {
        LocalHttpServer server;
        const QByteArray body(200000, 'p');
        server.SetHandler([&body](const HttpRequest &) { return HttpResponse::Text(body); });
        QVERIFY(server.Start());
        rg_WangLaoFangWenLei access;
        std::int64_t lastTotal = 0;
        std::int64_t lastDone = 0;
        int wrongThread = 0;
        const auto thread = std::this_thread::get_id();
        access.Progress.Bind([&](CKavObject *, CKavObject *sender, std::int64_t, std::int64_t total,
                                 std::int64_t done, std::int64_t, std::int64_t) {
            wrongThread += std::this_thread::get_id() != thread || sender == nullptr;
            lastTotal = total;
            lastDone = done;
            return 1; // ignored: the access object's event cannot stop the request
        });
        const auto response = access.Send(server.BaseUrl(), 0);
        QCOMPARE(response.Body().size(), body.size());
        QCOMPARE(wrongThread, 0);
        QCOMPARE(lastTotal, std::int64_t(body.size()));
        QCOMPARE(lastDone, std::int64_t(body.size()));

        // The transfer's own event can: a non-zero answer ends the request as failed.
        rg_WangLaoFangWenLei stopped;
        stopped.Transfer().Progress.Bind(
            [](CKavObject *, CKavObject *, std::int64_t, std::int64_t, std::int64_t done,
                std::int64_t, std::int64_t) { return done > 0 ? 1 : 0; });
        QCOMPARE(stopped.Send(server.BaseUrl(), 0).StatusCode(), 0);
    }

    void cookieFileKeepsCookiesAndEmptyPathUnsetsIt()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &r) {
            HttpResponse h = HttpResponse::Text(r.Header("Cookie"));
            if (r.Path() == "/set")
                h.headerLines.append("Set-Cookie: session=s1; Path=/");
            return h;
        });
        QVERIFY(server.Start());
        QTemporaryDir dir;
        const QString jar = dir.filePath(u"cookies.txt"_s);
        {
            rg_WangLaoFangWenLei access;
            access.SetCookieFile(jar);
            QCOMPARE(access.Send(server.BaseUrl() + u"/set"_s, 0).Cookies(),
                QStringList {u"session=s1; Path=/"_s});
            QCOMPARE(access.Send(server.BaseUrl() + u"/echo"_s, 0).Body(), "session=s1");
        }
        QVERIFY(QFile::exists(jar)); // written when the access object went
        {
            rg_WangLaoFangWenLei access;
            access.SetCookieFile(jar);
            QCOMPARE(access.Send(server.BaseUrl() + u"/echo"_s, 0).Body(), "session=s1");
        }
        // Cookies stay with the object that kept them: a later request sends none.
        QCOMPARE(Get(server.BaseUrl() + u"/echo"_s).Body(), QByteArray());

        // Unset before the request: the file is neither read nor written.
        const QString unsetJar = dir.filePath(u"unset.txt"_s);
        QVERIFY(QFile::copy(jar, unsetJar));
        {
            rg_WangLaoFangWenLei access;
            access.SetCookieFile(unsetJar);
            access.SetCookieFile(QString());
            QCOMPARE(access.Send(server.BaseUrl() + u"/echo"_s, 0).Body(), QByteArray());
            QVERIFY(QFile::remove(unsetJar));
            QCOMPARE(access.Send(server.BaseUrl() + u"/set"_s, 0).StatusCode(), 200);
        }
        QVERIFY(!QFile::exists(unsetJar));
    }

    // Later requests reuse the connection of earlier ones, from other access objects and other
    // threads, yet carry nothing of them: each sends only what it was given.
    void connectionsAreReusedAndRequestsStayApart()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &r) { return HttpResponse::Text(r.body); });
        QVERIFY(server.Start());
        {
            rg_WangLaoFangWenLei access;
            const auto first = access.Send(
                server.BaseUrl() + u"/1"_s, 1, u"a=1"_s, {u"X-Extra: 1"_s}, u"c=1"_s, u"gzip"_s);
            QCOMPARE(first.Body(), "a=1");
        }
        QByteArray body;
        std::thread other([&] { body = Get(server.BaseUrl() + u"/2"_s).Body(); });
        other.join();
        QCOMPARE(body, QByteArray());
        QCOMPARE(server.ConnectionCount(), 1);
        const HttpRequest second = server.Requests().value(1);
        QCOMPARE(second.method, "GET");
        QCOMPARE(second.Header("X-Extra"), QByteArray());
        QCOMPARE(second.Header("Cookie"), QByteArray());
        QCOMPARE(second.Header("Accept-Encoding"), QByteArray());
    }

    void concurrentRequestsFromManyThreads()
    {
        LocalHttpServer server(LocalHttpServer::Tls::SelfSigned);
        server.SetHandler([](const HttpRequest &r) { return HttpResponse::Text(r.target); });
        QVERIFY(server.Start());
        kwtest::ScopedEnvironment env;
        env.Set("KWDESK_CA_FILE", server.CaFile());
        constexpr int threads = 4;
        constexpr int perThread = 10;
        std::vector<int> wrong(threads, 0);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i) {
                    const QByteArray target
                        = "/t" + QByteArray::number(t) + "/" + QByteArray::number(i);
                    const auto response = Get(server.BaseUrl() + QString::fromLatin1(target));
                    wrong[std::size_t(t)]
                        += response.StatusCode() != 200 || response.Body() != target;
                }
            });
        }
        for (std::thread &worker : workers)
            worker.join();
        QCOMPARE(wrong, std::vector<int>(threads, 0));
        QCOMPARE(server.Requests().size(), threads * perThread);
        QVERIFY2(server.ConnectionCount() <= threads,
            qPrintable(u"%1 connections"_s.arg(server.ConnectionCount())));
    }

    // More requests at once than a small pool of idle handles would keep, round after round:
    // the connections of the first round serve every later one, and every handle waits for
    // the next request.
    void manyRequestsAtOnceKeepTheirConnections()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &r) {
            HttpResponse response = HttpResponse::Text(r.target);
            response.delayMs = 50; // so that the requests of a round overlap
            return response;
        });
        QVERIFY(server.Start());
        constexpr int threads = 12;
        constexpr int rounds = 4;
        kw::ResetMostEasyHandlesInUse();
        std::barrier roundEnd(threads);
        std::vector<int> wrong(threads, 0);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (int round = 0; round < rounds; ++round) {
                    const QString target = u"/%1/%2"_s.arg(t).arg(round);
                    wrong[std::size_t(t)]
                        += Get(server.BaseUrl() + target).Body() != target.toUtf8();
                    roundEnd.arrive_and_wait();
                }
            });
        }
        for (std::thread &worker : workers)
            worker.join();
        QCOMPARE(wrong, std::vector<int>(threads, 0));
        QCOMPARE(server.Requests().size(), threads * rounds);
        const kw::EasyHandleFigures handles = kw::CurrentEasyHandleFigures();
        QCOMPARE(handles.inUse, 0);
        QVERIFY2(server.ConnectionCount() <= handles.mostInUse,
            qPrintable(u"%1 connections for %2 requests at once"_s.arg(server.ConnectionCount())
                           .arg(handles.mostInUse)));
        QVERIFY(handles.idle >= handles.mostInUse);
    }

    // Two hosts, half of the requests of every round to each, the halves changing hosts from
    // one round to the next: a request gets a handle that has a connection to its host, so
    // neither host sees more connections than requests came to it at once.
    void connectionsStayWithTheirHost()
    {
        constexpr int threads = 12;
        constexpr int rounds = 4;
        std::array<LocalHttpServer, 2> servers;
        for (LocalHttpServer &server : servers) {
            server.SetHandler([&servers](const HttpRequest &r) {
                // A round's answers wait until all its requests, to both hosts, have come
                // ("/round/thread"): every request of a round runs at the same time.
                const int round = r.target.split('/').value(1).toInt();
                HttpResponse response = HttpResponse::Text(r.target);
                response.holdWhile = [&servers, round] {
                    return servers[0].Requests().size() + servers[1].Requests().size()
                        < threads * (round + 1);
                };
                return response;
            });
            QVERIFY(server.Start());
        }
        std::barrier roundEnd(threads);
        std::vector<int> wrong(threads, 0);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (int round = 0; round < rounds; ++round) {
                    const QString target = u"/%1/%2"_s.arg(round).arg(t);
                    const LocalHttpServer &server = servers[std::size_t((t + round) % 2)];
                    wrong[std::size_t(t)]
                        += Get(server.BaseUrl() + target).Body() != target.toUtf8();
                    roundEnd.arrive_and_wait();
                }
            });
        }
        for (std::thread &worker : workers)
            worker.join();
        QCOMPARE(wrong, std::vector<int>(threads, 0));
        for (const LocalHttpServer &server : servers) {
            QCOMPARE(server.Requests().size(), threads / 2 * rounds);
            QVERIFY2(server.ConnectionCount() <= threads / 2,
                qPrintable(u"%1 connections"_s.arg(server.ConnectionCount())));
        }
    }
};

QTEST_GUILESS_MAIN(tst_NetworkAccess)
#include "tst_networkaccess.moc"
