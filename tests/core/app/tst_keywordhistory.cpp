#include "core/app/KeywordHistory.h"
#include "core/app/ProgramState.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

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

QTEST_GUILESS_MAIN(tst_KeywordHistory)
#include "tst_keywordhistory.moc"
