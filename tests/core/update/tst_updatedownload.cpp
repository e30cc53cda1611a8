/*
 * Tests fetching an update file from a local document service. DownloadUpdateFile is checked for
 * what it refuses before any request, for keeping the target only when its SHA-256 matches the
 * given text, and for removing the target otherwise. Sha256FromText, DownloadProgressText and
 * ProgressPosition are checked on their own with table rows. initTestCase publishes an archive and
 * an empty file once, and init clears the request log so each test can count its own requests.
 */
#include "core/net/CurlGlobal.h"
#include "core/net/FileDownload.h"
#include "core/update/UpdateDownload.h"
#include "support/TestEnvironment.h"
#include "support/http/DocumentService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::DocumentService;

// Update files: what is refused before any request, a verified download, a file whose bytes
// differ, and the progress texts of the update window.
class tst_UpdateDownload : public QObject
{
    Q_OBJECT

private:
    kw::CurlGlobal m_curl;
    DocumentService m_service;
    // Published as full.rar. Its checksum is the matching one in the download rows, and its bytes
    // must arrive unchanged.
    const QByteArray m_archive = QByteArrayLiteral("Rar!\x1a\x07\x00 full version");

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_service.StartAndUse());
        m_service.PublishFile(u"full.rar"_s, m_archive);
        // An empty answer, for the row where a matching checksum alone must not be enough.
        m_service.PublishFile(u"empty"_s, {});
    }
    void init() { m_service.ClearRequests(); }

    void sha256FromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Valid text is exactly 64 hexadecimal digits in either case, with blanks allowed only at
        // the ends. The result is then the 32 raw digest bytes, which are compared below with a
        // hash of the same input.
        const QString hex = DocumentService::Sha256Hex("x");
        QTest::newRow("lower case") << hex << true;
        QTest::newRow("upper case") << hex.toUpper() << true;
        QTest::newRow("blanks around") << u" \t"_s + hex + u"\n"_s << true;
        QTest::newRow("one digit short") << hex.left(63) << false;
        QTest::newRow("one digit more") << hex + u"0"_s << false;
        QTest::newRow("not hexadecimal") << hex.left(63) + u"g"_s << false;
        QTest::newRow("blank inside") << hex.left(32) + u" "_s + hex.mid(33) << false;
        // A full-width digit is rejected even though Unicode counts it as a digit.
        QTest::newRow("full-width digit") << hex.left(63) + u"０"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void sha256FromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const QByteArray sha = kw::Sha256FromText(text);
        // An empty result marks invalid text.
        QCOMPARE(sha.isEmpty(), !valid);
        if (valid)
            QCOMPARE(sha, QCryptographicHash::hash("x", QCryptographicHash::Sha256));
    }

    // Refused without a request, and no file appears.
    void refusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("checksum");
        QTest::addColumn<QString>("failure");
        const QString sha = DocumentService::Sha256Hex(m_archive);
        const QString https = m_service.FileUrl(u"full.rar"_s);
        QString http = https;
        // The same address with only the scheme changed, so the refusal can only be due to the
        // scheme.
        http.replace(u"https://"_s, u"http://"_s);
        QTest::newRow("no address") << QString() << sha << u"更新文档中没有下载地址"_s;
        QTest::newRow("plain http") << http << sha << u"下载地址不是 https 地址，已拒绝："_s + http;
        QTest::newRow("ftp") << u"ftp://127.0.0.1/full.rar"_s << sha
                             << u"下载地址不是 https 地址，已拒绝：ftp://127.0.0.1/full.rar"_s;
        QTest::newRow("no scheme") << u"127.0.0.1/full.rar"_s << sha
                                   << u"下载地址不是 https 地址，已拒绝：127.0.0.1/full.rar"_s;
        QTest::newRow("no checksum")
            << https << QString() << u"更新文档中没有 SHA-256 校验值，未经校验的文件不下载"_s;
        QTest::newRow("blank checksum")
            << https << u"  "_s << u"更新文档中没有 SHA-256 校验值，未经校验的文件不下载"_s;
        // The invalid text is quoted back in the failure.
        QTest::newRow("invalid checksum")
            << https << u"md5:0123"_s << u"更新文档中的 SHA-256 校验值无效：md5:0123"_s;
    }
    void refusedBeforeAnyRequest()
    {
        QFETCH(QString, address);
        QFETCH(QString, checksum);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n download;
        const kw::UpdateFileResult result
            = kw::DownloadUpdateFile(download, address, checksum, dir.filePath(u"完整版.rar"_s));
        QVERIFY(!result.ok);
        QCOMPARE(result.failure, failure);
        // No request is made, and the folder stays empty.
        QCOMPARE(m_service.Requests().size(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void verifiedOrNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("checksum");
        QTest::addColumn<QString>("failure"); // empty: the file is kept
        const QString full = u"full.rar"_s;
        QTest::newRow("matching") << full << DocumentService::Sha256Hex(m_archive) << QString();
        QTest::newRow("matching, upper case")
            << full << DocumentService::Sha256Hex(m_archive).toUpper() << QString();
        // The other bytes are downloaded, found not to match, and deleted.
        QTest::newRow("other bytes") << full << DocumentService::Sha256Hex("something else")
                                     << u"下载的文件与更新文档中的 SHA-256 校验值不符，已删除"_s;
        // Whoever names an empty answer's checksum could otherwise put an empty program in
        // place of this one.
        QTest::newRow("empty, with the empty file's checksum")
            << u"empty"_s << DocumentService::Sha256Hex({}) << u"下载的文件是空的，已拒绝"_s;
    }
    void verifiedOrNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, checksum);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString target = dir.filePath(u"完整版.rar"_s);
        rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n download;
        const kw::UpdateFileResult result
            = kw::DownloadUpdateFile(download, m_service.FileUrl(file), checksum, target);
        QCOMPARE(result.ok, failure.isEmpty());
        QCOMPARE(result.failure, failure);
        // Every row makes exactly one request, whatever the outcome.
        QCOMPARE(m_service.Requests().size(), 1);
        if (result.ok) {
            QFile kept(target);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), m_archive);
        } else {
            // A failed check leaves no file, hidden or not.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }

    void progressText_data()
    {
        QTest::addColumn<quint64>("done");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        // MB divides by 1,048,576 and KB by 1,024, both shown with two decimals. Speed is
        // kilobytes done divided by elapsed seconds rounded half up, and zero below half a second.
        // For example, 524288 bytes in 500 ms round to 1 s, giving 512 KB over 1, so 512.00.
        QTest::newRow("start") << quint64(0) << quint64(0) << qint64(0)
                               << u"进度：0.00 MB / 0.00 MB  速度：0.00 KB / S"_s;
        QTest::newRow("under half a second: no speed yet")
            << quint64(524288) << quint64(1048576) << qint64(499)
            << u"进度：0.50 MB / 1.00 MB  速度：0.00 KB / S"_s;
        QTest::newRow("half a second counts as one")
            << quint64(524288) << quint64(1048576) << qint64(500)
            << u"进度：0.50 MB / 1.00 MB  速度：512.00 KB / S"_s;
        // 2499 ms round down to 2 s, so 1024 KB over 2 gives 512.00.
        QTest::newRow("2.4 s count as 2") << quint64(1048576) << quint64(3145728) << qint64(2499)
                                          << u"进度：1.00 MB / 3.00 MB  速度：512.00 KB / S"_s;
        // 2500 ms round up to 3 s, so 3 KB over 3 gives 1.00; a zero total still prints as 0.00.
        QTest::newRow("2.5 s count as 3") << quint64(3072) << quint64(0) << qint64(2500)
                                          << u"进度：0.00 MB / 0.00 MB  速度：1.00 KB / S"_s;
        // 1536 bytes are 1.50 KB but less than 0.01 MB, so both sizes show 0.00.
        QTest::newRow("kilobytes") << quint64(1536) << quint64(1536) << qint64(1000)
                                   << u"进度：0.00 MB / 0.00 MB  速度：1.50 KB / S"_s;
        // Byte counts above 32 bits: 5368709120 bytes are 5120 MB, and 5242880 KB over 100 s give
        // 52428.80.
        QTest::newRow("beyond 4 GiB")
            << quint64(5368709120) << quint64(10737418240) << qint64(100000)
            << u"进度：5120.00 MB / 10240.00 MB  速度：52428.80 KB / S"_s;
    }
    void progressText()
    {
        QFETCH(quint64, done);
        QFETCH(quint64, total);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(kw::DownloadProgressText(done, total, elapsedMs), text);
    }

    void progressPosition()
    {
        // The percentage is cut down to a whole number, not rounded: 33.3 gives 33 and 99.9 gives
        // 99.
        QCOMPARE(kw::ProgressPosition(0.0), 0);
        QCOMPARE(kw::ProgressPosition(33.3), 33);
        QCOMPARE(kw::ProgressPosition(99.9), 99);
        QCOMPARE(kw::ProgressPosition(100.0), 100);
        // Negative values give 0, and very large ones stop at 32767.
        QCOMPARE(kw::ProgressPosition(-5.0), 0);
        QCOMPARE(kw::ProgressPosition(1e9), 32767);
    }
};

QTEST_GUILESS_MAIN(tst_UpdateDownload)
#include "tst_updatedownload.moc"
