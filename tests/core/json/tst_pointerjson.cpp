/*
 * Qt Test suite for two JSON document classes, the read-only rg_YYJSONZhiDouDuiXiangLei and the
 * mutable rg_YYJSONDuiXiangLei, and the array wrapper rg_YYJSONShuZuLei. It checks strict parsing,
 * typed reads by key and by slash path, the escape and index rules of those paths, and neutral
 * reads on values that lead nowhere. It also checks the four-space layout of ToText, and Save/Load
 * through QDataStream with a leading class key. Each data function declares columns and rows that
 * QFETCH hands to the test slot of the same name. The only shared inputs are PointerFixture and
 * the Nested helper, and each test builds its own documents.
 */
#include "core/json/PointerJson.h"

#include <QDataStream>
#include <QTest>

#include <cmath>

using namespace rg_KavelShiChuang_JSONZhiChi;
using namespace Qt::StringLiterals;

namespace {

// Builds depth opening brackets followed by as many closing ones, so Nested(2) is "[[]]", an array
// whose single element is an empty array; the tests use it at depths of 1000, 100000 and 200000.
QByteArray Nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// A document that reaches every rule of the pointer paths.
const QString PointerFixture = uR"({
    "a/b": "slash", "m~n": "tilde", "": "empty key",
    "x": {"y": "deep", "": "inner empty"},
    "arr": ["e0", "e1", "e2"],
    "01": "zero-one key", "k": {"0": "object index"},
    "dup": "first", "dup": "second", "Case": "upper",
    "한글": "korean", "sp ace": "space", "n\u0000ul": "nul key",
    "bidPositionsM": []
})"_s;

} // namespace

