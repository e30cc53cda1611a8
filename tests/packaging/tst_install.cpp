/*
 * Installs the build into a temporary prefix once with cmake --install, then checks the installed
 * tree: which files exist and whether they are executable, that the fixture generator is left out,
 * that the desktop entry passes desktop-file-validate, that the programs print their version with
 * no display, and that the installed command line tool completes a query against the installed
 * simulator. Every child process except the simulator goes through Run, which returns an Outcome.
 * The install in initTestCase comes before every case, and each case reads from the prefix.
 */
#include "core/update/VersionCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Result of one child process; exitCode stays -1 with empty output when the process timed out or
// did not exit normally, so a check for exit code 0 fails then.
struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Outcome Run(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // A process still running after two minutes is killed and reported, like one that crashed, as
    // the default Outcome.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Waits again after kill so the child has ended before the QProcess is destroyed.
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// The build installed into a fresh prefix, away from the build and source trees: what lands
// where, and that the installed programs run from there on their own files.
class tst_Install : public QObject
{
    Q_OBJECT

private:
    // One prefix for the whole class, created with the object and removed with it, so every case
    // reads the single install made in initTestCase.
    QTemporaryDir m_prefix;

    QString Installed(const QString &path) const { return m_prefix.filePath(path); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        // KWDESK_CMAKE and KWDESK_BINARY_DIR are macros set at build time naming the cmake program
        // and the build directory; on failure install's stderr becomes the message.
        const Outcome install = Run(QStringLiteral(KWDESK_CMAKE),
            {u"--install"_s, QStringLiteral(KWDESK_BINARY_DIR), u"--prefix"_s, m_prefix.path()});
        QVERIFY2(install.exitCode == 0, install.err.constData());
    }

    void layout_data()
    {
        // Each row is a path relative to the prefix and whether the file must carry execute
        // permission.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << u"bin/kwdesk"_s << true;
        QTest::newRow("command line") << u"bin/kwdesk-cli"_s << true;
        QTest::newRow("simulator") << u"bin/kwdesk-simulator"_s << true;
        QTest::newRow("desktop entry") << u"share/applications/kwdesk.desktop"_s << false;
        QTest::newRow("scalable icon") << u"share/icons/hicolor/scalable/apps/kwdesk.svg"_s
                                       << false;
        QTest::newRow("icon 48") << u"share/icons/hicolor/48x48/apps/kwdesk.png"_s << false;
        QTest::newRow("icon 128") << u"share/icons/hicolor/128x128/apps/kwdesk.png"_s << false;
        QTest::newRow("simulator fixtures") << u"share/kwdesk/simulator/keywords.json"_s << false;
    }

    void layout()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo file(Installed(path));
        QVERIFY2(file.isFile(), qPrintable(path));
        // Compared both ways, so a data file installed as executable fails too.
        QCOMPARE(file.isExecutable(), executable);
        QVERIFY(file.size() > 0);
    }

    // What builds the fixtures stays in the source tree.
    void nothingOfTheBuildIsInstalled()
    {
        QVERIFY(!QFileInfo::exists(Installed(u"share/kwdesk/simulator/generate.py"_s)));
    }

    void desktopEntryIsValid()
    {
        // The case fails rather than skips when the validator is absent; the message names the
        // package that provides it.
        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate (package desktop-file-utils)");
        const Outcome check = Run(validator, {Installed(u"share/applications/kwdesk.desktop"_s)});
        QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());
        // Besides exit code 0, any warning printed on either stream fails the check.
        QCOMPARE(check.out + check.err, QByteArray());
    }

    void versionsArePrinted_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("kwdesk") << u"kwdesk"_s;
        QTest::newRow("kwdesk-cli") << u"kwdesk-cli"_s;
    }

    // Without a display too: the version is answered before any window is made.
    void versionsArePrinted()
    {
        QFETCH(QString, program);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With both variables removed the program gets no display to connect to.
        env.remove(u"DISPLAY"_s);
        env.remove(u"QT_QPA_PLATFORM"_s);
        const Outcome version = Run(Installed(u"bin/"_s + program), {u"--version"_s}, env);
        QCOMPARE(version.exitCode, 0);
        // Standard output must be exactly the program name, a space, the version text and a
        // newline.
        QCOMPARE(QString::fromUtf8(version.out),
                 program + u' ' + kw::CurrentVersionText() + u'\n');
        QVERIFY(kw::CurrentVersionText().contains(u'.'));
        QVERIFY(kw::VersionNumber(kw::CurrentVersionText()) > 2022000000);
    }

    // The installed simulator finds its fixtures beside itself, and the installed kwdesk-cli
    // runs a whole query against it.
    void installedQueryAgainstInstalledSimulator()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess simulator;
        // Port 0 is passed so the simulator's ports are not fixed; it prints one line per service,
        // a name and a URL, which the loop below reads.
        simulator.start(Installed(u"bin/kwdesk-simulator"_s), {u"--port"_s, u"0"_s, u"--quiet"_s});
        QVERIFY(simulator.waitForStarted());
        QString itemscout;
        QString pandarank;
        // Reads output lines until the pandarank URL shows up or 30 seconds pass with nothing new;
        // lines read after that URL are not looked at, so the itemscout line must come first.
        while (pandarank.isEmpty() && simulator.waitForReadyRead(30000)) {
            while (simulator.canReadLine()) {
                const QStringList words
                    = QString::fromUtf8(simulator.readLine()).trimmed().split(u' ');
                if (words.size() == 2 && words[0] == u"itemscout")
                    itemscout = words[1];
                if (words.size() == 2 && words[0] == u"pandarank")
                    pandarank = words[1];
            }
        }
        // On failure the simulator's stderr tells why no URL came.
        QVERIFY2(!pandarank.isEmpty(), simulator.readAllStandardError().constData());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"KWDESK_ITEMSCOUT_URL"_s, itemscout);
        env.insert(u"KWDESK_PANDARANK_URL"_s, pandarank);
        // A fresh home, a config path naming a file that is not there, and no database host keep
        // the query off the user's own settings and database.
        env.insert(u"KWDESK_HOME"_s, home.path());
        env.insert(u"KWDESK_CONFIG"_s, home.filePath(u"none.ini"_s));
        env.remove(u"KWDESK_DB_HOST"_s);
        const Outcome query = Run(Installed(u"bin/kwdesk-cli"_s), {u"query"_s, u"원피스"_s}, env);
        // The simulator is stopped before any check, so a failing check does not leave it running.
        simulator.terminate();
        simulator.waitForFinished();
        QVERIFY2(query.exitCode == 0, query.err.constData());
        // An output that is not JSON parses to an empty object, which fails the keyword check.
        const QJsonObject document = QJsonDocument::fromJson(query.out).object();
        QCOMPARE(document[u"keyword"_s].toString(), u"원피스"_s);
        QVERIFY(!document[u"categoryPath"_s].toString().isEmpty());
        const QJsonObject lists = document[u"lists"_s].toObject();
        for (const QString &list : {u"related"_s, u"category"_s, u"pandaTable"_s})
            QVERIFY2(!lists[list].toObject()[u"rows"_s].toArray().isEmpty(), qPrintable(list));
    }
};

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
