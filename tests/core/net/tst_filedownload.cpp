/*
 * Tests the whole-file download class against a local HTTP server, and against self-signed HTTPS
 * servers where a test needs them. initTestCase gives the shared server one canned answer per
 * request path, and each test sends rg_WangLaoXiaZaiLei2_n::Download to one of those paths. The
 * tests then check the return code, the files left in the target directory and how many requests
 * reached the server. Progress events are captured through Record into ProgressEvent values, which
 * QCOMPARE compares field by field and prints through toString. init clears the server's request
 * log before every test, so each request count starts from zero.
 */
#include "core/net/CurlGlobal.h"
#include "core/net/FileDownload.h"
#include "core/net/RequestAbandon.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/http/LocalHttpServer.h"
#include "support/http/NetworkTestTools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::HttpRequest;
using kwtest::HttpResponse;
using kwtest::LocalHttpServer;
using rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n;

namespace {

// One progress callback's arguments, without the two object pointers and the unused signed value,
// kept so whole sequences of events can be compared at once.
struct ProgressEvent
{
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    double percent = 0;
    std::uint32_t status = 0;
    QString text;

    // The defaulted comparison includes the double percent exactly, so expected values such as
    // 33.3 must equal what DownloadPercent yields bit for bit.
    bool operator==(const ProgressEvent &) const = default;
};

// QTest looks for this toString overload when a QCOMPARE on ProgressEvent fails; the qstrdup copy
// is freed by QTest with delete[].
char *toString(const ProgressEvent &e)
{
    return qstrdup(QStringLiteral("(%1 of %2, %3%, status %4, %5)")
                       .arg(e.done)
                       .arg(e.total)
                       .arg(e.percent)
                       .arg(e.status)
                       .arg(e.text)
                       .toUtf8()
                       .constData());
}

// Records every progress event of a download object.
QList<ProgressEvent> *Record(rg_WangLaoXiaZaiLei2_n &download, QList<ProgressEvent> &events)
{
    // The lambda keeps a reference to events, so the list must outlive the download object, or at
    // least its last Download call.
    download.Progress.Bind(
        [&events](CKavObject *, CKavObject *, std::int64_t, std::uint64_t done, std::uint64_t total,
            double percent, std::uint32_t status, const QString &text) {
            events.append({done, total, percent, status, text});
        });
    return &events;
}

} // namespace

// Whole-file downloads against real servers: progress with its percent, the file that appears
// only when the download succeeded, and the default path.
class tst_FileDownload : public QObject
{
    Q_OBJECT

private:
    // Declared before m_server, so it is constructed first and destroyed last, spanning the server
    // and every test.
    kw::CurlGlobal m_curl;
    LocalHttpServer m_server;

private Q_SLOTS:
    void initTestCase()
    {
        // Any path not named below, such as /file or /again, gets the default "archive-bytes"
        // body.
        m_server.SetHandler([](const HttpRequest &r) {
            const QByteArray path = r.Path();
            HttpResponse h = HttpResponse::Text("archive-bytes", "application/octet-stream");
            if (path == "/drip") {
                h.body = "abc";
                // Drips the three bytes out with pauses, so the client sees them arrive in
                // separate steps and reports progress after each.
                h.bodyDripMs = 150;
            } else if (path == "/moved") {
                h = HttpResponse::Redirect("/file");
            } else if (path == "/chunked") {
                h.headerLines.append("Transfer-Encoding: chunked");
                // Raw chunked framing of 4 + 5 + 1 = 10 bytes that decode to "whole file"; no
                // Content-Length is sent, so the client cannot know the total in advance.
                h.body = "4\r\nwhol\r\n5\r\ne fil\r\n1\r\ne\r\n0\r\n\r\n";
            } else if (path == "/missing") {
                h = HttpResponse::Text("<html>not here</html>", "text/html");
                h.status = 404;
            } else if (path == "/broken") {
                h.status = 500;
            } else if (path == "/cut") {
                h.body = "a"; // one byte is soon slower than one byte per second
                // Announces 100 bytes but sends one, so the transfer stalls until a time limit
                // ends it.
                h.headerLines.append("Content-Length: 100");
            } else if (path == "/close") {
                h.action = HttpResponse::Action::Close;
            }
            return h;
        });
        QVERIFY(m_server.Start());
    }

    // Tests compare Requests().size() against exact counts, so the log from the previous test must
    // not carry over.
    void init() { m_server.ClearRequests(); }

