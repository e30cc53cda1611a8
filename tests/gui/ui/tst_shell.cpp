/*
 * Tests how targets are opened and files revealed, using a private D-Bus session bus and a
 * recording xdg-open placed first on PATH. main creates PrivateSessionBus before the QApplication,
 * so the session bus address points at it. initTestCase starts the daemon and exports
 * FakeFileManager under the file manager interface on a separate named connection. init registers
 * the file manager's service name and a fresh recorder for each test, and cleanup undoes both, so
 * a test can unregister the name to reach the fallback. xdgOpenCallsBeforeSentinel settles which
 * recorder calls a test made.
 */
#include "core/runtime/Process.h"
#include "gui/ui/Shell.h"
#include "support/RecordingProgram.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString FileManagerService = u"org.freedesktop.FileManager1"_s;

// A session bus of the test's own, so that no desktop service answers and none is started.
class PrivateSessionBus final
{
public:
    PrivateSessionBus()
    {
        // The socket lives in the temporary directory, and the constructor sets the address in the
        // environment, before any connection to the session bus is made.
        m_address = u"unix:path="_s + m_dir.filePath(u"bus"_s);
        QFile config(m_dir.filePath(u"session.conf"_s));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(
                QStringLiteral("<!DOCTYPE busconfig PUBLIC "
                               "\"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>%1</listen>"
                               "<auth>EXTERNAL</auth><policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                               "</policy></busconfig>\n")
                    .arg(m_address)
                    .toUtf8());
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }

    // Starts the daemon; true once it listens.
    bool Start()
    {
        m_daemon.start(u"dbus-daemon"_s,
            {u"--nofork"_s, u"--print-address=1"_s,
                u"--config-file="_s + m_dir.filePath(u"session.conf"_s)});
        // --print-address=1 makes the daemon write its address to standard output once it listens,
        // so output becoming readable marks it as up; the wait allows 10 seconds.
        return m_daemon.waitForStarted() && m_daemon.waitForReadyRead(10000);
    }

    ~PrivateSessionBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    QString Address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QString m_address;
    QProcess m_daemon;
};

// Stands in for the desktop's file manager on the private bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public Q_SLOTS:
    // ExportAllSlots exports this slot, so a ShowItems call on the bus records the URIs it was
    // asked to show; the startup id is ignored.
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        shown.append(uris);
    }
};

