/*
 * Tests the update window rg_GengXinChuangKouLei by driving its buttons and reading the results.
 * init rebuilds the same starting state for every test case: a copied binary acts as the installed
 * program, and a shell script is published as the new build, with the script's SHA-256 written
 * into the shared UpdateInformation record. init also puts a recording xdg-open first on PATH and
 * routes message boxes and process ends into lists. After pressing a button, the tests check the
 * window's controls, the files in the program folder and in the temporary home, the boxes raised,
 * and the requests the service received. cleanup destroys the window before it removes the box and
 * process-end hooks.
 */
#include "core/net/CurlGlobal.h"
#include "core/update/ProgramReplacement.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/update/UpdateWindow.h"
#include "support/RecordingProgram.h"
#include "support/TestEnvironment.h"
#include "support/http/DocumentService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::gui::MessageBoxRequest;
using kwtest::DocumentService;
using kwtest::NoticeDocument;
using rg_Kavel_ChengXu_ChuangKou_GengXin::rg_GengXinChuangKouLei;
using rg_Kavel_ChengXu_ChuangKou_GengXin::UpdateInformation;

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so the comparison against the expected
    // bytes fails instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QRegularExpression ProgressPattern(
    u"^进度：\\d+\\.\\d\\d MB / \\d+\\.\\d\\d MB  速度：\\d+\\.\\d\\d KB / S$"_s);

} // namespace

