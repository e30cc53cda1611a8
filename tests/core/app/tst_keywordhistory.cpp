#include "core/app/KeywordHistory.h"
#include "core/app/ProgramState.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString WriterOption = u"--prepend-as-writer"_s;

// Prepends name-0, name-1, ... to the history at `path`; answers how many prepends failed.
int WriteHistory(const QString &path, const QString &name, int count)
{
    const kw::KeywordHistory history(path);
    int failed = 0;
    for (int i = 0; i < count; ++i)
        failed += history.Prepend(u"%1-%2"_s.arg(name).arg(i)) ? 0 : 1;
    return failed;
}

} // namespace

class tst_KeywordHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prependWritesNewestFirstWithCrLf()
    {
        kwtest::TemporaryHome home;
        const auto history = kw::KeywordHistory::Default();
        QCOMPARE(history.FilePath(), home.FilePath(u"log.txt"_s));
        QVERIFY(history.Prepend(u"원피스"_s));
        QVERIFY(history.Prepend(u"  men's shoes "_s));
        QVERIFY(history.Prepend(u"원피스"_s));
        // As typed (blanks kept), UTF-8 without byte-order mark, CR LF after every keyword.
        QCOMPARE(kwtest::ReadFile(history.FilePath()),
            QByteArray("\xEC\x9B\x90\xED\x94\xBC\xEC\x8A\xA4\r\n  men's shoes \r\n"
                       "\xEC\x9B\x90\xED\x94\xBC\xEC\x8A\xA4\r\n"));
        // Listed trimmed; the same keyword twice stays twice.
        QCOMPARE(history.Lines(), (QStringList{u"원피스"_s, u"men's shoes"_s, u"원피스"_s}));
    }

    void dropDownShowsTheTwentyNewest()
    {
        kwtest::TemporaryHome home;
        const auto history = kw::KeywordHistory::Default();
        for (int i = 1; i <= 25; ++i)
            QVERIFY(history.Prepend(u"kw%1"_s.arg(i)));
        const QStringList entries = history.DropDownEntries();
        QCOMPARE(entries.size(), 20);
        QCOMPARE(entries.first(), u"kw25"_s);
        QCOMPARE(entries.last(), u"kw6"_s);
        QCOMPARE(history.Lines().size(), 25); // the file itself is never shortened
    }

    void blankLinesAreNotListed()
    {
        kwtest::TemporaryHome home;
        QFile file(home.FilePath(u"log.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a\r\n\r\n   \r\n\tb \r\nc");
        file.close();
        QCOMPARE(kw::KeywordHistory::Default().DropDownEntries(),
                 (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    }

    void missingFileGivesNoLines()
    {
        kwtest::TemporaryHome home;
        QVERIFY(kw::KeywordHistory::Default().Lines().isEmpty());
    }

    void failedWriteKeepsTheOldHistory()
    {
        kwtest::TemporaryHome home;
        const kw::KeywordHistory history(home.FilePath(u"log.txt"_s));
        QVERIFY(history.Prepend(u"old"_s));
        // A history whose directory cannot take the new file: nothing is replaced.
        const kw::KeywordHistory unwritable(home.FilePath(u"missing-dir/log.txt"_s));
        QVERIFY(!unwritable.Prepend(u"new"_s));
        QCOMPARE(history.Lines(), QStringList{u"old"_s});
        // No temporary file is left beside the history.
        QCOMPARE(QDir(home.Path()).entryList(QDir::Files), QStringList{u"log.txt"_s});
    }

    // The window, kwdesk-cli runs and a batch's queries write the one file at the same time:
    // writers in several processes and threads lose none of each other's keywords, and each
    // writer's keywords stay newest first.
    void concurrentWritersLoseNothing()
    {
        kwtest::TemporaryHome home;
        const QString path = home.FilePath(u"log.txt"_s);
        constexpr int Processes = 6;
        constexpr int Threads = 2;
        constexpr int PerWriter = 60;
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int p = 0; p < Processes; ++p) {
            auto &process = processes.emplace_back(std::make_unique<QProcess>());
            process->start(QCoreApplication::applicationFilePath(),
                {WriterOption, path, u"p%1"_s.arg(p), QString::number(PerWriter)});
        }
        std::atomic<int> failed = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back(
                [&, t] { failed += WriteHistory(path, u"t%1"_s.arg(t), PerWriter); });
        for (std::thread &thread : threads)
            thread.join();
        for (auto &process : processes) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            failed += process->exitCode();
        }
        QCOMPARE(failed.load(), 0);

        const QStringList lines = kw::KeywordHistory(path).Lines();
        QCOMPARE(lines.size(), (Processes + Threads) * PerWriter);
        QHash<QString, qsizetype> last; // writer -> place of its previous keyword
        QSet<QString> seen;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(!seen.contains(lines[i]), qPrintable(lines[i]));
            seen.insert(lines[i]);
            const QStringList parts = lines[i].split(u'-');
            QCOMPARE(parts.size(), 2);
            // Newest first: within a writer the numbers count down.
            const int number = parts[1].toInt();
            if (last.contains(parts[0]))
                QCOMPARE(number, lines[last[parts[0]]].split(u'-')[1].toInt() - 1);
            last[parts[0]] = i;
        }
        // The lock goes with its writer.
        QCOMPARE(QDir(home.Path()).entryList(QDir::Files), QStringList {u"log.txt"_s});
    }

    void deepestCategoryName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("two levels") << u" > 패션의류 > 여성의류"_s << u"여성의류"_s;
        QTest::newRow("one level") << u" > 식품"_s << u"식품"_s;
        QTest::newRow("no separator") << u"식품"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ends with separator") << u"a > "_s << QString();
    }

    void deepestCategoryName()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QCOMPARE(kw::DeepestCategoryName(label), name);
    }
};

// Run with WriterOption, PATH, NAME and COUNT, the program is one of the writers above: it
// prepends NAME-0 to NAME-(COUNT-1) to the history at PATH.
int main(int argc, char **argv)
{
    if (argc == 5 && QString::fromLocal8Bit(argv[1]) == WriterOption) {
        QCoreApplication app(argc, argv);
        return WriteHistory(
            QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    }
    QCoreApplication app(argc, argv);
    tst_KeywordHistory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keywordhistory.moc"