// Answers for one URL scheme in place of the desktop's default handler.
class UrlHandler : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls this slot, by the name open, for a scheme registered with
    // setUrlHandler.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class tst_Shell : public QObject
{
    Q_OBJECT

public:
    explicit tst_Shell(PrivateSessionBus &bus)
        : m_bus(bus)
    { }

private:
    PrivateSessionBus &m_bus;
    FakeFileManager m_fileManager;
    std::unique_ptr<kwtest::RecordingProgram> m_xdgOpen;
    std::unique_ptr<kwtest::ScopedEnvironment> m_env;
    QTemporaryDir m_files;

    QDBusConnection fileManagerConnection() const { return QDBusConnection(u"filemanager"_s); }

    QString makeFile(const QString &name)
    {
        QFile file(m_files.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        return file.fileName();
    }

    // Waits until a call made after everything before it has been recorded; answers the
    // calls that came before.
    QList<QStringList> xdgOpenCallsBeforeSentinel()
    {
        // The sentinel is run directly; once it is the recorder's last call, the calls before it
        // are complete. A timeout returns a one-call list that no test expects, so the comparison
        // fails.
        kw::RunProcess(m_xdgOpen->FilePath(), {u"sentinel"_s});
        const auto sentinelSeen = [this] {
            const QList<QStringList> calls = m_xdgOpen->Arguments();
            return !calls.isEmpty() && calls.constLast() == QStringList {u"sentinel"_s};
        };
        if (!QTest::qWaitFor(sentinelSeen))
            return {{u"no sentinel"_s}};
        QList<QStringList> calls = m_xdgOpen->Arguments();
        calls.removeLast();
        return calls;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_bus.Start());
        QDBusConnection connection
            = QDBusConnection::connectToBus(m_bus.Address(), u"filemanager"_s);
        QVERIFY(connection.isConnected());
        QVERIFY(connection.registerObject(
            u"/org/freedesktop/FileManager1"_s, &m_fileManager, QDBusConnection::ExportAllSlots));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void init()
    {
        // The name is registered anew for each test, because
        // revealWithoutFileManagerOpensTheFolder and cleanup unregister it.
        QVERIFY(fileManagerConnection().registerService(FileManagerService));
        m_fileManager.shown.clear();
        m_xdgOpen = std::make_unique<kwtest::RecordingProgram>(u"xdg-open"_s);
        m_env = std::make_unique<kwtest::ScopedEnvironment>();
        // The recorder's directory comes first on PATH, so a lookup of xdg-open finds it before
        // any other.
        m_env->Set("PATH", m_xdgOpen->Directory() + u':' + qEnvironmentVariable("PATH"));
    }

    void cleanup()
    {
        fileManagerConnection().unregisterService(FileManagerService);
        m_env.reset();
        m_xdgOpen.reset();
    }

    void browsePrefixRevealsTheFile_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("lower case") << u"browse://"_s;
        QTest::newRow("upper case") << u"BROWSE://"_s;
        QTest::newRow("mixed case") << u"Browse://"_s;
    }

    void browsePrefixRevealsTheFile()
    {
        QFETCH(QString, prefix);
        const QString path = makeFile(u"分析 1.xlsx"_s);
        QVERIFY(kw::gui::OpenTarget(prefix + path));
        const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        // The prefix is matched without regard to case and stripped. The file manager receives the
        // path as a fully encoded file URI, and xdg-open is not called.
        QTRY_COMPARE(m_fileManager.shown, (QList<QStringList> {{uri}}));
        QCOMPARE(xdgOpenCallsBeforeSentinel(), QList<QStringList>());
    }

    void revealWithoutFileManagerOpensTheFolder()
    {
        fileManagerConnection().unregisterService(FileManagerService);
        const QString path = makeFile(u"keywords.xlsx"_s);
        // With no owner of the file manager name, xdg-open opens the folder that holds the file
        // instead of the file itself.
        kw::gui::RevealInExplorer(path);
        QTRY_COMPARE(m_xdgOpen->Arguments(), (QList<QStringList> {{m_files.path()}}));
        QCOMPARE(m_fileManager.shown, QList<QStringList>());
    }

    void failingDefaultHandlerFallsBackToXdgOpen_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("web address")
            << u"https://search.shopping.naver.com/search/all?query=%EC%97%AC%EC%84%B1&x=1"_s;
        // Blanks and shell characters must reach xdg-open unchanged, inside one argument.
        QTest::newRow("address with blanks and shell characters")
            << u"https://papago.naver.com/?sk=ko&tk=zh-CN&st=a b;c&d"_s;
        QTest::newRow("file") << u"/tmp/kw desk/분석.xlsx"_s;
    }

    void failingDefaultHandlerFallsBackToXdgOpen()
    {
        // The offscreen platform has no default handler: QDesktopServices::openUrl fails.
        QFETCH(QString, target);
        QVERIFY(kw::gui::OpenTarget(target));
        QTRY_COMPARE(m_xdgOpen->Arguments(), (QList<QStringList> {{target}}));
    }

    void workingDefaultHandlerIsUsedAlone()
    {
        UrlHandler handler;
        QDesktopServices::setUrlHandler(u"https"_s, &handler, "open");
        const QString target = u"https://papago.naver.com/?sk=ko&tk=zh-CN&st=%EC%97%AC"_s;
        // The handler is unset before any check, so a failing check cannot leave it registered for
        // later tests.
        const bool opened = kw::gui::OpenTarget(target);
        QDesktopServices::unsetUrlHandler(u"https"_s);
        QVERIFY(opened);
        QCOMPARE(handler.opened, QList<QUrl> {QUrl(target)});
        QCOMPARE(xdgOpenCallsBeforeSentinel(), QList<QStringList>());
    }

    void nothingToOpenWith()
    {
        QTemporaryDir empty;
        // PATH holds only an empty directory, so there is no xdg-open to fall back to; an empty
        // target fails as well.
        m_env->Set("PATH", empty.path());
        QVERIFY(!kw::gui::OpenTarget(u"https://search.shopping.naver.com/"_s));
        QVERIFY(!kw::gui::OpenTarget(QString()));
    }
};

// A custom main replaces QTEST_MAIN so the bus is created first and, since locals are destroyed in
// reverse order, outlives the application and the test object.
int main(int argc, char **argv)
{
    PrivateSessionBus bus; // before the application, which may reach for the session bus
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_Shell test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
