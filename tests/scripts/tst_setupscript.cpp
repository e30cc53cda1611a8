/*
 * Runs scripts/setup under bash in a temporary folder whose PATH holds only symlinks to a few real
 * tools and generated bash scripts answering as dpkg-query, apt-get, id, npm and node. Prepare
 * rebuilds the project, bin and state folders from a Machine; RunSetup clears the tool logs, runs
 * the script and gathers its exit code, its output and what each tool logged into a Run. Cases
 * check which packages get installed and in what order, that a second run does nothing, and that
 * each failure stops the script with its messages.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stand-ins for the system's package tools. They keep their state in $KWTEST_STATE: a file per
// package state, a log per tool, a file per failure to act out.
const char DpkgQuery[] = R"(#!/bin/bash
echo "$*" >>"$KWTEST_STATE/dpkg-query.log"
status=0
for a in "$@"; do
  case "$a" in -*) continue ;; esac
  if grep -qxF -- "$a" "$KWTEST_STATE/missing"; then
    echo "dpkg-query: no packages found matching $a" >&2
    status=1
  elif grep -qxF -- "$a" "$KWTEST_STATE/not-installed"; then
    echo "$a unknown ok not-installed"
  elif grep -qxF -- "$a" "$KWTEST_STATE/removed"; then
    echo "$a deinstall ok config-files"
  else
    echo "$a install ok installed"
  fi
done
exit $status
)";

// Logs DEBIAN_FRONTEND ahead of the arguments, which is why every apt-get.log line starts with
// that value; update and install exit 100 when their fail- file exists, and installing npm or
// nodejs copies the kept scripts into bin so they are on the PATH afterwards.
const char AptGet[] = R"(#!/bin/bash
echo "$DEBIAN_FRONTEND $*" >>"$KWTEST_STATE/apt-get.log"
case "$1" in
update)
  if [ -e "$KWTEST_STATE/fail-update" ]; then
    echo "E: Release file for the mirror is not valid yet" >&2
    exit 100
  fi ;;
install)
  if [ -e "$KWTEST_STATE/fail-install" ]; then
    echo "E: Unable to locate package qt6-base-dev" >&2
    exit 100
  fi
  for a in "$@"; do
    case "$a" in
    npm) cp "$KWTEST_STATE/npm-standin" "$KWTEST_BIN/npm" ;;
    nodejs) cp "$KWTEST_STATE/node-standin" "$KWTEST_BIN/node" ;;
    esac
  done ;;
esac
)";

// Logs its arguments, fails when fail-npm exists, and otherwise creates node_modules in the
// current directory.
const char Npm[] = R"(#!/bin/bash
echo "$*" >>"$KWTEST_STATE/npm.log"
if [ -e "$KWTEST_STATE/fail-npm" ]; then
  echo "npm ERR! code ECONNREFUSED" >&2
  exit 1
fi
mkdir -p node_modules
)";

const char Node[] = "#!/bin/bash\necho v20.0.0\n";
// id answers -u with KWTEST_UID, or 0 when it is unset.
const char Id[] = "#!/bin/bash\n[ \"$1\" = -u ] && echo \"${KWTEST_UID:-0}\"\n";

// What one case sets up on the stand-in machine.
struct Machine
{
    QStringList missing = {};      // dpkg has never heard of these
    QStringList notInstalled = {}; // known to dpkg, not installed
    QStringList removed = {};      // removed, configuration files left
    QStringList failures = {};     // fail-update, fail-install, fail-npm
    // When false, no node or npm is in bin until the apt-get script installs the package.
    bool nodeOnPath = true;
    bool npmOnPath = true;
    // Handed to the id script through KWTEST_UID; 0 makes the script run as root.
    int uid = 0;
};

// What one run left: exit code, stderr followed by stdout, the apt-get and npm log lines, and the
// number of dpkg-query calls; exitCode stays -1 after a timeout or crash.
struct Run
{
    int exitCode = -1;
    QString err;
    QStringList aptGet;
    QStringList npm;
    int dpkgQueries = 0;
};

// Returns false when the file cannot be opened or the write is short; execute bits are added after
// writing, and a failure to set them is not reported.
bool WriteFile(const QString &path, const QByteArray &text, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

QStringList Lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped; a log that was never written reads as no lines, which is how a tool
    // that never ran shows up.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The package names an apt-get install line asks for.
QStringList InstalledBy(const QString &aptLine)
{
    QStringList words = aptLine.split(u' ', Qt::SkipEmptyParts);
    words.removeFirst(); // DEBIAN_FRONTEND
    QStringList packages;
    // mid(1) skips the subcommand; for example "noninteractive install -y cmake xvfb" gives cmake
    // and xvfb.
    for (const QString &w : words.mid(1))
        if (!w.startsWith(u'-'))
            packages << w;
    return packages;
}

} // namespace

// Lets Machine be used as a QTest data column.
Q_DECLARE_METATYPE(Machine)

// scripts/setup on a machine whose dpkg-query, apt-get, npm and id are stand-ins: the script is
// copied with what it reads into a fresh folder and run with nothing but the stand-ins and a few
// basic tools on the PATH.
class tst_SetupScript : public QObject
{
    Q_OBJECT

private:
    // One temporary root for the whole class; Prepare wipes and refills its subfolders for each
    // case.
    QTemporaryDir m_dir;

    QString Project() const { return m_dir.filePath(u"project"_s); }
    QString Bin() const { return m_dir.filePath(u"bin"_s); }
    QString State() const { return m_dir.filePath(u"state"_s); }

    void Prepare(const Machine &machine)
    {
        // Removing the folders first keeps logs, node_modules and tools of an earlier case from
        // reaching this one.
        for (const QString &sub : {u"project"_s, u"bin"_s, u"state"_s})
            QDir(m_dir.filePath(sub)).removeRecursively();
        QVERIFY(QDir().mkpath(Project() + u"/scripts"_s));
        QVERIFY(QDir().mkpath(Bin()));
        QVERIFY(QDir().mkpath(State()));
        const QString source = QStringLiteral(KWDESK_SOURCE_DIR);
        // The script runs with only these four project files beside it.
        for (const QString &file : {u"scripts/setup"_s, u"scripts/lib.sh"_s, u"package.json"_s,
                                    u"package-lock.json"_s})
            QVERIFY2(QFile::copy(source + u'/' + file, Project() + u'/' + file), qPrintable(file));

        // PATH holds nothing but bin, so these real tools are linked in; one missing from the
        // system fails the case with its name.
        for (const QString &tool : {u"bash"_s, u"dirname"_s, u"awk"_s, u"grep"_s, u"cmp"_s,
                                    u"cp"_s, u"mkdir"_s, u"cat"_s}) {
            const QString real = QStandardPaths::findExecutable(tool);
            QVERIFY2(!real.isEmpty(), qPrintable(tool));
            QVERIFY(QFile::link(real, Bin() + u'/' + tool));
        }
        QVERIFY(WriteFile(Bin() + u"/dpkg-query"_s, DpkgQuery, true));
        QVERIFY(WriteFile(Bin() + u"/apt-get"_s, AptGet, true));
        QVERIFY(WriteFile(Bin() + u"/id"_s, Id, true));
        // Kept in state so the apt-get script can copy them into bin when it installs npm or
        // nodejs.
        QVERIFY(WriteFile(State() + u"/npm-standin"_s, Npm, true));
        QVERIFY(WriteFile(State() + u"/node-standin"_s, Node, true));
        if (machine.npmOnPath)
            QVERIFY(WriteFile(Bin() + u"/npm"_s, Npm, true));
        if (machine.nodeOnPath)
            QVERIFY(WriteFile(Bin() + u"/node"_s, Node, true));
        // One name per line with a trailing newline, so even an empty list leaves a file the grep
        // calls can read.
        QVERIFY(WriteFile(State() + u"/missing"_s, machine.missing.join(u'\n').toUtf8() + '\n'));
        QVERIFY(WriteFile(State() + u"/not-installed"_s,
                          machine.notInstalled.join(u'\n').toUtf8() + '\n'));
        QVERIFY(WriteFile(State() + u"/removed"_s, machine.removed.join(u'\n').toUtf8() + '\n'));
        // Only the existence of each fail- file matters, so it is written empty.
        for (const QString &failure : machine.failures)
            QVERIFY(WriteFile(State() + u'/' + failure, {}));
        m_uid = machine.uid;
    }

    Run RunSetup()
    {
        // Only the logs are removed, so counts cover this run alone; package state and
        // node_modules stay, which the second run in quietWhenEverythingIsThere depends on.
        for (const QString &log : {u"/apt-get.log"_s, u"/npm.log"_s, u"/dpkg-query.log"_s})
            QFile::remove(State() + log);
        QProcess setup;
        // A fresh environment, not the system's, so only these five variables reach the script.
        QProcessEnvironment env;
        env.insert(u"PATH"_s, Bin());
        env.insert(u"HOME"_s, m_dir.path());
        env.insert(u"KWTEST_STATE"_s, State());
        env.insert(u"KWTEST_BIN"_s, Bin());
        env.insert(u"KWTEST_UID"_s, QString::number(m_uid));
        setup.setProcessEnvironment(env);
        // bash is started through its link in bin, with the script's path as its argument.
        setup.start(Bin() + u"/bash"_s, {Project() + u"/scripts/setup"_s});
        Run run;
        if (!setup.waitForFinished(60000) || setup.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = setup.exitCode();
        // stderr is placed before stdout, so the interleaving of the two streams is lost; the
        // cases only search this text.
        run.err = QString::fromUtf8(setup.readAllStandardError() + setup.readAllStandardOutput());
        run.aptGet = Lines(State() + u"/apt-get.log"_s);
        run.npm = Lines(State() + u"/npm.log"_s);
        run.dpkgQueries = int(Lines(State() + u"/dpkg-query.log"_s).size());
        return run;
    }

    // Set by Prepare and read by RunSetup.
    int m_uid = 0;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Whatever dpkg-query says of the packages, exactly those not installed are asked for, with
    // one update and one install, and the run goes on to the npm packages.
    void installsWhatIsMissing_data()
    {
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<QStringList>("installed");

        QTest::newRow("unknown to dpkg (dpkg-query exits 1)")
            << Machine{.missing = {u"qt6-base-dev"_s, u"libzip-dev"_s}}
            << QStringList{u"qt6-base-dev"_s, u"libzip-dev"_s};
        QTest::newRow("known but not installed")
            << Machine{.notInstalled = {u"mariadb-server"_s}} << QStringList{u"mariadb-server"_s};
        QTest::newRow("removed, configuration left")
            << Machine{.removed = {u"xvfb"_s}} << QStringList{u"xvfb"_s};
        // The expected list follows the script's order, not the order given in Machine.
        QTest::newRow("every kind at once, in the script's order")
            << Machine{.missing = {u"libzip-dev"_s, u"cmake"_s},
                       .notInstalled = {u"xvfb"_s},
                       .removed = {u"qt6-base-dev"_s}}
            << QStringList{u"cmake"_s, u"qt6-base-dev"_s, u"libzip-dev"_s, u"xvfb"_s};
        QTest::newRow("no node and npm: both installed, then npm runs")
            << Machine{.missing = {u"nodejs"_s, u"npm"_s}, .nodeOnPath = false,
                       .npmOnPath = false}
            << QStringList{u"nodejs"_s, u"npm"_s};
        // With node and npm already on the PATH they are left out though dpkg does not know them,
        // so only cmake is installed.
        QTest::newRow("node and npm from elsewhere are not asked of dpkg")
            << Machine{.missing = {u"nodejs"_s, u"npm"_s, u"cmake"_s}} << QStringList{u"cmake"_s};
    }

    void installsWhatIsMissing()
    {
        QFETCH(Machine, machine);
        QFETCH(QStringList, installed);
        Prepare(machine);
        const Run run = RunSetup();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // One dpkg-query call covers every package, followed by exactly one update and one
        // install.
        QCOMPARE(run.dpkgQueries, 1);
        QCOMPARE(run.aptGet.size(), 2);
        QCOMPARE(run.aptGet[0], u"noninteractive update -q"_s);
        QVERIFY(run.aptGet[1].startsWith(u"noninteractive install"_s));
        QCOMPARE(InstalledBy(run.aptGet[1]), installed);
        // The script's output must name the packages it installs, space-separated in the same
        // order.
        QVERIFY2(run.err.contains(installed.join(u' ')), qPrintable(run.err));
        QCOMPARE(run.npm.size(), 1);
        QVERIFY(run.npm[0].startsWith(u"ci"_s));
    }

    // Everything there: nothing is installed; the second run is silent and asks npm nothing.
    void quietWhenEverythingIsThere()
    {
        // The default Machine: every package installed, node and npm on the PATH, uid 0.
        Prepare({});
        Run run = RunSetup();
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.aptGet.isEmpty());
        // The first run calls npm once; the second skips npm and prints nothing.
        QCOMPARE(run.npm.size(), 1);
        run = RunSetup();
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.aptGet.isEmpty());
        QVERIFY(run.npm.isEmpty());
        QCOMPARE(run.err, QString());
    }

    // A failure stops the script with a non-zero status, with the tool's own message and ours,
    // and nothing after it runs.
    void failuresStopTheScript_data()
    {
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("aptGetCalls");
        QTest::addColumn<bool>("npmRuns");

        // Update failing stops after one apt-get call, install failing after two; without root
        // nothing reaches apt-get and the message names the missing package.
        QTest::newRow("apt-get update fails")
            << Machine{.missing = {u"cmake"_s}, .failures = {u"fail-update"_s}}
            << QStringList{u"E: Release file"_s, u"apt-get update failed"_s} << 1 << false;
        QTest::newRow("apt-get install fails")
            << Machine{.missing = {u"cmake"_s}, .failures = {u"fail-install"_s}}
            << QStringList{u"E: Unable to locate package"_s, u"apt-get install failed"_s} << 2
            << false;
        QTest::newRow("not root and something missing")
            << Machine{.missing = {u"cmake"_s}, .uid = 1000}
            << QStringList{u"cmake"_s, u"needs root"_s} << 0 << false;
        QTest::newRow("npm package installed, no npm on the PATH")
            << Machine{.npmOnPath = false} << QStringList{u"npm is not on the PATH"_s} << 0
            << false;
        QTest::newRow("npm ci fails")
            << Machine{.failures = {u"fail-npm"_s}}
            << QStringList{u"npm ERR!"_s, u"npm ci failed"_s} << 0 << true;
    }

    void failuresStopTheScript()
    {
        QFETCH(Machine, machine);
        QFETCH(QStringList, messages);
        QFETCH(int, aptGetCalls);
        QFETCH(bool, npmRuns);
        Prepare(machine);
        const Run run = RunSetup();
        // Requiring a positive code also rejects the -1 of a run that timed out.
        QVERIFY2(run.exitCode > 0, qPrintable(run.err));
        for (const QString &message : messages)
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.aptGet.size(), aptGetCalls);
        QCOMPARE(!run.npm.isEmpty(), npmRuns);
        // A failed npm install leaves no mark that would skip it next time.
        QVERIFY(!QFile::exists(Project() + u"/node_modules/.kwdesk-lock"_s));
    }
};

QTEST_GUILESS_MAIN(tst_SetupScript)
#include "tst_setupscript.moc"