// Slots are run by QTest in declaration order; a slot named X_data supplies the rows for slot X.
class tst_PointerJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pairs raw bytes with the expected Parse result: any scalar root and surrounding whitespace
    // are accepted, while a byte-order mark, comments, trailing commas, NaN or Infinity, extra
    // content after the root, bad number forms and numbers beyond double range are rejected.
    void parseIsStrict_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parsed");
        QTest::newRow("empty text") << QByteArray() << false;
        QTest::newRow("only blanks") << " \n\t"_ba << false;
        QTest::newRow("object") << R"({"a": 1})"_ba << true;
        QTest::newRow("two-number array") << "[1, 2]"_ba << true;
        QTest::newRow("bare number root") << "7"_ba << true;
        QTest::newRow("bare string root") << R"("x")"_ba << true;
        QTest::newRow("null root") << "null"_ba << true;
        QTest::newRow("surrounding blanks") << " \r\n{}\t "_ba << true;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF{}"_ba << false;
        QTest::newRow("line comment") << "// c\n{}"_ba << false;
        QTest::newRow("block comment") << "{/* c */}"_ba << false;
        QTest::newRow("trailing comma in array") << "[1,]"_ba << false;
        QTest::newRow("trailing comma in object") << R"({"a":1,})"_ba << false;
        QTest::newRow("NaN") << "[NaN]"_ba << false;
        QTest::newRow("Infinity") << "[Infinity]"_ba << false;
        QTest::newRow("negative Infinity") << "[-Infinity]"_ba << false;
        QTest::newRow("single quotes") << "['a']"_ba << false;
        QTest::newRow("unquoted key") << "{a:1}"_ba << false;
        QTest::newRow("second root") << "{} {}"_ba << false;
        // The explicit length keeps the bytes after the NUL, which a plain literal would cut off,
        // so the parser sees content after the closing brace.
        QTest::newRow("NUL after the root") << QByteArray("{}\0x", 4) << false;
        QTest::newRow("NUL alone after the root") << QByteArray("{}\0", 3) << false;
        QTest::newRow("raw tab in string") << "[\"a\tb\"]"_ba << false;
        QTest::newRow("leading zero") << "[01]"_ba << false;
        QTest::newRow("missing fraction") << "[1.]"_ba << false;
        QTest::newRow("missing integer part") << "[.5]"_ba << false;
        QTest::newRow("plus sign") << "[+1]"_ba << false;
        QTest::newRow("real beyond double range") << "[1e309]"_ba << false;
        QTest::newRow("mantissa pushes past double range") << "[10e308]"_ba << false;
        // The largest finite double is 1.7976931348623157e308 (accepted in a row below); this
        // literal lies above it and rounds up to infinity, so it is rejected.
        QTest::newRow("rounds up past the largest double")
            << "[1.7976931348623159e308]"_ba << false;
        // "1" followed by 400 zeros is 10^400, beyond double range even though it is written as an
        // integer, so it fails like 1e309.
        QTest::newRow("integer of 400 digits") << "[1" + QByteArray(400, '0') + "]" << false;
        QTest::newRow("largest double") << "[1.7976931348623157e308]"_ba << true;
        // Underflow is not an error: 1e-400 parses and reads as zero.
        QTest::newRow("below the smallest double") << "[1e-400]"_ba << true;
        QTest::newRow("malformed UTF-8") << "[\"\xC3\x28\"]"_ba << false;
        QTest::newRow("overlong UTF-8") << "[\"\xC0\x80\"]"_ba << false;
        QTest::newRow("UTF-8 encoded surrogate") << "[\"\xED\xA0\x80\"]"_ba << false;
        QTest::newRow("beyond U+10FFFF") << "[\"\xF4\x90\x80\x80\"]"_ba << false;
        QTest::newRow("UTF-8 sequence cut off by the end") << "{\"da\xF1"_ba << false;
        QTest::newRow("UTF-8 sequence cut off in a string") << "[\"\xE2\x82\"]"_ba << false;
        QTest::newRow("lone low surrogate escape") << R"(["\udc00"])"_ba << false;
        QTest::newRow("lone low surrogate escape in a key") << R"({"\udc00": 1})"_ba << false;
        QTest::newRow("lone high surrogate escape") << R"(["\ud800"])"_ba << false;
        QTest::newRow("high surrogate then a letter") << R"(["\ud800\u0041"])"_ba << false;
        QTest::newRow("surrogate pair escape") << R"(["\ud83d\ude00"])"_ba << true;
        QTest::newRow("NUL escape") << R"(["a\u0000b"])"_ba << true;
        // Balanced nesting this deep must parse, while the same number of unclosed brackets in the
        // next row must fail.
        QTest::newRow("nested 100000 deep") << Nested(100000) << true;
        QTest::newRow("unclosed 100000 deep") << QByteArray(100000, '[') << false;
    }

    // The document first holds a valid object with "old", so the check on GetText("old") shows
    // that a failed Parse clears the previous content instead of keeping it. The same text is then
    // given to the mutable class, which must agree on success and IsNothing.
    void parseIsStrict()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, parsed);
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(R"({"old": "value"})"_ba));
        QCOMPARE(object.Parse(text), parsed);
        QCOMPARE(object.IsNothing(), !parsed);
        // Whatever the text held before, a failed parse leaves nothing to read.
        QCOMPARE(object.GetText(u"old"), QString());

        rg_YYJSONDuiXiangLei mutableObject;
        QCOMPARE(mutableObject.Parse(text), parsed);
        QCOMPARE(mutableObject.IsNothing(), !parsed);
    }

    // Each row is a member value, read by key and by path, and as every kind.
    void typedReads_data()
    {
        // literal is placed as the value of member "v"; text, integer and real are what GetText,
        // GetInt and GetReal must give. A reader of the wrong kind gives the empty value: the
        // string "12" reads as int 0, and the integer 12 reads as real 0.0.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer");
        QTest::addColumn<double>("real");
        QTest::newRow("string") << uR"("abc")"_s << u"abc"_s << 0 << 0.0;
        QTest::newRow("numeric string") << uR"("12")"_s << u"12"_s << 0 << 0.0;
        QTest::newRow("integer") << u"12"_s << QString() << 12 << 0.0;
        QTest::newRow("integer 3 is no real") << u"3"_s << QString() << 3 << 0.0;
        QTest::newRow("12.0 is a real") << u"12.0"_s << QString() << 0 << 12.0;
        QTest::newRow("exponent makes a real") << u"1e2"_s << QString() << 0 << 100.0;
        QTest::newRow("capital exponent") << u"1E2"_s << QString() << 0 << 100.0;
        QTest::newRow("fraction") << u"2.5"_s << QString() << 0 << 2.5;
        QTest::newRow("negative") << u"-1"_s << QString() << -1 << 0.0;
        QTest::newRow("negative zero integer") << u"-0"_s << QString() << 0 << 0.0;
        // 4294967297 is 2^32 + 1; keeping its low 32 bits leaves 1.
        QTest::newRow("low 32 bits of 4294967297") << u"4294967297"_s << QString() << 1 << 0.0;
        // 2147483648 is 2^31, whose low 32 bits are only the sign bit, giving -2147483648; it is
        // written as -2147483647 - 1 because 2147483648 does not fit an int literal.
        QTest::newRow("2147483648 wraps")
            << u"2147483648"_s << QString() << int(-2147483647 - 1) << 0.0;
        // 2^64 - 1 has all 64 bits set, so its low 32 bits read as int -1.
        QTest::newRow("largest unsigned 64-bit")
            << u"18446744073709551615"_s << QString() << -1 << 0.0;
        // -2^63 has zero low 32 bits, so GetInt gives 0 while the value stays an integer and
        // GetReal also gives 0.
        QTest::newRow("smallest signed 64-bit")
            << u"-9223372036854775808"_s << QString() << 0 << 0.0;
        // One past the largest unsigned 64-bit value no longer fits an integer, so it becomes a
        // real and GetInt gives 0.
        QTest::newRow("beyond 64 bits is a real")
            << u"18446744073709551616"_s << QString() << 0 << 18446744073709551616.0;
        QTest::newRow("below signed 64 bits is a real")
            << u"-9223372036854775809"_s << QString() << 0 << -9223372036854775809.0;
        QTest::newRow("30 digits, correctly rounded")
            << u"123456789012345678901234567890"_s << QString() << 0
            << 123456789012345678901234567890.0;
        // 9007199254740993 is 2^53 + 1, exactly midway between the doubles 2^53 and 2^53 + 2; the
        // tie goes to the even mantissa, 2^53.
        QTest::newRow("halfway rounds to even")
            << u"9007199254740993.0"_s << QString() << 0 << 9007199254740992.0;
        QTest::newRow("0.1") << u"0.1"_s << QString() << 0 << 0.1;
        QTest::newRow("underflow reads zero") << u"1e-400"_s << QString() << 0 << 0.0;
        QTest::newRow("smallest subnormal")
            << u"4.9406564584124654e-324"_s << QString() << 0 << 4.9406564584124654e-324;
        QTest::newRow("true") << u"true"_s << QString() << 0 << 0.0;
        QTest::newRow("null") << u"null"_s << QString() << 0 << 0.0;
        QTest::newRow("array") << u"[1]"_s << QString() << 0 << 0.0;
        QTest::newRow("object") << uR"({"v": 1})"_s << QString() << 0 << 0.0;
        // The parsed string holds a NUL, but GetText returns only the part before it.
        QTest::newRow("text stops at NUL") << uR"("ab\u0000cd")"_s << u"ab"_s << 0 << 0.0;
        // The source literal is the JSON string q\"\\\/\n\t; the expected text is q, a quote, a
        // backslash, a slash, a newline and a tab.
        QTest::newRow("escapes") << u"\"q\\\"\\\\\\/\\n\\t\""_s << u"q\"\\/\n\t"_s << 0 << 0.0;
        QTest::newRow("Hangul") << uR"("7위")"_s << u"7위"_s << 0 << 0.0;
        QTest::newRow("astral by escape") << uR"("\ud83d\ude00")"_s << u"\U0001F600"_s << 0 << 0.0;
        QTest::newRow("astral as UTF-8") << u"\"\U0001F600\""_s << u"\U0001F600"_s << 0 << 0.0;
    }

    // Wraps literal as {"v": literal} and reads it both by key and by the path "/v", so key and
    // path lookups must agree for every kind.
    void typedReads()
    {
        QFETCH(QString, literal);
        QFETCH(QString, text);
        QFETCH(int, integer);
        QFETCH(double, real);
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(uR"({"v": )"_s + literal + u"}"_s));
        QCOMPARE(object.GetText(u"v"), text);
        QCOMPARE(object.GetTextAt(u"/v"), text);
        QCOMPARE(object.GetInt(u"v"), integer);
        QCOMPARE(object.GetIntAt(u"/v"), integer);
        QCOMPARE(object.GetReal(u"v"), real);
        QCOMPARE(object.GetRealAt(u"/v"), real);
        // A path must start with "/"; a bare name selects nothing.
        QCOMPARE(object.GetTextAt(u"v"), QString());
        QCOMPARE(object.GetIntAt(u"v"), 0);
        QCOMPARE(object.GetRealAt(u"v"), 0.0);
    }

    // QCOMPARE treats -0.0 as equal to 0.0, so signbit is used to prove that negative zero,
    // whether written directly or produced by underflow of -1e-400, keeps its sign. GetInt on that
    // real is 0.
    void negativeZeroRealKeepsItsSign()
    {
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(uR"({"v": -0.0, "u": -1e-400})"_s));
        QVERIFY(std::signbit(object.GetReal(u"v")));
        QVERIFY(std::signbit(object.GetReal(u"u")));
        QCOMPARE(object.GetInt(u"v"), 0);
    }

    // Paths against PointerFixture; an empty expected text means nothing readable as text was
    // found. ~1 decodes to "/" and ~0 to "~"; any other tilde form fails. "/" selects the empty
    // key. Array tokens must be plain decimals without leading zeros, and in an object any token
    // is only a key.
    void pointerPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("~1 stands for a slash") << u"/a~1b"_s << u"slash"_s;
        QTest::newRow("~0 stands for a tilde") << u"/m~0n"_s << u"tilde"_s;
        QTest::newRow("~2 fails") << u"/a~2b"_s << QString();
        QTest::newRow("tilde at the end fails") << u"/m~"_s << QString();
        QTest::newRow("raw tilde fails") << u"/m~n"_s << QString();
        QTest::newRow("unescaped slash splits") << u"/a/b"_s << QString();
        QTest::newRow("empty token is the empty key") << u"/"_s << u"empty key"_s;
        QTest::newRow("nested") << u"/x/y"_s << u"deep"_s;
        QTest::newRow("trailing slash is an empty key") << u"/x/"_s << u"inner empty"_s;
        QTest::newRow("index 0") << u"/arr/0"_s << u"e0"_s;
        QTest::newRow("last index") << u"/arr/2"_s << u"e2"_s;
        QTest::newRow("index past the end") << u"/arr/3"_s << QString();
        QTest::newRow("leading zero") << u"/arr/01"_s << QString();
        QTest::newRow("double zero") << u"/arr/00"_s << QString();
        QTest::newRow("negative index") << u"/arr/-1"_s << QString();
        QTest::newRow("dash") << u"/arr/-"_s << QString();
        QTest::newRow("empty index") << u"/arr/"_s << QString();
        QTest::newRow("index with letters") << u"/arr/1x"_s << QString();
        // Both oversized forms select nothing: 19 nines is far past the three elements, and the
        // 20-digit form has leading zeros.
        QTest::newRow("index of 19 digits") << u"/arr/9999999999999999999"_s << QString();
        QTest::newRow("index of 20 digits") << u"/arr/00000000000000000001"_s << QString();
        QTest::newRow("digits are a key in an object") << u"/01"_s << u"zero-one key"_s;
        QTest::newRow("0 is a key in an object") << u"/k/0"_s << u"object index"_s;
        // PointerFixture holds "dup" twice; the path resolves to the first occurrence.
        QTest::newRow("first of duplicate keys") << u"/dup"_s << u"first"_s;
        QTest::newRow("keys are case-sensitive") << u"/case"_s << QString();
        QTest::newRow("Hangul key") << u"/한글"_s << u"korean"_s;
        QTest::newRow("blank in key") << u"/sp ace"_s << u"space"_s;
        QTest::newRow("key with NUL") << u"/n\u0000ul"_s << u"nul key"_s;
        QTest::newRow("key cut at NUL does not match") << u"/n"_s << QString();
        QTest::newRow("through a string") << u"/x/y/z"_s << QString();
        QTest::newRow("no leading slash") << u"x/y"_s << QString();
        QTest::newRow("URI fragment form") << u"#/x/y"_s << QString();
        // An empty path selects the root object itself, which is not text, so the result is empty.
        QTest::newRow("empty path on an object") << QString() << QString();
    }

    // Each path is checked on the fixture and again on a copy with 100 more members, which must
    // give the same result.
    void pointerPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(PointerFixture));
        QCOMPARE(object.GetTextAt(path), text);

        // Large objects are looked up through a key table: the same rules hold.
        QString padded = PointerFixture;
        // chop removes the closing brace so the pad members go inside the object; the brace is
        // added back in the Parse call.
        padded.chop(1);
        for (int i = 0; i < 100; ++i)
            padded += u", \"pad%1\": %1"_s.arg(i);
        QVERIFY(object.Parse(padded + u'}'));
        QCOMPARE(object.GetTextAt(path), text);
        // Only single-token paths without escapes equal a plain key: "/sp ace" becomes the key "sp
        // ace", and "/" becomes the empty key. Escaped tokens are left out because GetText takes
        // the key raw.
        if (path.count(u'/') == 1 && !path.contains(u'~'))
            QCOMPARE(object.GetText(path.mid(1)), text);
        // Reading pad99 shows that the padded text, not the first document, is the one now loaded.
        QCOMPARE(object.GetIntAt(u"/pad99"), 99);
    }

    // GetObject on a scalar member still gives a wrapper, and the empty path reads the value it
    // points at. GetObjectAt("") returns the root itself.
    void emptyPathSelectsTheValueItself()
    {
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(uR"({"s": "text", "n": 7, "r": 0.5})"_s));
        QCOMPARE(object.GetObject(u"s").GetTextAt(u""), u"text"_s);
        QCOMPARE(object.GetObject(u"n").GetIntAt(u""), 7);
        QCOMPARE(object.GetObject(u"r").GetRealAt(u""), 0.5);
        QCOMPARE(object.GetObjectAt(u"").GetText(u"s"), u"text"_s);
    }

    // Wrappers returned by GetObject, GetObjectAt and GetArrayAt point into the same document, and
    // paths and keys on them are relative to the value they point at.
    void readsThroughWrappers()
    {
        rg_YYJSONZhiDouDuiXiangLei answer;
        QVERIFY(answer.Parse(uR"({"data": {"stats": {"total": 42, "name": "원피스"},
                                           "list": [{"k": "a"}, 5, "t", {"k": "b"}]}})"_s));
        const auto data = answer.GetObject(u"data");
        QCOMPARE(data.GetIntAt(u"/stats/total"), 42);
        QCOMPARE(data.GetObject(u"stats").GetText(u"name"), u"원피스"_s);
        QCOMPARE(answer.GetObjectAt(u"/data/stats").GetInt(u"total"), 42);

        const auto list = answer.GetArrayAt(u"/data/list");
        QCOMPARE(list.Count(), 4);
        QCOMPARE(list.ObjectAt(0).GetText(u"k"), u"a"_s);
        QCOMPARE(list.ObjectAt(3).GetText(u"k"), u"b"_s);
        // Element 1 is the number 5: ObjectAt gives a wrapper even for a scalar, which the empty
        // path then reads.
        QCOMPARE(list.ObjectAt(1).GetIntAt(u""), 5);
        QCOMPARE(list.TextAt(2), u"t"_s);
        QCOMPARE(list.TextAt(1), QString()); // a number is no text
        QCOMPARE(data.GetArray(u"list").Count(), 4);
    }

    // The same stored key must match whether it is passed as Latin-1, UTF-8 or UTF-16, both to
    // GetInt and inside a path.
    void keysInEveryTextEncoding()
    {
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(u"{\"café\": 1, \"한글\": 2, \"plain\": 3}"_s));
        QCOMPARE(object.GetInt("caf\xE9"_L1), 1); // é in Latin-1
        QCOMPARE(object.GetIntAt("/caf\xE9"_L1), 1);
        QCOMPARE(object.GetInt(QUtf8StringView(u8"한글")), 2);
        QCOMPARE(object.GetInt("plain"_L1), 3);
        QCOMPARE(object.GetInt(u"한글"), 2);
        const QString longKey = QString(200, u'k'); // beyond the short key buffer
        // The 200-character key is used both as a plain key and as a path token.
        QVERIFY(object.Parse(u"{\""_s + longKey + u"\": 4}"_s));
        QCOMPARE(object.GetInt(longKey), 4);
        QCOMPARE(object.GetIntAt(u'/' + longKey), 4);
    }

    // Whatever leads to nothing, every read after it is neutral, however deep it goes.
    void readsOnNothingAreNeutral_data()
    {
        // Each row is a text and a path that together reach nothing: an element past the end, a
        // missing member, a failed parse or empty text, where the empty path selects the missing
        // root.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("element past the end") << uR"({"a": [1, 2, 3]})"_s << u"/a/5"_s;
        QTest::newRow("missing member") << uR"({"a": 1})"_s << u"/b"_s;
        QTest::newRow("failed parse") << u"{"_s << QString();
        QTest::newRow("empty text") << QString() << QString();
    }

    // Besides the nothing result, the loop covers wrappers derived from it and a
    // default-constructed one. Every reader must give an empty string, 0, 0.0, a zero count or
    // another nothing.
    void readsOnNothingAreNeutral()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        rg_YYJSONZhiDouDuiXiangLei answer;
        // The Parse result is ignored because two rows are meant to fail.
        answer.Parse(text);
        const auto nothing = answer.GetObjectAt(path);
        QVERIFY(nothing.IsNothing());
        for (const auto &object : {nothing, nothing.GetObject(u"a"), nothing.GetObjectAt(u"/a/0"),
                 rg_YYJSONZhiDouDuiXiangLei()}) {
            QCOMPARE(object.GetText(u"a"), QString());
            QCOMPARE(object.GetTextAt(u""), QString());
            QCOMPARE(object.GetInt(u"a"), 0);
            QCOMPARE(object.GetIntAt(u"/a"), 0);
            QCOMPARE(object.GetReal(u"a"), 0.0);
            QCOMPARE(object.GetRealAt(u"/0"), 0.0);
            QCOMPARE(object.KeyText(), QString());
            QCOMPARE(object.ToText(), QString());
            QCOMPARE(object.MemberCount(), 0);
            QVERIFY(object.MemberKey(0).IsNothing());
            const auto array = object.GetArray(u"a");
            QCOMPARE(array.Count(), 0);
            QVERIFY(array.ObjectAt(0).IsNothing());
            QCOMPARE(array.TextAt(0), QString());
        }
    }

    // A path through an empty array reads 0. GetArray on an object gives a count of 0. ObjectAt
    // with an index of -1 or 5 on a three-element array gives nothing. On a root array, index
    // paths work: element 0 is a number, so its text is empty.
    void designExamples()
    {
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(PointerFixture));
        QCOMPARE(object.GetIntAt(u"/bidPositionsM/0/bid"), 0);
        QCOMPARE(object.GetArray(u"bidPositionsM").Count(), 0);
        // Count of an object is 0.
        QCOMPARE(object.GetArray(u"x").Count(), 0);
        // ObjectAt outside the array gives nothing.
        const auto array = object.GetArray(u"arr");
        QCOMPARE(array.Count(), 3);
        QVERIFY(array.ObjectAt(5).IsNothing());
        QVERIFY(array.ObjectAt(-1).IsNothing());
        QCOMPARE(array.ObjectAt(5).GetText(u"e0"), QString());

        rg_YYJSONZhiDouDuiXiangLei pair;
        QVERIFY(pair.Parse(u"[1, 2]"_s));
        QCOMPARE(pair.GetTextAt(u"/0"), QString());
        QCOMPARE(pair.GetIntAt(u"/1"), 2);
    }

    // The category list reads each member's key, then the record by paths built from the key.
    void membersInDocumentOrder()
    {
        // The inner object has four members because the duplicate "z" is counted separately.
        rg_YYJSONZhiDouDuiXiangLei answer;
        QVERIFY(answer.Parse(uR"({"data": {"data": {
            "z": {"keyword": "zeta", "prdCnt": 3},
            "a": {"keyword": "alpha", "prdCnt": 1},
            "a/b": {"keyword": "slashed", "prdCnt": 2},
            "z": {"keyword": "zeta again", "prdCnt": 4}}}})"_s));
        const auto members = answer.GetObjectAt(u"/data/data");
        QCOMPARE(members.MemberCount(), 4);
        QStringList keys;
        QStringList keywordsByPath;
        QStringList keywordsByValue;
        // MemberKey(i) points at the key string, which KeyText reads; MemberValue(i) points at the
        // value. Both follow document order, including duplicates.
        for (int i = 0; i < members.MemberCount(); ++i) {
            const QString key = members.MemberKey(i).KeyText();
            keys << key;
            // The key is pasted into the path without ~1 escaping, so "a/b" yields "/a/b/keyword",
            // which does not exist. The second "z" resolves to the first "z" record.
            keywordsByPath << members.GetTextAt(u"/"_s + key + u"/keyword"_s);
            keywordsByValue << members.MemberValue(i).GetText(u"keyword");
        }
        QCOMPARE(keys, (QStringList {u"z"_s, u"a"_s, u"a/b"_s, u"z"_s}));
        // A path finds the first of duplicate keys, and a key holding "/" resolves nowhere.
        QCOMPARE(keywordsByPath, (QStringList {u"zeta"_s, u"alpha"_s, QString(), u"zeta"_s}));
        QCOMPARE(
            keywordsByValue, (QStringList {u"zeta"_s, u"alpha"_s, u"slashed"_s, u"zeta again"_s}));
        QVERIFY(members.MemberKey(4).IsNothing());
        QVERIFY(members.MemberValue(-1).IsNothing());
        // KeyText reads only a string value, and member 0's value is an object, so it gives empty
        // text.
        QCOMPARE(members.MemberValue(0).KeyText(), QString()); // a value is no string here
    }

    void toTextLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::newRow("one member") << uR"({"a":1})"_s << QString() << u"{\n    \"a\": 1\n}"_s;
        QTest::newRow("nested") << uR"({"a":[1,{"b":null}],"c":{}})"_s << QString()
                                << u"{\n    \"a\": [\n        1,\n        {\n            \"b\": "
                                   "null\n        }\n    ],\n    \"c\": {}\n}"_s;
        QTest::newRow("empty array") << u"[]"_s << QString() << u"[]"_s;
        QTest::newRow("inner array")
            << uR"({"items":{"keys":["2022.01.01","2022.01.02"]}})"_s << u"/items/keys"_s
            << u"[\n    \"2022.01.01\",\n    \"2022.01.02\"\n]"_s;
        QTest::newRow("inner scalar") << uR"({"a":[true]})"_s << u"/a/0"_s << u"true"_s;
        QTest::newRow("kinds of numbers")
            << u"[12,12.0,-0.0,1e2,0.5,-7,18446744073709551615]"_s << QString()
            << u"[\n    12,\n    12.0,\n    -0.0,\n    100.0,\n  "
               "  0.5,\n    -7,\n    18446744073709551615\n]"_s;
        QTest::newRow("string escapes and Hangul")
            << u"[\"a\\\"b\\\\c\\u0001\\u0000 한글/\"]"_s << u"/0"_s
            << u"\"a\\\"b\\\\c\\u0001\\u0000 한글/\""_s;
        QTest::newRow("key of a member")
            << uR"({"k\n": 1})"_s << QString() << u"{\n    \"k\\n\": 1\n}"_s;
        // A path that reaches nothing writes empty text.
        QTest::newRow("nothing") << uR"({})"_s << u"/none"_s << QString();
    }

    // The mutable class is only compared when the whole document is written. Any non-empty output
    // must parse again and write back to the same text, so the layout is stable.
    void toTextLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        QFETCH(QString, written);
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(text));
        QCOMPARE(object.GetObjectAt(path).ToText(), written);

        if (path.isEmpty()) {
            rg_YYJSONDuiXiangLei mutableObject;
            QVERIFY(mutableObject.Parse(text));
            QCOMPARE(mutableObject.ToText(), written);
        }
        if (!written.isEmpty()) {
            // What ToText writes reads back to the same values.
            rg_YYJSONZhiDouDuiXiangLei again;
            QVERIFY(again.Parse(written));
            QCOMPARE(again.ToText(), written);
        }
    }

    // Writing needs no stack of its own: a deep document is written whole.
    void deepNestingIsWritten()
    {
        // 1000 levels are written in full; the innermost empty array sits at depth 999, so it is
        // indented 4*999 spaces, and its parent's closing bracket is indented 4*998.
        rg_YYJSONZhiDouDuiXiangLei object;
        QVERIFY(object.Parse(Nested(1000)));
        const QString text = object.ToText();
        QCOMPARE(text.count(u'['), 1000);
        QVERIFY(text.contains(
            u'\n' + QString(4 * 999, u' ') + u"[]\n"_s + QString(4 * 998, u' ') + u"]\n"_s));
        // The outermost array closes after a level-1 "    ]" line.
        QVERIFY(text.endsWith(u"    ]\n]"_s));

        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // 200000 levels go through Save and Load. Each array along /0/0/0/0 holds the next one, so
        // its count is 1.
        QVERIFY(object.Parse(Nested(200000)));
        object.Save(out);
        QDataStream in(bytes);
        rg_YYJSONZhiDouDuiXiangLei loaded;
        QCOMPARE(loaded.Load(in), kw::StreamOk);
        QCOMPARE(loaded.GetArrayAt(u"/0/0/0/0").Count(), 1);
    }

    // After answer parses "{}", wrappers taken earlier and a copy still read the old document,
    // while answer itself sees only the new one.
    void wrappersKeepTheirDocument()
    {
        rg_YYJSONZhiDouDuiXiangLei answer;
        QVERIFY(answer.Parse(uR"({"x": {"y": "deep"}, "a": ["t"]})"_s));
        const auto inner = answer.GetObject(u"x");
        const auto array = answer.GetArray(u"a");
        rg_YYJSONZhiDouDuiXiangLei copy = answer;
        QVERIFY(answer.Parse(u"{}"_s));
        QCOMPARE(inner.GetText(u"y"), u"deep"_s);
        QCOMPARE(array.TextAt(0), u"t"_s);
        QCOMPARE(copy.GetTextAt(u"/x/y"), u"deep"_s);
        QCOMPARE(answer.GetTextAt(u"/x/y"), QString());
    }

    // The trend chart takes the arrays out of the graph answer this way.
    void mutableDocumentTakesArraysOut()
    {
        // Here "items" is an object, yet GetArray still selects it, and Root gives a value from
        // which the arrays are read. GetObject and GetArray both select a member whatever its
        // kind, as the ToText results show.
        rg_YYJSONDuiXiangLei answer;
        QVERIFY(answer.Parse(uR"({"items": {"keys": ["2022.08.01"], "values": [12]}})"_s));
        auto items = answer.GetArray(u"items");
        const auto values = items.Root();
        QCOMPARE(values.GetArray(u"keys").ToText(), u"[\n    \"2022.08.01\"\n]"_s);
        QCOMPARE(values.GetObject(u"values").ToText(), u"[\n    12\n]"_s);
        // A missing member writes empty text.
        QCOMPARE(values.GetArray(u"none").ToText(), QString());
        QCOMPARE(
            answer.GetObject(u"items").GetObject(u"keys").ToText(), u"[\n    \"2022.08.01\"\n]"_s);
    }

    // Rows in which "items" is missing, whether the text is an object without it, malformed or
    // empty.
    void rootMakesAnEmptyArray_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("answer without items") << uR"({"other": 1})"_s;
        QTest::newRow("malformed answer") << u"<html>"_s;
        QTest::newRow("empty answer") << QString();
    }

    // Root on a wrapper that points at nothing makes a new root holding an empty array in the
    // wrapper's document, and that wrapper then points at it. answer keeps writing its old text.
    void rootMakesAnEmptyArray()
    {
        QFETCH(QString, text);
        rg_YYJSONDuiXiangLei answer;
        const bool parsed = answer.Parse(text);
        // The text is captured before Root, so the comparison shows Root leaves the existing
        // object unchanged.
        const QString before = answer.ToText();
        auto items = answer.GetArray(u"items");
        QVERIFY(items.IsNothing());
        const auto root = items.Root();
        QVERIFY(!root.IsNothing());
        QCOMPARE(root.ToText(), u"[]"_s);
        QCOMPARE(items.ToText(), u"[]"_s); // the wrapper points at the new root now
        QCOMPARE(root.GetArray(u"keys").ToText(), QString());
        // A wrapper taken before keeps reading the old root.
        QCOMPARE(answer.ToText(), before);
        QCOMPARE(answer.IsNothing(), !parsed);
        // Root of a wrapper that has no document makes nothing.
        QVERIFY(rg_YYJSONShuZuLei().Root().IsNothing());
    }

    // code is the expected Load result: a stream loads only into the class that saved it, and any
    // other class reports StreamWrongClass.
    void streamForm_data()
    {
        QTest::addColumn<bool>("writeMutable");
        QTest::addColumn<bool>("readMutable");
        QTest::addColumn<int>("code");
        QTest::newRow("read-only to read-only") << false << false << kw::StreamOk;
        QTest::newRow("mutable to mutable") << true << true << kw::StreamOk;
        QTest::newRow("read-only to mutable") << false << true << kw::StreamWrongClass;
        QTest::newRow("mutable to read-only") << true << false << kw::StreamWrongClass;
    }

    // Save of the wrapper at "x" writes only that subtree, after a class key string that differs
    // between the two classes. Loading it gives a document whose root is that object. A wrong
    // class also sets the stream status to ReadCorruptData.
    void streamForm()
    {
        QFETCH(bool, writeMutable);
        QFETCH(bool, readMutable);
        QFETCH(int, code);
        const QString text = uR"({"x": {"y": "깊은", "n": 2.5}})"_s;
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            rg_YYJSONZhiDouDuiXiangLei readOnly;
            rg_YYJSONDuiXiangLei writable;
            readOnly.Parse(text);
            writable.Parse(text);
            if (writeMutable)
                writable.GetObject(u"x").Save(out);
            else
                readOnly.GetObject(u"x").Save(out);
        }
        QDataStream in(bytes);
        QString key;
        // A second stream over the same bytes reads the key without consuming anything from in.
        QDataStream keyIn(bytes);
        keyIn >> key;
        QCOMPARE(key, writeMutable ? u"KAV_YYJSON_JsonMutObject"_s : u"KAV_YYJSON_JsonObject"_s);
        rg_YYJSONZhiDouDuiXiangLei readOnly;
        rg_YYJSONDuiXiangLei writable;
        QCOMPARE(readMutable ? writable.Load(in) : readOnly.Load(in), code);
        QCOMPARE(
            in.status(), code == kw::StreamOk ? QDataStream::Ok : QDataStream::ReadCorruptData);
        if (code == kw::StreamOk) {
            const QString expected = u"{\n    \"y\": \"깊은\",\n    \"n\": 2.5\n}"_s;
            QCOMPARE(readMutable ? writable.ToText() : readOnly.ToText(), expected);
        }
    }

    void streamFormFailures_data()
    {
        // withText false writes only the key, so Load runs out of data where the text should be.
        QTest::addColumn<QString>("key"); // empty: the reading class's own key
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<int>("code");
        QTest::newRow("malformed text")
            << QString() << "{\"a\":"_ba << true << kw::StreamParseFailed;
        QTest::newRow("empty text") << QString() << QByteArray() << true << kw::StreamParseFailed;
        QTest::newRow("text missing")
            << QString() << QByteArray() << false << kw::StreamParseFailed;
        QTest::newRow("other key") << u"KAV_Other"_s << "{}"_ba << true << kw::StreamWrongClass;
    }

    void streamFormFailures()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, text);
        QFETCH(bool, withText);
        QFETCH(int, code);
        // Builds a stream holding a QString key, then, when withText is set, the text as a
        // QByteArray.
        auto streamFor = [&](QStringView ownKey) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << (key.isEmpty() ? ownKey.toString() : key);
            if (withText)
                out << text;
            return bytes;
        };
        const QByteArray readOnlyBytes = streamFor(rg_YYJSONZhiDouDuiXiangLei::ClassKey);
        QDataStream readOnlyIn(readOnlyBytes);
        rg_YYJSONZhiDouDuiXiangLei readOnly;
        QCOMPARE(readOnly.Load(readOnlyIn), code);
        // Each failure row leaves the stream in a non-Ok status.
        QVERIFY(readOnlyIn.status() != QDataStream::Ok);

        const QByteArray writableBytes = streamFor(rg_YYJSONDuiXiangLei::ClassKey);
        QDataStream writableIn(writableBytes);
        rg_YYJSONDuiXiangLei writable;
        QCOMPARE(writable.Load(writableIn), code);
        QVERIFY(writableIn.status() != QDataStream::Ok);
        if (code == kw::StreamParseFailed) {
            // As after a failed Parse: nothing to read, but an empty document to make a root in.
            QVERIFY(readOnly.IsNothing());
            QVERIFY(writable.IsNothing());
            auto items = writable.GetArray(u"items");
            QCOMPARE(items.Root().ToText(), u"[]"_s);
        }
    }

    // An empty stream yields no class key, so Load reports a wrong class rather than a parse
    // failure.
    void emptyStreamHasNoClassKey()
    {
        QDataStream in(QByteArray {});
        rg_YYJSONZhiDouDuiXiangLei object;
        QCOMPARE(object.Load(in), kw::StreamWrongClass);
    }
};

// The suite runs without an application object; the moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_APPLESS_MAIN(tst_PointerJson)
#include "tst_pointerjson.moc"
