/*
 * Checks that FindAllGroups collects every capture group of every match, in order, from text given
 * either as a QString or as UTF-8 bytes, and returns how many entries it added. Cases cover the
 * keyword pattern on answer-like texts, empty and non-participating groups, and empty matches.
 * Others cover invalid UTF-8, very large input, and patterns that would backtrack for a very long
 * time.
 */
#include "core/research/RegularExpression.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rg_Kavel_YuanChuangRuanJian::rg_ZhengZeBiaoDaShiLeif;

namespace {
// The one pattern the keyword lists are collected with.
const QString KeywordPattern = u"keyword\":\"(.*?)\""_s;
} // namespace

class tst_RegularExpression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findAllGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("groups");

        QTest::newRow("two keyword members in order")
            << u"{\"data\":[{\"keyword\":\"롱원피스\",\"rank\":1},{\"keyword\":\"미니 원피스\"}]}"_s
            << KeywordPattern << QStringList {u"롱원피스"_s, u"미니 원피스"_s};
        // Matching is case-sensitive and not anchored to the start of a member name, so relkeyword
        // matches while relKeyword and Keyword do not.
        QTest::newRow("member ending in keyword counts, capital K does not")
            << u"{\"relkeyword\":\"a\",\"relKeyword\":\"b\",\"Keyword\":\"c\"}"_s << KeywordPattern
            << QStringList {u"a"_s};
        QTest::newRow("lazy: up to the next quotation mark")
            << u"{\"keyword\":\"a\",\"x\":\"b\"}"_s << KeywordPattern << QStringList {u"a"_s};
        QTest::newRow("escapes stay as written")
            << u"[{\"keyword\":\"men\\u0027s\"},{\"keyword\":\"5\\\" inch\"}]"_s << KeywordPattern
            << QStringList {u"men\\u0027s"_s, u"5\\"_s};
        QTest::newRow("any depth") << u"{\"data\":{\"seed\":{\"keyword\":\"x\"}}}"_s
                                   << KeywordPattern << QStringList {u"x"_s};
        QTest::newRow("empty capture is kept") << u"\"keyword\":\"\",\"keyword\":\"b\""_s
                                               << KeywordPattern << QStringList {QString(), u"b"_s};
        // The dot does not match a line feed, so the first keyword fails to match and the scan
        // goes on to find c.
        QTest::newRow("no line feed inside a keyword")
            << u"\"keyword\":\"a\nb\",\"keyword\":\"c\""_s << KeywordPattern
            << QStringList {u"c"_s};
        QTest::newRow("not JSON at all")
            << u"<html>502 Bad Gateway</html>"_s << KeywordPattern << QStringList();
        QTest::newRow("empty text") << QString() << KeywordPattern << QStringList();
        QTest::newRow("every group of every match in order")
            << u"a=1 b=2"_s << u"(\\w)=(\\d)"_s << QStringList {u"a"_s, u"1"_s, u"b"_s, u"2"_s};
        // Each match adds one entry per group, and a group that took no part adds a null text, so
        // two matches of (a)|(b) give four entries.
        QTest::newRow("group outside the match adds an empty text")
            << u"ab"_s << u"(a)|(b)"_s << QStringList {u"a"_s, QString(), QString(), u"b"_s};
        QTest::newRow("pattern without groups adds nothing") << u"xxx"_s << u"x"_s << QStringList();
        // Traced on axxb: an empty match before a, then xx from 1 to 3, then empty matches at 3
        // and at the end; x* takes both x at 1, so no empty match falls inside them.
        QTest::newRow("empty matches do not overlap")
            << u"axxb"_s << u"(x*)"_s << QStringList {QString(), u"xx"_s, QString(), QString()};
        // Two syllables give three empty matches, one at each boundary, in the byte overload too,
        // where each syllable is three bytes.
        QTest::newRow("empty matches step whole characters")
            << u"가나"_s << u"()"_s << QStringList {QString(), QString(), QString()};
        QTest::newRow("dot is one Hangul syllable")
            << u"원피"_s << u"(.)"_s << QStringList {u"원"_s, u"피"_s};
        // A pattern that does not compile gives 0 and an empty list.
        QTest::newRow("pattern that does not compile") << u"abc"_s << u"(a"_s << QStringList();
    }

    void findAllGroups()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QStringList, groups);
        rg_ZhengZeBiaoDaShiLeif regex;
        // Seeded with an entry to prove the output list is cleared before it is filled.
        QStringList found {u"left over from before"_s};
        QCOMPARE(regex.FindAllGroups(text, pattern, found), groups.size());
        QCOMPARE(found, groups);
        QStringList fromBytes;
        // The UTF-8 overload must agree with the QString one on every row.
        QCOMPARE(regex.FindAllGroups(text.toUtf8(), pattern, fromBytes), groups.size());
        QCOMPARE(fromBytes, groups);
    }

    void invalidUtf8DoesNotStopTheScan()
    {
        const QByteArray text
            = "{\"keyword\":\"a\"}\xff\xfe{\"keyword\":\"b\xc3\"}{\"keyword\":\"c\"}";
        QStringList found;
        rg_ZhengZeBiaoDaShiLeif regex;
        QCOMPARE(regex.FindAllGroups(text, KeywordPattern, found), 2);
        QCOMPARE(found, (QStringList {u"a"_s, u"c"_s}));
    }

    void largeAnswerIsCollectedWhole()
    {
        // Thousands of keywords, and one that is far longer than any real one.
        QByteArray text = "{\"data\":[";
        for (int i = 0; i < 5000; ++i)
            text += "{\"keyword\":\"여름 원피스 " + QByteArray::number(i) + "\",\"rank\":1},";
        // 200 000 bytes; the last keyword must arrive at full length.
        const QByteArray longKeyword(200'000, 'x');
        text += "{\"keyword\":\"" + longKeyword + "\"}]}";
        QStringList found;
        rg_ZhengZeBiaoDaShiLeif regex;
        // 5000 generated keywords plus the long one.
        QCOMPARE(regex.FindAllGroups(text, KeywordPattern, found), 5001);
        QCOMPARE(found.first(), u"여름 원피스 0"_s);
        QCOMPARE(found.at(4999), u"여름 원피스 4999"_s);
        QCOMPARE(found.last().size(), longKeyword.size());
    }

    void hostileTextEndsTheScanButKeepsWhatWasFound_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("groups");

        // Nested repetition over a long run that fails at its end backtracks exponentially.
        const QByteArray run(5000, 'a');
        // Against a 5000-character run ending in b this pattern can never match; the call must
        // return with nothing found.
        QTest::newRow("catastrophic backtracking")
            << QByteArray(run + "b") << u"(a+)+$"_s << QStringList();
        // The two k matches come before the hostile run and must survive the scan ending early.
        QTest::newRow("matches before the hostile part are kept") << QByteArray(
            "k1 k2 " + run + "!") << u"k(\\d)|(?:a|aa)+$"_s << QStringList {u"1"_s, u"2"_s};
    }

    void hostileTextEndsTheScanButKeepsWhatWasFound()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, pattern);
        QFETCH(QStringList, groups);
        QStringList found;
        rg_ZhengZeBiaoDaShiLeif regex;
        QCOMPARE(regex.FindAllGroups(text, pattern, found), groups.size());
        QCOMPARE(found, groups);
    }
};

QTEST_GUILESS_MAIN(tst_RegularExpression)
#include "tst_regularexpression.moc"
