/*
 * Tests LocalHttpServer by talking raw HTTP to it over QTcpSocket and QSslSocket. One test checks
 * that requests are recorded and that a connection is reused. Another checks that the NeverAnswer
 * action leaves the client without a reply. A third checks that TLS works when only the server's
 * own CA file is trusted.
 */
#include "support/http/LocalHttpServer.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::HttpRequest;
using kwtest::HttpResponse;
using kwtest::LocalHttpServer;

// The test servers themselves: what later tests rely on when they read requests and answers.
class tst_LocalHttpServer : public QObject
{
    Q_OBJECT

private:
    // One whole answer: the header block and as many body bytes as Content-Length says.
    static QByteArray readAnswer(QTcpSocket &socket)
    {
        // Reads until the header block is complete and the body has as many bytes as
        // Content-Length declares. Without that header it waits for the 5-second timeout and
        // answers whatever arrived.
        QByteArray data;
        while (true) {
            const qsizetype end = data.indexOf("\r\n\r\n");
            const qsizetype at = data.indexOf("Content-Length: ");
            if (end >= 0 && at >= 0 && at < end) {
                // The value runs from just past the 16-character "Content-Length: " to the next
                // carriage return, so "Content-Length: 29\r\n" gives 29.
                const int length = data.mid(at + 16, data.indexOf('\r', at) - at - 16).toInt();
                if (data.size() >= end + 4 + length)
                    return data;
            }
            if (!socket.waitForReadyRead(5000))
                return data;
            data += socket.readAll();
        }
    }

private Q_SLOTS:
    void recordsRequestsAndKeepsConnectionsAlive()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &r) {
            // Path() leaves out the query string, so the answer for /api/keyword?x=1 shows only
            // /api/keyword.
            return HttpResponse::Json("{\"path\":\"" + r.Path() + "\",\"n\":" + QByteArray::number(r.body.size()) + "}");
        });
        QVERIFY(server.Start());
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, server.Port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /api/keyword?x=1 HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\nhello");
        const QByteArray first = readAnswer(socket);
        QVERIFY2(first.startsWith("HTTP/1.1 200 OK\r\n"), first.constData());
        QVERIFY(first.endsWith("{\"path\":\"/api/keyword\",\"n\":5}"));
        // This second request has no Content-Length, so its recorded body is empty and the answer
        // reports n as 0.
        socket.write("GET /b HTTP/1.1\r\nHost: a\r\n\r\n");
        QVERIFY(readAnswer(socket).endsWith("{\"path\":\"/b\",\"n\":0}"));
        // A single connection for two requests shows that the server kept the socket open between
        // answers.
        QCOMPARE(server.ConnectionCount(), 1);
        const auto requests = server.Requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, "POST");
        QCOMPARE(requests[0].target, "/api/keyword?x=1");
        QCOMPARE(requests[0].Query(), "x=1");
        QCOMPARE(requests[0].body, "hello");
        // headerLines keeps the raw header lines in their order, without the request line.
        QCOMPARE(requests[0].headerLines, (QList<QByteArray>{"Host: a", "Content-Length: 5"}));
        // The lookup is expected to ignore case, as a lowercase name finds "Host".
        QCOMPARE(requests[1].Header("host"), "a");
    }

    void neverAnswerHoldsTheConnection()
    {
        LocalHttpServer server;
        server.SetHandler([](const HttpRequest &) {
            HttpResponse r;
            r.action = HttpResponse::Action::NeverAnswer;
            return r;
        });
        QVERIFY(server.Start());
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, server.Port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET / HTTP/1.1\r\n\r\n");
        // No bytes within 300 ms, while the request is still recorded, shows the server read the
        // request but withheld its answer.
        QVERIFY(!socket.waitForReadyRead(300));
        QCOMPARE(server.Requests().size(), 1);
    }

    void tlsWithTheGeneratedCertificate()
    {
        LocalHttpServer server(LocalHttpServer::Tls::SelfSigned);
        server.SetHandler([](const HttpRequest &) { return HttpResponse::Text("secure"); });
        QVERIFY(server.Start());
        QVERIFY(server.BaseUrl().startsWith(u"https://127.0.0.1:"_s));
        QSslSocket socket;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // Replacing the default CAs with the server's CA file means the handshake succeeds only
        // through the generated certificate, which must also be valid for 127.0.0.1.
        config.setCaCertificates(QSslCertificate::fromPath(server.CaFile()));
        socket.setSslConfiguration(config);
        socket.connectToHostEncrypted(u"127.0.0.1"_s, server.Port());
        QVERIFY2(socket.waitForEncrypted(10000), qPrintable(socket.errorString()));
        socket.write("GET / HTTP/1.1\r\n\r\n");
        QVERIFY(readAnswer(socket).endsWith("secure"));
    }
};

QTEST_GUILESS_MAIN(tst_LocalHttpServer)
#include "tst_localhttpserver.moc"