    void percentRoundsToOneDecimal_data()
    {
        QTest::addColumn<quint64>("done");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<double>("percent");
        QTest::newRow("1 of 3") << quint64(1) << quint64(3) << 33.3;
        QTest::newRow("2 of 3") << quint64(2) << quint64(3) << 66.7;
        QTest::newRow("all") << quint64(3) << quint64(3) << 100.0;
        QTest::newRow("nothing yet") << quint64(0) << quint64(3) << 0.0;
        // 1 / 2000 is 0.05 %, exactly half a tenth, which rounds up to 0.1; the next row, at 1 /
        // 20001, is just under half a tenth and rounds to 0.0.
        QTest::newRow("half a tenth rounds up") << quint64(1) << quint64(2000) << 0.1;
        QTest::newRow("below half a tenth") << quint64(1) << quint64(20001) << 0.0;
        QTest::newRow("7 of 8") << quint64(7) << quint64(8) << 87.5;
        // A percent is not clamped: 5 of 4 gives 125.
        QTest::newRow("more than announced") << quint64(5) << quint64(4) << 125.0;
        // A zero total means the size is unknown; the expected 0.0 shows there is no division by
        // zero.
        QTest::newRow("total unknown") << quint64(1234) << quint64(0) << 0.0;
        // 6 GiB of 8 GiB is 75 %, with both counts beyond 32 bits.
        QTest::newRow("beyond 4 GiB")
            << quint64(6) * 1024 * 1024 * 1024 << quint64(8) * 1024 * 1024 * 1024 << 75.0;
    }
    void percentRoundsToOneDecimal()
    {
        QFETCH(quint64, done);
        QFETCH(quint64, total);
        QFETCH(double, percent);
        QCOMPARE(kw::DownloadPercent(done, total), percent);
    }