// The update window on the offscreen platform against a local document service: its controls,
// the notice, replacing a copy of a program and starting the new one, the full version, what is
// refused, and the close rule.
class tst_UpdateWindow : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is constructed before, and destroyed after, every other member, the
    // service and the window included.
    kw::CurlGlobal m_curl;
    DocumentService m_service;
    std::unique_ptr<kwtest::ScopedEnvironment> m_env;
    std::unique_ptr<kwtest::TemporaryHome> m_home;
    std::unique_ptr<kwtest::RecordingProgram> m_xdgOpen;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<rg_GengXinChuangKouLei> m_window;
    // These two lists are filled by the hooks installed in init, in place of real dialogs and a
    // real process end, and both are cleared at the start of each test.
    QList<MessageBoxRequest> m_boxes;
    QList<int> m_endRequests;

    // The new build: records the arguments it is started with beside the program.
    QByteArray m_build;
    // These bytes are served as both full.rar and slow.rar, and their SHA-256 is what the full
    // notice document announces.
    const QByteArray m_archive = "Rar!\x1a\x07 the full version";

    QString Program() const { return m_programDir->filePath(u"kwdesk"_s); }
    QString StartedFile() const { return m_programDir->filePath(u"started"_s); }

    // Writes straight into the shared record the window reads when it opens. The default notice
    // separates its lines with the text of two backslashes followed by r.
    void SetNotice(const QString &address, const QString &checksum, const QString &type = {},
        const QString &notice = u"新版本\\\\r修复了下载"_s)
    {
        auto &information = UpdateInformation();
        information.downloadAddress = address;
        information.checksum = checksum;
        information.updateType = type;
        information.notice = notice;
        information.newestVersion = u"2099.01.01.01"_s;
    }

    void OpenWindow()
    {
        m_window = std::make_unique<rg_GengXinChuangKouLei>();
        // One argument contains a blank, so updateThenStart can show that the arguments reach the
        // new program separately rather than joined into one command line.
        m_window->SetProgram(Program(), {u"--after-update"_s, u"two words"_s});
        QVERIFY(m_window->Create());
        m_window->Show();
        // The window has to be exposed before the tests press its buttons or read its geometry.
        QVERIFY(QTest::qWaitForWindowExposed(m_window->Window()));
    }

    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const MessageBoxRequest &box : m_boxes)
            texts.append(box.text);
        return texts;
    }

    QStringList ProgramDirFiles() const
    {
        // Hidden files are listed too, so a leftover dot-file from a download would also break the
        // comparisons.
        return QDir(m_programDir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The service and the two archive files are set up once for all tests. slow.rar serves the
        // same bytes as full.rar and is used where a download must still be running when it is
        // checked.
        QVERIFY(m_service.StartAndUse());
        m_env = std::make_unique<kwtest::ScopedEnvironment>();
        // The ScopedEnvironment is kept until cleanupTestCase, so this document address applies to
        // every test unless a test overrides it locally.
        m_env->Set("KWDESK_FULL_NOTICE_URL", m_service.DocumentUrl(u"full"_s));
        m_service.PublishFile(u"full.rar"_s, m_archive);
        m_service.PublishFile(u"slow.rar"_s, m_archive, 200);
    }
    void cleanupTestCase() { m_env.reset(); }

    void init()
    {
        m_home = std::make_unique<kwtest::TemporaryHome>();
        m_programDir = std::make_unique<QTemporaryDir>();
        // Copies an existing executable in as the installed program; its bytes are later compared
        // as the old build.
        QVERIFY(QFile::copy(u"/bin/sleep"_s, Program()));
        // The script writes each of its arguments on its own line into the started file, so a test
        // can read back exactly what the new program was started with.
        m_build = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
            + StartedFile().toUtf8() + "'\n";
        m_service.PublishFile(u"kwdesk"_s, m_build);
        // The full document is republished in every init because failuresAreExplained publishes a
        // different one for its full-version rows.
        m_service.Publish(u"full"_s,
            NoticeDocument {u"真"_s, m_service.FileUrl(u"full.rar"_s), u"完整版"_s,
                u"2099.01.01.01"_s, DocumentService::Sha256Hex(m_archive)});
        m_xdgOpen = std::make_unique<kwtest::RecordingProgram>(u"xdg-open"_s);
        // The recording directory goes first on PATH, so its xdg-open is found before any other.
        m_env->Set("PATH", m_xdgOpen->Directory() + u':' + qEnvironmentVariable("PATH"));
        m_boxes.clear();
        m_endRequests.clear();
        // Every box is recorded and answered with Ok, so no dialog blocks the test.
        kw::gui::SetMessageBoxAnswerer([this](const MessageBoxRequest &r) {
            m_boxes.append(r);
            return QMessageBox::Ok;
        });
        kw::gui::SetProcessEnder([this](int code) { m_endRequests.append(code); });
        // By default the notice points at the published build and carries its correct checksum.
        SetNotice(m_service.FileUrl(u"kwdesk"_s), DocumentService::Sha256Hex(m_build));
        // Clears what the service has seen, so request counts cover only the test itself.
        m_service.ClearRequests();
    }

    void cleanup()
    {
        m_window.reset();
        kw::gui::SetMessageBoxAnswerer(nullptr);
        kw::gui::SetProcessEnder(nullptr);
        m_home.reset();
    }

    void controlsInTheirPlaces()
    {
        OpenWindow();
        QCOMPARE(m_window->Caption(), u"软件更新"_s);
        QCOMPARE(m_window->ClientSize(), QSize(600, 345));
        struct Place
        {
            CKavWinControl *control;
            int id;
            QRect geometry;
        };
        // Each control is checked for its id, 101 to 106, and for its exact geometry in the
        // 600×345 client area.
        const QList<Place> places {{&m_window->FullVersionButton(), 101, {499, 278, 88, 32}},
            {&m_window->NoticeLabel(), 102, {13, 14, 80, 24}},
            {&m_window->NoticeList(), 103, {13, 38, 576, 216}},
            {&m_window->UpdateButton(), 104, {405, 278, 88, 32}},
            {&m_window->ProgressLabel(), 105, {4, 284, 401, 24}},
            {&m_window->ProgressBar(), 106, {2, 311, 595, 32}}};
        for (const Place &place : places) {
            QCOMPARE(place.control->Id(), place.id);
            QCOMPARE(place.control->Geometry(), place.geometry);
        }
        QCOMPARE(static_cast<QPushButton *>(m_window->FullVersionButton().Widget())->text(),
            u"下载完整版"_s);
        QCOMPARE(
            static_cast<QPushButton *>(m_window->UpdateButton().Widget())->text(), u"立即更新"_s);
        QCOMPARE(m_window->NoticeLabel().Text(), u"更新公告："_s);
        // Before any download the label shows whole zeros, which ProgressPattern does not match.
        QCOMPARE(m_window->ProgressLabel().Text(), u"进度：0 MB / 0 MB  速度：0 KB / S"_s);
        const auto *bar = static_cast<QProgressBar *>(m_window->ProgressBar().Widget());
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);
    }

    void noticeLines_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty notice, empty list") << QString() << QStringList();
        QTest::newRow("no separator, one line")
            << u"修复若干问题"_s << QStringList {u"修复若干问题"_s};
        // Two separators in a row give an empty line, and a trailing separator adds no line, so
        // this notice yields 新版本, an empty line and 修复了下载.
        QTest::newRow("escaped carriage returns") << u"新版本\\\\r\\\\r修复了下载\\\\r"_s
                                                  << QStringList {u"新版本"_s, {}, u"修复了下载"_s};
    }
    void noticeLines()
    {
        QFETCH(QString, notice);
        QFETCH(QStringList, lines);
        SetNotice({}, {}, {}, notice);
        OpenWindow();
        const auto *list = static_cast<QListWidget *>(m_window->NoticeList().Widget());
        QCOMPARE(list->count(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(list->item(i)->text(), lines[i]);
            // Every item of the list carries 0 as its data.
            QCOMPARE(m_window->NoticeList().ItemData(i), 0);
        }
    }

    // 立即更新 puts the verified build in place of the program, keeps the old one, shows
    // 下载完毕 and becomes 立即启动, which starts the new file with the program's arguments and
    // ends this process with 0.
    void updateThenStart()
    {
        const QByteArray oldBuild = ReadFile(Program());
        OpenWindow();
        m_window->UpdateButton().RaiseClicked();
        // The window is already busy with both buttons disabled right after the press, so the
        // download runs while the event loop keeps turning.
        QVERIFY(m_window->IsBusy());
        QVERIFY(!m_window->UpdateButton().IsEnabled());
        QVERIFY(!m_window->FullVersionButton().IsEnabled());
        QTRY_COMPARE(m_window->UpdateButton().Text(), u"立即启动"_s);
        QVERIFY(!m_window->IsBusy());
        QVERIFY(m_window->UpdateButton().IsEnabled());
        QCOMPARE(ReadFile(Program()), m_build);
        // The old program is kept at ProgramBackupPath. The next line shows it is named kwdesk.old
        // and that no other file, such as a partial download, remains beside it.
        QCOMPARE(ReadFile(kw::ProgramBackupPath(Program())), oldBuild);
        QCOMPARE(ProgramDirFiles(), (QStringList {u"kwdesk"_s, u"kwdesk.old"_s}));
        QCOMPARE(BoxTexts(), QStringList {u"下载完毕"_s});
        QCOMPARE(m_boxes.first().caption, u"信息:"_s);
        // A finished download leaves the bar at 100 and decimal figures in the label.
        QCOMPARE(m_window->ProgressBar().Position(), 100);
        QVERIFY2(ProgressPattern.match(m_window->ProgressLabel().Text()).hasMatch(),
            qPrintable(m_window->ProgressLabel().Text()));

        m_window->UpdateButton().RaiseClicked();
        // The second press requests a single end of the process with code 0. The started file is
        // written by a separate process, so it is waited for with QTRY.
        QCOMPARE(m_endRequests, QList<int> {0});
        QTRY_COMPARE(ReadFile(StartedFile()), "--after-update\ntwo words\n");
    }

    // The full version goes to the data directory, shown in the file manager; its document
    // replaces the record, but 立即更新 still fetches the build. 下载完毕 appears once.
    void fullVersionThenUpdate()
    {
        OpenWindow();
        m_window->FullVersionButton().RaiseClicked();
        QTRY_VERIFY(!m_window->IsBusy());
        // The archive is saved in the home directory under the name 完整版.rar, matching the 完整版
        // entry of the published document.
        const QString archive = m_home->FilePath(u"完整版.rar"_s);
        QCOMPARE(m_window->FullVersionFile(), archive);
        QCOMPARE(ReadFile(archive), m_archive);
        QCOMPARE(BoxTexts(), QStringList {u"下载完毕"_s});
        // The fetched document overwrote the address and the update type in the shared record.
        QCOMPARE(UpdateInformation().downloadAddress, m_service.FileUrl(u"full.rar"_s));
        QCOMPARE(UpdateInformation().updateType, u"真"_s);
        // xdg-open receives the home directory as its only argument.
        QTRY_COMPARE(m_xdgOpen->Arguments(), QList<QStringList> {{m_home->Path()}});

        m_window->UpdateButton().RaiseClicked();
        QTRY_COMPARE(m_window->UpdateButton().Text(), u"立即启动"_s);
        QCOMPARE(ReadFile(Program()), m_build);
        QCOMPARE(BoxTexts(), QStringList {u"下载完毕"_s});
    }

    // Refused or failed: the user is told why, nothing replaces the program, and no file is
    // left behind.
    void failuresAreExplained_data()
    {
        QTest::addColumn<QString>("button"); // "update" or "full"
        QTest::addColumn<QString>("setUp");
        // This is the number of requests the service must have received: 0 where the press is
        // refused before anything is fetched.
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("message");
        QTest::newRow("build with other bytes")
            << u"update"_s << u"wrong-checksum"_s << 1
            << u"下载的文件与更新文档中的 SHA-256 校验值不符，已删除"_s;
        QTest::newRow("build without checksum")
            << u"update"_s << u"no-checksum"_s << 0
            << u"更新文档中没有 SHA-256 校验值，未经校验的文件不下载"_s;
        QTest::newRow("build at a plain http address")
            << u"update"_s << u"http"_s << 0 << u"下载地址不是 https 地址，已拒绝："_s;
        QTest::newRow("program folder takes no files")
            << u"update"_s << u"unwritable"_s << 0 << u"不可写"_s;
        QTest::newRow("full version with other bytes")
            << u"full"_s << u"wrong-checksum"_s << 3
            << u"下载的文件与更新文档中的 SHA-256 校验值不符，已删除"_s;
        QTest::newRow("full-version document unreadable")
            << u"full"_s << u"no-document"_s << 1 << u"无法读取完整版文档：公告页面应答 HTTP 404"_s;
        // A variable set to an empty value counts as not configured, and the message names the
        // variable.
        QTest::newRow("no full-version document configured")
            << u"full"_s << u"not-configured"_s << 0 << u"KWDESK_FULL_NOTICE_URL"_s;
    }
    void failuresAreExplained()
    {
        QFETCH(QString, button);
        QFETCH(QString, setUp);
        QFETCH(int, requests);
        QFETCH(QString, message);
        // The local environment undoes this row's changes when the test returns, restoring the
        // address set in initTestCase.
        kwtest::ScopedEnvironment env;
        const QString wrong = DocumentService::Sha256Hex("something else");
        // This document's checksum does not match the archive. It is published only for the
        // full-version rows.
        NoticeDocument full {u"真"_s, m_service.FileUrl(u"full.rar"_s), {}, {}, wrong};
        if (setUp == u"wrong-checksum")
            SetNotice(m_service.FileUrl(u"kwdesk"_s), wrong);
        else if (setUp == u"no-checksum")
            SetNotice(m_service.FileUrl(u"kwdesk"_s), {});
        else if (setUp == u"http")
            SetNotice(u"http://127.0.0.1:1/kwdesk"_s, DocumentService::Sha256Hex(m_build));
        else if (setUp == u"no-document")
            env.Set("KWDESK_FULL_NOTICE_URL", m_service.DocumentUrl(u"missing"_s));
        else if (setUp == u"not-configured")
            env.Set("KWDESK_FULL_NOTICE_URL", QString());
        if (button == u"full")
            m_service.Publish(u"full"_s, full);
        const QByteArray oldBuild = ReadFile(Program());
        OpenWindow();
        if (setUp == u"unwritable")
            m_window->SetProgram(u"/proc/self/exe"_s, {});

        auto &pressed
            = button == u"full" ? m_window->FullVersionButton() : m_window->UpdateButton();
        pressed.RaiseClicked();
        // The failure arrives asynchronously, and exactly one box must be raised.
        QTRY_COMPARE(m_boxes.size(), 1);
        QVERIFY(!m_window->IsBusy());
        QVERIFY2(m_boxes.first().text.contains(message), qPrintable(m_boxes.first().text));
        QCOMPARE(m_boxes.first().caption, u"更新失败"_s);
        // After each failure the window is back in its starting state: the button reads 立即更新, the
        // program is unchanged, the program folder and home hold no new files, and 下载完整版 is
        // enabled again.
        QCOMPARE(m_service.Requests().size(), requests);
        QCOMPARE(m_window->UpdateButton().Text(), u"立即更新"_s);
        QCOMPARE(ReadFile(Program()), oldBuild);
        QCOMPARE(ProgramDirFiles(), QStringList {u"kwdesk"_s});
        QCOMPARE(QDir(m_home->Path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(m_window->FullVersionButton().IsEnabled());
        // A file that came whole and was then thrown away is no finished download.
        QCOMPARE(m_window->ProgressBar().Position(), 0);
    }

    // During a download the label and the bar move; closing the window ends the download,
    // leaving nothing and telling nothing.
    void closingDuringADownload()
    {
        // The slow file becomes the build, with the matching checksum, so the download is still
        // running when it is closed.
        SetNotice(m_service.FileUrl(u"slow.rar"_s), DocumentService::Sha256Hex(m_archive));
        OpenWindow();
        m_window->UpdateButton().RaiseClicked();
        // A position strictly between 0 and 100 shows that the download was caught in the middle.
        QTRY_VERIFY(m_window->ProgressBar().Position() > 0);
        QVERIFY(m_window->ProgressBar().Position() < 100);
        QVERIFY(ProgressPattern.match(m_window->ProgressLabel().Text()).hasMatch());
        m_window->Close();
        QTRY_VERIFY(!m_window->IsBusy());
        m_window.reset();
        QCOMPARE(ProgramDirFiles(), QStringList {u"kwdesk"_s});
        QCOMPARE(m_boxes.size(), 0);
    }

    // Closing the window while 下载完整版 still reads its document ends that request too,
    // although the document fetch runs under a scope of its own: with a page that trickles in
    // for minutes, the worker is done at once and the document's content is never asked for.
    void closingDuringTheFullVersionDocument()
    {
        m_service.Publish(u"full"_s,
            NoticeDocument {u"真"_s, m_service.FileUrl(u"full.rar"_s), {}, {},
                DocumentService::Sha256Hex(m_archive)},
            DocumentService::Fault::TricklingPage);
        OpenWindow();
        m_window->FullVersionButton().RaiseClicked();
        // Waits until the document request has reached the service while the window is still busy.
        QTRY_COMPARE(m_service.Requests().size(), 1);
        QVERIFY(m_window->IsBusy());
        m_window->Close();
        QTRY_VERIFY(!m_window->IsBusy());
        m_window.reset();
        // Still one request after the close: the archive was never asked for.
        QCOMPARE(m_service.Requests().size(), 1);
        QCOMPARE(m_boxes.size(), 0);
        QCOMPARE(QDir(m_home->Path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Closing opens the empty form 主要窗口 only for the update type 假.
    void closeRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("emptyForm");
        // Only the exact one-character type 假 opens the form. A trailing blank or a doubled
        // character does not, so the comparison is neither trimmed nor by prefix.
        QTest::newRow("假") << u"假"_s << true;
        QTest::newRow("真") << u"真"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("假 with a blank") << u"假 "_s << false;
        QTest::newRow("two characters") << u"假假"_s << false;
    }
    void closeRule()
    {
        QFETCH(QString, type);
        QFETCH(bool, emptyForm);
        SetNotice({}, {}, type);
        OpenWindow();
        m_window->Close();
        auto &form = m_window->EmptyForm();
        // The form is created exactly when the type is 假.
        QCOMPARE(form.IsCreated(), emptyForm);
        if (emptyForm) {
            QCOMPARE(form.Caption(), u"主要窗口"_s);
            QVERIFY(form.Window()->isVisible());
            QVERIFY(form.Window()->centralWidget()->findChildren<QWidget *>().isEmpty());
            // With the form open, the update window itself is destroyed. For the other types it
            // stays created and is only hidden.
            QTRY_VERIFY(!m_window->IsCreated());
            // The form is destroyed so the next test starts without it.
            form.Destroy();
        } else {
            QVERIFY(m_window->IsCreated());
            QVERIFY(!m_window->Window()->isVisible());
        }
    }
};

// A main of its own sets the environment before QApplication is constructed, which QTEST_MAIN
// would not allow.
int main(int argc, char **argv)
{
    // The full version is shown through xdg-open, never a file manager of the desktop.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The platform has to be chosen before QApplication is constructed, because the application
    // reads it at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_UpdateWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updatewindow.moc"
