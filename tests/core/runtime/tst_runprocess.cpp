/*
 * Checks kw::RunProcess against a program that records each call it receives. An empty or missing
 * path is refused. Arguments reach the child one for one, without being split. Show mode 0 sends
 * the child's standard output to /dev/null, while -1 and 1 leave it on this process's own output.
 */
#include "core/runtime/Process.h"
#include "support/RecordingProgram.h"

#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Where this process's standard output goes, as readlink tells it.
QString ownOutput()
{
    // readlink does not add a terminating zero, so the returned length bounds the text; on failure
    // the result is an empty string.
    char target[4096];
    const ssize_t size = readlink("/proc/self/fd/1", target, sizeof target);
    return size < 0 ? QString() : QString::fromLocal8Bit(target, size);
}

} // namespace

class tst_RunProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusesWhatCannotRun()
    {
        QVERIFY(!kw::RunProcess(QString(), {u"x"_s}));
        QVERIFY(!kw::RunProcess(u"/nonexistent/kwdesk-program"_s));
    }

    void passesArgumentsUnsplit_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("blanks, quotes and shell characters") << QStringList {
            u"a b"_s, u"\"quoted\""_s, u"x & DEL y; $(rm -rf z) `w`"_s, u"여성의류 快"_s};
        // A null entry followed by "-" shows that an empty argument is passed on rather than
        // dropped.
        QTest::newRow("empty argument kept") << QStringList {QString(), u"-"_s};
    }

    void passesArgumentsUnsplit()
    {
        QFETCH(QStringList, arguments);
        kwtest::RecordingProgram program(u"recorder"_s);
        QVERIFY(kw::RunProcess(program.FilePath(), arguments));
        // The child runs on its own, so the comparison polls; exactly one recorded call with
        // exactly these arguments must appear.
        QTRY_COMPARE(program.Arguments(), QList<QStringList> {arguments});
    }

    void showModeZeroGivesNoTerminal_data()
    {
        QTest::addColumn<int>("showMode");
        QTest::addColumn<bool>("nullOutput");
        QTest::newRow("0: hidden") << 0 << true;
        QTest::newRow("-1: left to the process") << -1 << false;
        QTest::newRow("1: shown") << 1 << false;
    }

    void showModeZeroGivesNoTerminal()
    {
        QFETCH(int, showMode);
        QFETCH(bool, nullOutput);
        kwtest::RecordingProgram program(u"recorder"_s);
        QVERIFY(kw::RunProcess(program.FilePath(), {u"shown"_s}, showMode));
        QTRY_COMPARE(program.Calls().size(), 1);
        const QString output = program.Calls().constFirst().output;
        QCOMPARE(output, nullOutput ? u"/dev/null"_s : ownOutput());
    }
};

QTEST_GUILESS_MAIN(tst_RunProcess)
#include "tst_runprocess.moc"
