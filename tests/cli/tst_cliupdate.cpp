/*
 * Runs kwdesk-cli update check and update download against a local DocumentService that serves a
 * notice document, a full-version notice and three files. initTestCase points KWDESK_NOTICE_URL
 * and KWDESK_FULL_NOTICE_URL at that service for the whole case, and init republishes the notice
 * with the build's checksum before each test. Publish clears the request log, so each test counts
 * only its own requests. The tests compare the printed JSON or path, the exit status (0 on
 * success, 1 for a failed check or download, 2 for a wrong command line) and what is left on disk.
 */
#include "cli/CliRun.h"
#include "core/update/VersionCheck.h"
#include "support/TestEnvironment.h"
#include "support/http/DocumentService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::DocumentService;
using kwtest::NoticeDocument;

// kwdesk-cli update check and update download against a local document service: the document,
// the downloaded files, and the exit statuses.
class tst_CliUpdate : public QObject
{
    Q_OBJECT

private:
    DocumentService m_service;
    std::unique_ptr<kwtest::ScopedEnvironment> m_env;
    // A shell script, so the download of the build can be checked for being made executable.
    const QByteArray m_build = "#!/bin/sh\necho new build\n";
    const QByteArray m_archive = "Rar!\x1a\x07 full";

    // A null buildAddress means the service's own kwdesk file. The request log is cleared after
    // publishing, so publishing is not counted as a request.
    void Publish(const QString &buildChecksum, const QString &buildAddress = {})
    {
        m_service.Publish(u"notice"_s,
            NoticeDocument {u"真"_s,
                buildAddress.isNull() ? m_service.FileUrl(u"kwdesk"_s) : buildAddress,
                u"更快\\\\r更稳"_s, u"2099.01.01.01"_s, buildChecksum});
        m_service.ClearRequests();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_service.StartAndUse());
        m_env = std::make_unique<kwtest::ScopedEnvironment>();
        m_env->Set("KWDESK_NOTICE_URL", m_service.DocumentUrl(u"notice"_s));
        m_env->Set("KWDESK_FULL_NOTICE_URL", m_service.DocumentUrl(u"full"_s));
        m_service.PublishFile(u"kwdesk"_s, m_build);
        m_service.PublishFile(u"full.rar"_s, m_archive);
        m_service.PublishFile(u"empty"_s, {});
        // The full notice carries only the archive's address and its checksum.
        m_service.Publish(u"full"_s,
            NoticeDocument {{}, m_service.FileUrl(u"full.rar"_s), {}, {},
                DocumentService::Sha256Hex(m_archive)});
    }
    void cleanupTestCase() { m_env.reset(); }
    void init() { Publish(DocumentService::Sha256Hex(m_build)); }

    void checkPrintsTheNotice()
    {
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"update"_s, u"check"_s});
        QCOMPARE(outcome.exitCode, 0);
        QJsonParseError error;
        const QJsonObject document = QJsonDocument::fromJson(outcome.out, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        // current comes from the library itself, so the comparison holds for any build, and
        // 2099.01.01.01 is expected to be newer than it.
        const QJsonObject expected {{u"current"_s, kw::CurrentVersionText()},
            {u"newest"_s, u"2099.01.01.01"_s}, {u"available"_s, true}, {u"type"_s, u"真"_s},
            {u"address"_s, m_service.FileUrl(u"kwdesk"_s)},
            {u"sha256"_s, DocumentService::Sha256Hex(m_build)},
            {u"notice"_s, QJsonArray {u"更快"_s, u"更稳"_s}}};
        QCOMPARE(document, expected);
        // A successful check writes nothing to stderr.
        QCOMPARE(outcome.err, QByteArray());
    }

    void checkOfThisVersion()
    {
        // A notice of the running version: not available, and with no notice text the notice array
        // is empty.
        m_service.Publish(u"notice"_s, NoticeDocument {{}, {}, {}, kw::CurrentVersionText(), {}});
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"update"_s, u"check"_s});
        QCOMPARE(outcome.exitCode, 0);
        const QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"available"_s), QJsonValue(false));
        QCOMPARE(document.value(u"notice"_s).toArray(), QJsonArray());
    }

    void checkFails_data()
    {
        QTest::addColumn<QString>("notice"); // the notice address
        QTest::addColumn<QString>("reason");
        // An empty value leaves KWDESK_NOTICE_URL empty and the reason names the variable. A value
        // without a colon is a document name on the local service, while one with a colon is used
        // as the address itself.
        QTest::newRow("no notice address") << QString() << u"KWDESK_NOTICE_URL"_s;
        QTest::newRow("document missing")
            << u"missing"_s << u"无法读取更新公告：公告页面应答 HTTP 404"_s;
        QTest::newRow("notice address over http")
            << u"http://127.0.0.1:1/doc/notice"_s
            << u"无法读取更新公告：公告页面的地址不是 https 地址，已拒绝：http://127.0.0.1:1/doc/notice"_s;
    }
    void checkFails()
    {
        QFETCH(QString, notice);
        QFETCH(QString, reason);
        kwtest::ScopedEnvironment env;
        env.Set("KWDESK_NOTICE_URL",
            notice.isEmpty() || notice.contains(u':') ? notice : m_service.DocumentUrl(notice));
        const kwtest::CliOutcome outcome = kwtest::RunCli({u"update"_s, u"check"_s});
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.out, QByteArray());
        QVERIFY2(QString::fromUtf8(outcome.err).contains(reason), outcome.err.constData());
    }

    void downloads_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("build") << false << u"kwdesk"_s << m_build;
        // The full version is saved as 完整版.rar, not under the served name full.rar.
        QTest::newRow("full version") << true << u"完整版.rar"_s << m_archive;
    }
    void downloads()
    {
        QFETCH(bool, full);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // A folder that does not exist yet, with a space in its name.
        const QString to = dir.filePath(u"new folder"_s);
        QStringList arguments {u"update"_s, u"download"_s, u"--to"_s, to};
        if (full)
            arguments.insert(2, u"--full"_s);
        const kwtest::CliOutcome outcome = kwtest::RunCli(arguments);
        QCOMPARE(outcome.exitCode, 0);
        const QString path = QDir(to).filePath(name);
        // stdout holds just the saved path and a newline.
        QCOMPARE(QString::fromUtf8(outcome.out), path + u"\n"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        // The build is made executable; the archive is not.
        QCOMPARE(QFileInfo(path).isExecutable(), !full);
    }

    // Nothing is left in the folder, and the reason is on stderr.
    void downloadFails_data()
    {
        QTest::addColumn<QString>("checksum");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("reason");
        // The two rows expecting 3 requests fetch the file and reject it afterwards; those
        // expecting 2 stop one request earlier.
        QTest::newRow("other bytes")
            << DocumentService::Sha256Hex("other") << QString() << 3 << u"SHA-256 校验值不符"_s;
        QTest::newRow("no checksum") << QString() << QString() << 2 << u"没有 SHA-256 校验值"_s;
        QTest::newRow("plain http address")
            << DocumentService::Sha256Hex(m_build) << u"http://127.0.0.1:1/kwdesk"_s << 2
            << u"不是 https 地址"_s;
        // The checksum of no bytes matches the empty file, so only the emptiness check refuses it.
        QTest::newRow("empty file, its checksum matching") << DocumentService::Sha256Hex(
            {}) << m_service.FileUrl(u"empty"_s) << 3 << u"下载的文件是空的，已拒绝"_s;
    }
    void downloadFails()
    {
        QFETCH(QString, checksum);
        QFETCH(QString, address);
        QFETCH(int, requests);
        QFETCH(QString, reason);
        Publish(checksum, address);
        QTemporaryDir dir;
        const kwtest::CliOutcome outcome
            = kwtest::RunCli({u"update"_s, u"download"_s, u"--to"_s, dir.path()});
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.out, QByteArray());
        QVERIFY2(QString::fromUtf8(outcome.err).contains(reason), outcome.err.constData());
        // Hidden files are listed too, so a partly written file left under a hidden name would
        // also fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(m_service.Requests().size(), requests);
    }

    void wrongCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("update alone") << QStringList {u"update"_s};
        QTest::newRow("unknown update command") << QStringList {u"update"_s, u"install"_s};
        QTest::newRow("check with more") << QStringList {u"update"_s, u"check"_s, u"now"_s};
        QTest::newRow("download without --to") << QStringList {u"update"_s, u"download"_s};
        QTest::newRow("--to without folder") << QStringList {u"update"_s, u"download"_s, u"--to"_s};
        QTest::newRow("unknown option")
            << QStringList {u"update"_s, u"download"_s, u"--to"_s, u"/tmp"_s, u"--force"_s};
    }
    void wrongCommandLines()
    {
        QFETCH(QStringList, arguments);
        const kwtest::CliOutcome outcome = kwtest::RunCli(arguments);
        QCOMPARE(outcome.exitCode, 2);
        QCOMPARE(outcome.out, QByteArray());
        // Each wrong line prints usage text containing this form and makes no request to the
        // service.
        QVERIFY(outcome.err.contains("update download [--full] --to DIR"));
        QCOMPARE(m_service.Requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_CliUpdate)
#include "tst_cliupdate.moc"