    void progressOfADownload()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(u"完整版.rar"_s);
        const QString address = m_server.BaseUrl() + u"/drip"_s;
        rg_WangLaoXiaZaiLei2_n download;
        QList<ProgressEvent> events;
        Record(download, events);
        // Drip gives one event per byte: Begin at the first byte, Downloading for the next two,
        // then a final End at 3 of 3.
        QCOMPARE(download.Download(address, target), 0);
        QCOMPARE(kwtest::ReadFile(target), "abc");
        using namespace rg_Kavel_Dravik;
        const QList<ProgressEvent> expected {{1, 3, 33.3, BeginDownloadData, address},
            {2, 3, 66.7, DownloadingData, address}, {3, 3, 100.0, DownloadingData, address},
            {3, 3, 100.0, EndDownloadData, address}};
        QCOMPARE(events, expected);
    }

    // While the size is unknown the percent is 0; the end of the download reports 100.
    void progressWithoutAnnouncedSize()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(u"file.bin"_s);
        rg_WangLaoXiaZaiLei2_n download;
        QList<ProgressEvent> events;
        Record(download, events);
        QCOMPARE(download.Download(m_server.BaseUrl() + u"/chunked"_s, target), 0);
        QCOMPARE(kwtest::ReadFile(target), "whole file");
        QVERIFY(events.size() >= 2);
        // Every event but the last must carry a total of 0 and a percent of 0.0, because chunked
        // transfer announces no size.
        for (qsizetype i = 0; i + 1 < events.size(); ++i) {
            QCOMPARE(events[i].total, 0u);
            QCOMPARE(events[i].percent, 0.0);
        }
        // The last event fills in the total from the bytes actually received (10), which lets it
        // report 100.
        QCOMPARE(events.last().done, 10u);
        QCOMPARE(events.last().total, 10u);
        QCOMPARE(events.last().percent, 100.0);
        QCOMPARE(events.last().status, std::uint32_t(rg_Kavel_Dravik::EndDownloadData));
    }

    // A download replaces the file only when it succeeded; a repeated one asks the server again.
    void successfulDownloads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("https");
        QTest::newRow("direct") << u"/file"_s << false;
        QTest::newRow("redirected") << u"/moved"_s << false;
        QTest::newRow("https") << u"/file"_s << true;
    }
    void successfulDownloads()
    {
        QFETCH(QString, path);
        QFETCH(bool, https);
        LocalHttpServer secure(LocalHttpServer::Tls::SelfSigned);
        kwtest::ScopedEnvironment env;
        QString base = m_server.BaseUrl();
        if (https) {
            secure.SetHandler(
                [](const HttpRequest &) { return HttpResponse::Text("archive-bytes"); });
            QVERIFY(secure.Start());
            // Makes the self-signed server's certificate verifiable; without it the HTTPS row
            // would fail the handshake.
            env.Set("KWDESK_CA_FILE", secure.CaFile());
            base = secure.BaseUrl();
        }
        QTemporaryDir dir;
        const QString target = dir.filePath(u"更新程序"_s);
        QVERIFY(kwtest::WriteFile(target, "old build"));
        rg_WangLaoXiaZaiLei2_n download;
        // The second round overwrites the first one's file, and the request count below shows it
        // was fetched again rather than reused.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(download.Download(base + path, target), 0);
            QCOMPARE(kwtest::ReadFile(target), "archive-bytes");
        }
        // Only the target name remains, so no partial or temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {u"更新程序"_s});
        // A redirected download makes two requests (/moved, then /file), so two rounds make 4; a
        // direct one makes 2.
        QCOMPARE((https ? secure : m_server).Requests().size(), path == u"/moved"_s ? 4 : 2);
    }

    // A failed download reports a non-zero code and leaves the target as it was: no file, or
    // the old one, and nothing beside it.
    void failedDownloadLeavesNoFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("existing");
        // A loopback port with nothing listening, so connecting is refused at once.
        const QString closed = u"http://127.0.0.1:%1/file"_s.arg(kwtest::ClosedLoopbackPort());
        for (const bool existing : {false, true}) {
            const char *what = existing ? "keeps old file" : "no file";
            QTest::addRow("404 page, %s", what)
                << m_server.BaseUrl() + u"/missing"_s << int(CURLE_HTTP_RETURNED_ERROR) << existing;
            QTest::addRow("500, %s", what)
                << m_server.BaseUrl() + u"/broken"_s << int(CURLE_HTTP_RETURNED_ERROR) << existing;
            QTest::addRow("stalls mid-body, %s", what)
                << m_server.BaseUrl() + u"/cut"_s << int(CURLE_OPERATION_TIMEDOUT) << existing;
            QTest::addRow("closed without answer, %s", what)
                << m_server.BaseUrl() + u"/close"_s << int(CURLE_GOT_NOTHING) << existing;
            QTest::addRow("unreachable, %s", what)
                << closed << int(CURLE_COULDNT_CONNECT) << existing;
            QTest::addRow("empty address, %s", what)
                << QString() << int(CURLE_URL_MALFORMAT) << existing;
            QTest::addRow("not http, %s", what)
                << u"file:///etc/hostname"_s << int(CURLE_UNSUPPORTED_PROTOCOL) << existing;
        }
    }
    void failedDownloadLeavesNoFile()
    {
        QFETCH(QString, address);
        QFETCH(int, result);
        QFETCH(bool, existing);
        // Short limits keep the /cut row, which only ends by timing out, to about a second.
        const kwtest::ScopedNetworkTimeLimits limits(
            {std::chrono::milliseconds(2000), std::chrono::seconds(1)});
        QTemporaryDir dir;
        const QString target = dir.filePath(u"完整版.rar"_s);
        if (existing)
            QVERIFY(kwtest::WriteFile(target, "old archive"));
        rg_WangLaoXiaZaiLei2_n download;
        QList<ProgressEvent> events;
        Record(download, events);
        QCOMPARE(download.Download(address, target), result);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
            existing ? QStringList {u"完整版.rar"_s} : QStringList());
        if (existing)
            QCOMPARE(kwtest::ReadFile(target), "old archive");
        // A failed download must never report the end status, even after partial progress.
        for (const ProgressEvent &e : std::as_const(events))
            QVERIFY(e.status != rg_Kavel_Dravik::EndDownloadData);
    }

    // A checked download takes the target's name only with the bytes asked for, and with
    // httpsOnly it follows no plain http address, not even through a redirect.
    void checkedDownloads_data()
    {
        QTest::addColumn<QString>("path"); // on the https server
        QTest::addColumn<QByteArray>("content"); // whose SHA-256 is asked for
        QTest::addColumn<bool>("httpsOnly");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("plainRequests");
        QTest::newRow("right checksum")
            << u"/file"_s << QByteArray("archive-bytes") << true << 0 << 0;
        QTest::newRow("wrong checksum") << u"/file"_s << QByteArray("other-bytes") << false
                                        << kw::DownloadChecksumMismatch << 0;
        QTest::newRow("redirect to http refused") << u"/to-plain"_s << QByteArray("archive-bytes")
                                                  << true << int(CURLE_UNSUPPORTED_PROTOCOL) << 0;
        QTest::newRow("redirect to http allowed without httpsOnly")
            << u"/to-plain"_s << QByteArray("archive-bytes") << false << 0 << 1;
    }
    void checkedDownloads()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        QFETCH(bool, httpsOnly);
        QFETCH(int, result);
        QFETCH(int, plainRequests);
        LocalHttpServer secure(LocalHttpServer::Tls::SelfSigned);
        const QByteArray plainFile = m_server.BaseUrl().toUtf8() + "/file";
        secure.SetHandler([plainFile](const HttpRequest &r) {
            if (r.Path() == "/to-plain")
                return HttpResponse::Redirect(plainFile);
            return HttpResponse::Text("archive-bytes");
        });
        QVERIFY(secure.Start());
        kwtest::ScopedEnvironment env;
        env.Set("KWDESK_CA_FILE", secure.CaFile());
        QTemporaryDir dir;
        const QString target = dir.filePath(u"完整版.rar"_s);
        QVERIFY(kwtest::WriteFile(target, "old archive"));
        rg_WangLaoXiaZaiLei2_n download;
        const kw::DownloadCheck check {
            QCryptographicHash::hash(content, QCryptographicHash::Sha256), httpsOnly};
        // The third argument pairs the expected SHA-256 digest with the httpsOnly flag.
        QCOMPARE(download.Download(secure.BaseUrl() + path, target, check), result);
        QCOMPARE(kwtest::ReadFile(target), result == 0 ? "archive-bytes" : "old archive");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {u"完整版.rar"_s});
        // Counts requests that reached the plain m_server, which is reached only by following the
        // /to-plain redirect.
        QCOMPARE(m_server.Requests().size(), plainRequests);
    }

    // A download on a thread whose requests are abandoned ends at the next look, leaving nothing.
    void abandonedDownloadEnds()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(u"file.bin"_s);
        rg_WangLaoXiaZaiLei2_n download;
        QList<ProgressEvent> events;
        Record(download, events);
        // Abandons as soon as the first progress event is recorded, which falls in the middle of
        // the three-byte drip.
        const kw::ScopedRequestAbandon abandon([&events] { return !events.isEmpty(); });
        QCOMPARE(download.Download(m_server.BaseUrl() + u"/drip"_s, target),
            int(CURLE_ABORTED_BY_CALLBACK));
        // Fewer than three events means the download stopped before every byte arrived.
        QVERIFY(events.size() < 3);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // Scopes nest: a step that sets up a scope of its own (a deadline of its own) still ends
    // when any scope around it is abandoned, however deep.
    void nestedScopesAllCount_data()
    {
        QTest::addColumn<QList<bool>>("abandoned"); // outermost first
        QTest::addColumn<int>("result");
        const int aborted = int(CURLE_ABORTED_BY_CALLBACK);
        QTest::newRow("none abandoned") << QList<bool> {false, false, false} << 0;
        QTest::newRow("innermost abandoned") << QList<bool> {false, false, true} << aborted;
        QTest::newRow("middle abandoned") << QList<bool> {false, true, false} << aborted;
        QTest::newRow("outermost abandoned") << QList<bool> {true, false, false} << aborted;
    }
    void nestedScopesAllCount()
    {
        QFETCH(QList<bool>, abandoned);
        QFETCH(int, result);
        // Three scopes live at once; a true entry in any one position must abort the download, as
        // the rows check.
        const kw::ScopedRequestAbandon outer([&abandoned] { return abandoned[0]; });
        const kw::ScopedRequestAbandon middle([&abandoned] { return abandoned[1]; });
        const kw::ScopedRequestAbandon inner([&abandoned] { return abandoned[2]; });
        QTemporaryDir dir;
        rg_WangLaoXiaZaiLei2_n download;
        QCOMPARE(download.Download(m_server.BaseUrl() + u"/drip"_s, dir.filePath(u"f"_s)), result);
    }

    void unwritableTargetFails()
    {
        QTemporaryDir dir;
        rg_WangLaoXiaZaiLei2_n download;
        QCOMPARE(download.Download(
                     m_server.BaseUrl() + u"/file"_s, dir.filePath(u"missing-folder/file.rar"_s)),
            int(CURLE_WRITE_ERROR));
        // No request reached the server, so the unwritable target is detected before connecting.
        QCOMPARE(m_server.Requests().size(), 0);
    }

    void emptyPathMeansTestRarOnTheDesktop()
    {
        QTemporaryDir home;
        kwtest::ScopedEnvironment env;
        env.Set("HOME", home.path());
        // Points XDG_CONFIG_HOME at a folder with no user-dirs file, so the desktop is expected at
        // HOME/Desktop.
        env.Set("XDG_CONFIG_HOME", home.filePath(u"config"_s)); // no user-dirs.dirs there
        QCOMPARE(rg_WangLaoXiaZaiLei2_n::DefaultFilePath(), home.filePath(u"Desktop/test.rar"_s));
        rg_WangLaoXiaZaiLei2_n download;
        // An empty target path falls back to DefaultFilePath, so the bytes land at the path
        // compared above.
        QCOMPARE(download.Download(m_server.BaseUrl() + u"/file"_s, QString()), 0);
        QCOMPARE(kwtest::ReadFile(home.filePath(u"Desktop/test.rar"_s)), "archive-bytes");
    }
};

// Runs every private slot in order, with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_FileDownload)
#include "tst_filedownload.moc"
