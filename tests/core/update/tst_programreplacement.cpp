/*
 * Tests replacing a program file with a downloaded build whose SHA-256 is known, using a local
 * document service that publishes a small shell script as the new build. initTestCase starts the
 * service and computes the script's checksum once. init clears the request log so that each test
 * counts only the requests it caused. Each test works on a copy of /bin/sleep named kwdesk in its
 * own temporary folder, checks ProgramReplacementRefusal and ReplaceProgram together, and then
 * inspects the folder for the new file, the kwdesk.old backup, or the absence of any change.
 */
#include "core/net/CurlGlobal.h"
#include "core/net/FileDownload.h"
#include "core/update/ProgramReplacement.h"
#include "support/TestEnvironment.h"
#include "support/http/DocumentService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using kwtest::DocumentService;

namespace {

// A missing or unreadable file reads as empty, so a program that does not exist compares equal
// before and after.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The new build: a small program that says which build it is and what it was given.
const QByteArray NewBuild = "#!/bin/sh\necho \"new build: $*\"\n";

} // namespace

// Putting a verified build in place of a program: a copy of a real program in a temporary
// folder, running while it is replaced; the backup; what is refused and what a failure leaves.
class tst_ProgramReplacement : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order and destroyed in reverse, so m_curl exists for the
    // whole life of m_service.
    kw::CurlGlobal m_curl;
    DocumentService m_service;
    QString m_address;
    // The hex SHA-256 of NewBuild, set once in initTestCase.
    QString m_checksum;

    // A folder with a copy of a small program (sleep) under the name kwdesk.
    static QString CopyProgram(const QTemporaryDir &dir)
    {
        const QString program = dir.filePath(u"kwdesk"_s);
        // A real executable, so it can be started and kept running while its file is replaced.
        QFile::copy(u"/bin/sleep"_s, program);
        return program;
    }

    static QStringList FilesIn(const QTemporaryDir &dir)
    {
        // Hidden files are listed too, so a leftover hidden temporary file would change the
        // result.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_service.StartAndUse());
        m_service.PublishFile(u"kwdesk"_s, NewBuild);
        m_address = m_service.FileUrl(u"kwdesk"_s);
        m_checksum = DocumentService::Sha256Hex(NewBuild);
    }
    void init() { m_service.ClearRequests(); }

    // The running program keeps going; its file now holds the new build, executable, and the
    // old one is kept beside it. A second update replaces the older backup.
    void replacesWhileTheProgramRuns()
    {
        QTemporaryDir dir;
        const QString program = CopyProgram(dir);
        const QByteArray oldBuild = ReadFile(program);
        QProcess running;
        // Thirty seconds keeps the process alive through the whole replacement.
        running.start(program, {u"30"_s});
        QVERIFY(running.waitForStarted());

        rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n download;
        // A writable folder and a package list path that is never created give no refusal.
        QCOMPARE(kw::ProgramReplacementRefusal(program, dir.filePath(u"no-list"_s)), QString());
        const kw::UpdateFileResult result = kw::ReplaceProgram(
            download, m_address, m_checksum, program, dir.filePath(u"no-list"_s));
        QVERIFY2(result.ok, qPrintable(result.failure));
        // The process keeps running even though its file was replaced underneath it.
        QCOMPARE(running.state(), QProcess::Running);
        running.kill();
        running.waitForFinished();

        QCOMPARE(ReadFile(program), NewBuild);
        QCOMPARE(ReadFile(kw::ProgramBackupPath(program)), oldBuild);
        QCOMPARE(kw::ProgramBackupPath(program), dir.filePath(u"kwdesk.old"_s));
        QCOMPARE(FilesIn(dir), (QStringList {u"kwdesk"_s, u"kwdesk.old"_s}));
        // The new file must be executable by its owner, or the start below would fail.
        QVERIFY(QFileInfo(program).permissions().testFlag(QFileDevice::ExeOwner));

        QProcess started;
        // An argument with a space checks that arguments reach the new build unchanged; the script
        // prints them joined by single spaces.
        started.start(program, {u"--a"_s, u"two words"_s});
        QVERIFY(started.waitForFinished());
        QCOMPARE(started.readAllStandardOutput(), "new build: --a two words\n");

        // A second update with other bytes: the backup now holds the first new build, and there
        // are still only two files.
        const QString newer = u"#!/bin/sh\necho newer\n"_s;
        m_service.PublishFile(u"newer"_s, newer.toUtf8());
        QVERIFY(kw::ReplaceProgram(download, m_service.FileUrl(u"newer"_s),
            DocumentService::Sha256Hex(newer.toUtf8()), program, dir.filePath(u"no-list"_s))
                    .ok);
        QCOMPARE(ReadFile(program), newer.toUtf8());
        QCOMPARE(ReadFile(kw::ProgramBackupPath(program)), NewBuild);
        QCOMPARE(FilesIn(dir), (QStringList {u"kwdesk"_s, u"kwdesk.old"_s}));
    }

    // A failed download or verification changes nothing and leaves nothing behind.
    void failureLeavesTheProgram_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("checksum");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("failure");
        // A checksum mismatch and a missing file each cost one request; a missing checksum is
        // refused before any request is made.
        QTest::newRow("other bytes") << u"kwdesk"_s << DocumentService::Sha256Hex("other") << 1
                                     << u"下载的文件与更新文档中的 SHA-256 校验值不符，已删除"_s;
        QTest::newRow("no checksum") << u"kwdesk"_s << QString() << 0
                                     << u"更新文档中没有 SHA-256 校验值，未经校验的文件不下载"_s;
        // The address names nothing published, so the text ends with libcurl's message and code
        // for an HTTP error answer.
        QTest::newRow("missing file") << u"gone"_s << DocumentService::Sha256Hex(NewBuild) << 1
                                      << u"下载失败：HTTP response code said error（22）"_s;
    }
    void failureLeavesTheProgram()
    {
        QFETCH(QString, address);
        QFETCH(QString, checksum);
        QFETCH(int, requests);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString program = CopyProgram(dir);
        const QByteArray oldBuild = ReadFile(program);
        rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n download;
        const kw::UpdateFileResult result = kw::ReplaceProgram(
            download, m_service.FileUrl(address), checksum, program, dir.filePath(u"no-list"_s));
        QVERIFY(!result.ok);
        QCOMPARE(result.failure, failure);
        QCOMPARE(m_service.Requests().size(), requests);
        QCOMPARE(ReadFile(program), oldBuild);
        // Neither a backup nor a partial download is left beside the program.
        QCOMPARE(FilesIn(dir), QStringList {u"kwdesk"_s});
    }

    // A program of the installed package, or one whose folder takes no new file, is not
    // replaced, and nothing is downloaded for it.
    void refusedPrograms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("failureStart");
        QTest::newRow("listed by the package") << u"package"_s << u"是由软件包安装的"_s;
        QTest::newRow("listed through a link") << u"package-link"_s << u"是由软件包安装的"_s;
        QTest::newRow("folder without write permission") << u"read-only-folder"_s << u"不可写"_s;
        QTest::newRow("folder that takes no files") << u"proc"_s << u"不可写"_s;
        QTest::newRow("no such program") << u"missing"_s << u"找不到程序文件"_s;
    }
    void refusedPrograms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, failureStart);
        QTemporaryDir dir;
        QString program = CopyProgram(dir);
        const QString list = dir.filePath(u"kwdesk.list"_s);
        QString listed = program;
        if (kind == u"package-link") {
            // A link named bin points back at the folder, so the listed path bin/kwdesk reaches
            // the program under another name and the refusal has to see through the link.
            QVERIFY(QFile::link(dir.path(), dir.filePath(u"bin"_s)));
            listed = dir.filePath(u"bin/kwdesk"_s);
        }
        QFile listFile(list);
        QVERIFY(listFile.open(QIODevice::WriteOnly));
        // Folder lines are written for every kind, so the non-package rows run with a list that
        // names folders above the program but not the program itself.
        listFile.write("/.\n/usr\n/usr/share/doc/kwdesk\n");
        if (kind.startsWith(u"package"_s))
            listFile.write(listed.toUtf8() + "\n");
        listFile.close();
        if (kind == u"read-only-folder") {
            // Root ignores the folder permission, so this row could not be refused as expected.
            if (geteuid() == 0)
                QSKIP("root may write into any folder on a writable file system");
            // Read and search permission only, so no new file can be created in the folder.
            QVERIFY(
                QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else if (kind == u"proc") {
            // A path in a file system that takes no new files; the kwdesk copy is left untouched.
            program = u"/proc/self/exe"_s;
        } else if (kind == u"missing") {
            program = dir.filePath(u"nothing-here/kwdesk"_s);
        }

        // Read before the attempt so the check below can show that nothing changed; a missing
        // program reads as empty.
        const QByteArray before = ReadFile(program);
        rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n download;
        const QString refusal = kw::ProgramReplacementRefusal(program, list);
        QVERIFY2(refusal.contains(failureStart), qPrintable(refusal));
        const kw::UpdateFileResult result
            = kw::ReplaceProgram(download, m_address, m_checksum, program, list);
        QVERIFY(!result.ok);
        // ReplaceProgram must refuse with the same text, and before making any request.
        QCOMPARE(result.failure, refusal);
        QCOMPARE(m_service.Requests().size(), 0);
        QCOMPARE(ReadFile(program), before);
        // Gives the folder write permission back so QTemporaryDir can remove it.
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!QFile::exists(kw::ProgramBackupPath(dir.filePath(u"kwdesk"_s))));
    }
};

QTEST_GUILESS_MAIN(tst_ProgramReplacement)
#include "tst_programreplacement.moc"
