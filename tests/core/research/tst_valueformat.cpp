/*
 * Checks, to the character, the texts the kw number helpers produce: whole numbers, decimal
 * rounding, formatted numbers with decimals and grouping, the competition ratio, compact counts,
 * percent-encoding and reading a leading decimal. Each data-driven check pairs a _data slot, which
 * fills named rows, with a slot of the same name that fetches one row at a time and compares a
 * single call's result. The slots share no state, so they can run in any order.
 */
#include "core/research/ValueFormat.h"
#include "core/runtime/NumberText.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using kw::Unlimited;

// The number texts of the result lists, to the character: they are what the user reads and
// what the lists sort and colour by.
class tst_ValueFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The extremes of the 32- and 64-bit ranges must print whole, including each minimum, whose
    // magnitude has no positive counterpart in its own type.
    void integerTexts()
    {
        QCOMPARE(kw::IntText(0), u"0"_s);
        QCOMPARE(kw::IntText(-42), u"-42"_s);
        QCOMPARE(kw::IntText(std::numeric_limits<std::int32_t>::min()), u"-2147483648"_s);
        QCOMPARE(kw::IntText(std::numeric_limits<std::int32_t>::max()), u"2147483647"_s);
        QCOMPARE(kw::LongText(0), u"0"_s);
        QCOMPARE(kw::LongText(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808"_s);
        QCOMPARE(kw::LongText(std::numeric_limits<std::int64_t>::max()), u"9223372036854775807"_s);
        QCOMPARE(kw::LongText(123456789000LL), u"123456789000"_s);
    }

    // Rounding goes half away from zero after a small nudge that lifts values lying just under the
    // half. Values within a small band around zero are returned unrounded. Negative decimals round
    // to tens, hundreds and so on.
    void roundDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("rounded");

        QTest::newRow("nudge lifts 2.675 stored below the half") << 2.675 << 2 << 2.68;
        QTest::newRow("half goes away from zero") << 2.5 << 0 << 3.0;
        QTest::newRow("negative half goes away from zero") << -1234.5 << 0 << -1235.0;
        QTest::newRow("below the half goes down") << 1.234 << 2 << 1.23;
        // 2.4999995 lies 0.0000005 under the half, yet it rounds up, so at zero decimals the nudge
        // covers at least that gap.
        QTest::newRow("a hair below the half goes up") << 2.4999995 << 0 << 3.0;
        // Values this close to zero come back as they are instead of rounding to 0.
        QTest::newRow("value within the band stays unrounded") << 0.0000005 << 2 << 0.0000005;
        // -0.000001 still counts as inside the band, so the band's edge is included.
        QTest::newRow("band edge stays") << -0.000001 << 0 << -0.000001;
        // With -2 decimals the unit is 100. 1250 is 12.5 hundreds, and the half goes away from
        // zero to 13 hundreds, giving 1300.
        QTest::newRow("negative decimals round to hundreds") << 1250.0 << -2 << 1300.0;
        QTest::newRow("negative decimals round down") << 1249.0 << -2 << 1200.0;
        QTest::newRow("sign is kept") << -0.125 << 2 << -0.13;
    }

    void roundDecimal()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, rounded);
        QCOMPARE(kw::RoundDecimal(value, decimals), rounded);
    }

    // A fixed decimal count rounds by the RoundDecimal rules and pads with zeros. Unlimited keeps
    // up to fifteen significant digits. Grouping puts a comma every three digits, only before the
    // point.
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("text");

        // The examples of the formatting rules.
        QTest::newRow("unlimited grouped") << 1234567.0 << Unlimited << true << u"1,234,567"_s;
        QTest::newRow("padded to two decimals") << 0.1 << 2 << false << u"0.10"_s;
        QTest::newRow("rounded with the nudge") << 2.675 << 2 << false << u"2.68"_s;
        QTest::newRow("negative grouped, no decimals") << -1234.5 << 0 << true << u"-1,235"_s;
        QTest::newRow("integer gets point and zeros") << 5.0 << 3 << false << u"5.000"_s;
        QTest::newRow("unlimited keeps the fraction") << 12.5 << Unlimited << false << u"12.5"_s;
        // 0.0000005 is inside the unrounded band, so it prints in exponent form, and the two
        // padding zeros still follow the exponent text.
        QTest::newRow("tiny value: exponent form gets point and zeros")
            << 0.0000005 << 2 << false << u"5E-07.00"_s;
        QTest::newRow("exponent form gets no separators")
            << 1e20 << Unlimited << true << u"1E+20"_s;
        // 999.995 rounds to 1000.00 first and is grouped after that, so it gains a separator the
        // unrounded value would not need.
        QTest::newRow("rounding carries into a new thousand")
            << 999.995 << 2 << true << u"1,000.00"_s;
        // Further cases.
        QTest::newRow("zero with decimals") << 0.0 << 2 << false << u"0.00"_s;
        QTest::newRow("zero unlimited") << 0.0 << Unlimited << true << u"0"_s;
        QTest::newRow("separators only before the point")
            << 1234.5678 << Unlimited << true << u"1,234.5678"_s;
        QTest::newRow("no separator right after the sign") << -999.0 << 0 << true << u"-999"_s;
        QTest::newRow("six digits") << 100000.0 << Unlimited << true << u"100,000"_s;
        QTest::newRow("fifteen digits stay plain")
            << 123456789012345.0 << Unlimited << true << u"123,456,789,012,345"_s;
        // Sixteen integer digits exceed the fifteen significant ones, so the text turns to
        // exponent form, rounded at the fifteenth digit, and grouping no longer applies.
        QTest::newRow("sixteen digits turn to exponent form")
            << 1234567890123456.0 << Unlimited << true << u"1.23456789012346E+15"_s;
        QTest::newRow("fifteen significant digits")
            << 1.0 / 3 << Unlimited << false << u"0.333333333333333"_s;
        // 0.1 + 0.2 is stored as 0.30000000000000004. Cutting it to fifteen significant digits
        // drops the trailing 4, leaving 0.3.
        QTest::newRow("sum noise hidden by fifteen digits")
            << 0.1 + 0.2 << Unlimited << false << u"0.3"_s;
        QTest::newRow("more decimals than needed are padded")
            << 1234.5 << 1 << true << u"1,234.5"_s;
        // 1234.5 at -2 decimals becomes 1200, and no point is written.
        QTest::newRow("negative decimals round to hundreds") << 1234.5 << -2 << true << u"1,200"_s;
        QTest::newRow("no grouping leaves the digits") << 1234567.0 << 0 << false << u"1234567"_s;
        // 987654321000 has twelve digits, within fifteen, so it stays plain and grouped.
        QTest::newRow("large product count times 1000")
            << 987654321.0 * 1000 << Unlimited << true << u"987,654,321,000"_s;
    }

    void numberText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, grouping);
        QFETCH(QString, text);
        QCOMPARE(kw::NumberText(value, decimals, grouping), text);
    }

    // The text is products divided by searches. Below ten it keeps up to two decimals, cut rather
    // than rounded, with trailing zeros dropped. From ten up only the integer part shows. A zero
    // count on either side gives 0, while an empty count on either side gives 10000.
    void competitionText_data()
    {
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("searches");
        QTest::addColumn<QString>("text");

        QTest::newRow("one and a half") << u"1500"_s << u"1000"_s << u"1.5"_s;
        QTest::newRow("below one") << u"450"_s << u"1000"_s << u"0.45"_s;
        QTest::newRow("a third") << u"1"_s << u"3"_s << u"0.33"_s;
        // 2 / 3 = 0.666…, which is cut to 0.66, not rounded to 0.67.
        QTest::newRow("cut, not rounded") << u"2"_s << u"3"_s << u"0.66"_s;
        // 12345 / 1000 = 12.345, and from ten up the fraction is dropped, giving 12.
        QTest::newRow("ten and more without decimals") << u"12345"_s << u"1000"_s << u"12"_s;
        QTest::newRow("no products") << u"0"_s << u"500"_s << u"0"_s;
        QTest::newRow("no searches") << u"100"_s << u"0"_s << u"0"_s;
        QTest::newRow("empty product count") << QString() << u"10"_s << u"10000"_s;
        QTest::newRow("empty search count") << u"10"_s << QString() << u"10000"_s;
        // 5 / 1000 = 0.005, which cut to two decimals is 0.00 and prints as 0.
        QTest::newRow("below a hundredth") << u"5"_s << u"1000"_s << u"0"_s;
        QTest::newRow("exactly ten") << u"1000"_s << u"100"_s << u"10"_s;
        QTest::newRow("just below ten") << u"999"_s << u"100"_s << u"9.99"_s;
        QTest::newRow("one tenth") << u"10"_s << u"100"_s << u"0.1"_s;
        QTest::newRow("one hundredth") << u"1"_s << u"100"_s << u"0.01"_s;
        QTest::newRow("exactly one") << u"7"_s << u"7"_s << u"1"_s;
        // Each count is read from its leading number: the blank before 1000 is skipped and the
        // words after 1500 are ignored.
        QTest::newRow("leading number of a text") << u"1500 items"_s << u" 1000"_s << u"1.5"_s;
        QTest::newRow("text without a number reads 0") << u"abc"_s << u"10"_s << u"0"_s;
        QTest::newRow("decimal counts") << u"4.5"_s << u"10"_s << u"0.45"_s;
        // The ratio is 5e13, so it is not held in a 32-bit int.
        QTest::newRow("ratio beyond the 32-bit range")
            << u"50000000000000"_s << u"1"_s << u"50000000000000"_s;
    }

    void competitionText()
    {
        QFETCH(QString, products);
        QFETCH(QString, searches);
        QFETCH(QString, text);
        QCOMPARE(kw::CompetitionText(products, searches), text);
    }

    // CompactNumberText also rewrites its argument, removing the comma separators (argumentAfter).
    // Values below ten, negatives included, keep their decimals. Larger values return only the
    // integer part, capped at the int maximum. Text with no number comes back unchanged.
    void compactNumberText_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("argumentAfter");

        QTest::newRow("separators removed") << u"1,234"_s << u"1234"_s << u"1234"_s;
        QTest::newRow("small value keeps decimals") << u"9.9"_s << u"9.9"_s << u"9.9"_s;
        QTest::newRow("three and a half") << u"3.5"_s << u"3.5"_s << u"3.5"_s;
        QTest::newRow("larger value loses decimals") << u"12.7"_s << u"12"_s << u"12.7"_s;
        QTest::newRow("ten is an integer") << u"10"_s << u"10"_s << u"10"_s;
        QTest::newRow("grouped with decimals") << u"1,234.56"_s << u"1234"_s << u"1234.56"_s;
        QTest::newRow("letters stay") << u"abc"_s << u"abc"_s << u"abc"_s;
        QTest::newRow("empty stays empty") << QString() << QString() << QString();
        QTest::newRow("negative is small") << u"-5.5"_s << u"-5.5"_s << u"-5.5"_s;
        // 99999999999 is beyond the int range, so the returned text is capped at 2147483647 while
        // the argument keeps every digit.
        QTest::newRow("beyond the int range clamps")
            << u"99,999,999,999"_s << u"2147483647"_s << u"99999999999"_s;
    }

    void compactNumberText()
    {
        QFETCH(QString, argument);
        QFETCH(QString, text);
        QFETCH(QString, argumentAfter);
        QCOMPARE(kw::CompactNumberText(argument), text);
        // This second check covers the in-place change to the argument, not the returned text.
        QCOMPARE(argument, argumentAfter);
    }

    // Text is turned to UTF-8, and every byte except ASCII letters and digits is written as % plus
    // two uppercase hex digits, -._~ included. Encoding stops at the first NUL.
    void percentEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");

        QTest::newRow("hangul") << u"원피스"_s << u"%EC%9B%90%ED%94%BC%EC%8A%A4"_s;
        QTest::newRow("blank") << u"a b"_s << u"a%20b"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("letters and digits stay") << u"AZaz09"_s << u"AZaz09"_s;
        QTest::newRow("unreserved marks are encoded too") << u"-._~"_s << u"%2D%2E%5F%7E"_s;
        QTest::newRow("apostrophe") << u"men's shoes"_s << u"men%27s%20shoes"_s;
        QTest::newRow("query characters") << u"a&b=c?d/e+f%"_s << u"a%26b%3Dc%3Fd%2Fe%2Bf%25"_s;
        QTest::newRow("two-byte character") << u"é"_s << u"%C3%A9"_s;
        QTest::newRow("character beyond the basic plane") << u"😀"_s << u"%F0%9F%98%80"_s;
        // QString keeps all five characters, the NUL inside them, so only the encoder's stop at
        // the NUL yields "ab".
        QTest::newRow("stops at a NUL") << QString(u"ab\0cd"_s) << u"ab"_s;
        QTest::newRow("line feed") << u"a\nb"_s << u"a%0Ab"_s;
    }

    void percentEncode()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(kw::PercentEncode(text), encoded);
    }

    // Leading blanks are skipped and the longest leading decimal, exponent included, is read. No
    // number gives 0, and a comma ends the number.
    void readDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");

        QTest::newRow("plain") << u"12.5"_s << 12.5;
        QTest::newRow("leading blanks and trailing text") << u"  12.5kg"_s << 12.5;
        QTest::newRow("exponent") << u"1e3"_s << 1000.0;
        QTest::newRow("negative") << u"-0.5"_s << -0.5;
        QTest::newRow("no number") << u"abc"_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("separator ends the number") << u"1,234"_s << 1.0;
    }

    void readDecimal()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(kw::ReadDecimal(text), value);
    }
};

// QTEST_GUILESS_MAIN runs every slot under a core application with no GUI.
QTEST_GUILESS_MAIN(tst_ValueFormat)
#include "tst_valueformat.moc"
