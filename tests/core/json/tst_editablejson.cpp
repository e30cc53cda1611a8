/*
 * Tests the JsonCpp-based classes rg_JSONDuiXiangLei, rg_JSONShuZuLei and rg_JSONJiChuLei,
 * together with ToInt. Parse succeeds only for object or array text, but it replaces the root even
 * when it fails. GetText, Find and SetMember take either a plain name, used whole, or a path
 * beginning with "//" whose segments are separated by dots, with "[n]" as an element index. Rows
 * check what each lookup and edit yields or refuses, and how ToInt converts each kind of value or
 * throws.
 */
#include "core/json/EditableJson.h"

#include <json/reader.h>

#include <QTest>

using namespace rg_KavelShiChuang_JSONCaoZuo;
using namespace Qt::StringLiterals;

namespace {

// The parse result is not checked; the callers below pass only well-formed literals.
Json::Value Read(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

} // namespace

class tst_EditableJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parsed");
        QTest::newRow("object") << uR"({"items": []})"_s << true;
        QTest::newRow("array") << u"[1, 2]"_s << true;
        QTest::newRow("bare number") << u"7"_s << false;
        QTest::newRow("bare string") << uR"("7위")"_s << false;
        QTest::newRow("null") << u"null"_s << false;
        QTest::newRow("empty text") << QString() << false;
        QTest::newRow("malformed") << uR"({"a":)"_s << false;
        // 5000 opening brackets followed by 5000 closing ones are well-formed, but nested deeper
        // than the reader accepts.
        QTest::newRow("nested past the reader's limit")
            << QString(5000, u'[') + QString(5000, u']') << false;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, parsed);
        rg_JSONDuiXiangLei object;
        QCOMPARE(object.Parse(text), parsed);
        rg_JSONShuZuLei array;
        // Both classes follow the same rule: either one accepts an object or an array.
        QCOMPARE(array.Parse(text), parsed);
    }

    void parseReplacesTheRoot()
    {
        rg_JSONShuZuLei array;
        QVERIFY(array.Parse(u"[1]"_s));
        QVERIFY(!array.Parse(u"7"_s));
        // The failed parse of "7" still left the number 7 as the root, so after a failure the
        // earlier content cannot be relied on.
        QCOMPARE(array.Root(), Json::Value(7));
    }

    void getText_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Any lookup that cannot be followed (wrong root type, missing member, index past the end,
        // empty, unclosed or negative brackets) yields an empty QString, as does a null value.
        // Strings come back without quotes, and scalars as their text.
        QTest::newRow("rank on an empty array") << u"[]"_s << u"//[0].rank"_s << QString();
        QTest::newRow("rank is the number 7")
            << uR"([{"rank": 7, "rankStr": "7위"}])"_s << u"//[0].rank"_s << u"7"_s;
        QTest::newRow("rank is the text 7위")
            << uR"([{"rank": "7위"}])"_s << u"//[0].rank"_s << u"7위"_s;
        QTest::newRow("rank text beside it")
            << uR"([{"rank": 7, "rankStr": "7위"}])"_s << u"//[0].rankStr"_s << u"7위"_s;
        QTest::newRow("on a number root") << u"7"_s << u"//[0].rank"_s << QString();
        QTest::newRow("on a string root") << uR"("7위")"_s << u"//[0].rank"_s << QString();
        QTest::newRow("on an object root") << uR"({"rank": 1})"_s << u"//[0].rank"_s << QString();
        QTest::newRow("element past the end")
            << uR"([{"rank": 7}])"_s << u"//[1].rank"_s << QString();
        QTest::newRow("empty brackets") << uR"([{"rank": 7}])"_s << u"//[].rank"_s << QString();
        QTest::newRow("missing bracket") << uR"([{"rank": 7}])"_s << u"//[0.rank"_s << QString();
        QTest::newRow("negative index") << uR"([{"rank": 7}])"_s << u"//[-1].rank"_s << QString();
        QTest::newRow("member missing") << uR"([{"rank": 7}])"_s << u"//[0].rankStr"_s << QString();
        QTest::newRow("member of a string") << uR"({"a": "s"})"_s << u"//a.b"_s << QString();
        QTest::newRow("null") << uR"({"a": null})"_s << u"//a"_s << QString();
        QTest::newRow("Boolean") << uR"({"a": true})"_s << u"//a"_s << u"true"_s;
        QTest::newRow("real") << uR"({"a": 2.5})"_s << u"//a"_s << u"2.5"_s;
        QTest::newRow("negative integer") << uR"({"a": -3})"_s << u"//a"_s << u"-3"_s;
        // 2^64 - 1 must come back in full, so unsigned values are not narrowed.
        QTest::newRow("large unsigned")
            << uR"({"a": 18446744073709551615})"_s << u"//a"_s << u"18446744073709551615"_s;
        QTest::newRow("nested members")
            << uR"({"a": {"b": {"c": "deep"}}})"_s << u"//a.b.c"_s << u"deep"_s;
        // Inside a path an index is a segment of its own, after the member's dot.
        QTest::newRow("index inside a member")
            << uR"({"a": [0, "second"]})"_s << u"//a.[1]"_s << u"second"_s;
        QTest::newRow("Hangul member") << uR"({"이름": "값"})"_s << u"//이름"_s << u"값"_s;
        QTest::newRow("plain name on an object") << uR"({"rank": 3})"_s << u"rank"_s << u"3"_s;
        // Without "//" the name is not split, so "Item0.1" finds the member with the dot and not
        // member "1" of "Item0".
        QTest::newRow("plain name with a dot")
            << uR"({"Item0.1": "x", "Item0": {"1": "y"}})"_s << u"Item0.1"_s << u"x"_s;
        // On an array root a plain name is read as an element index.
        QTest::newRow("plain name on an array") << uR"(["a", "b"])"_s << u"1"_s << u"b"_s;
        QTest::newRow("plain name past the end") << uR"(["a", "b"])"_s << u"2"_s << QString();
        QTest::newRow("negative plain name") << uR"(["a", "b"])"_s << u"-1"_s << QString();
        QTest::newRow("plain name on a number") << u"7"_s << u"a"_s << QString();
    }

    void getText()
    {
        QFETCH(QString, root);
        QFETCH(QString, name);
        QFETCH(QString, text);
        rg_JSONShuZuLei json;
        // The result is ignored because some rows use scalar roots, which still become the root.
        json.Parse(root);
        QCOMPARE(json.GetText(name), text);
    }

    // Containers come back as JSON text that parses again to an equal value; "//" alone names the
    // whole root.
    void getTextOfContainersIsJson()
    {
        rg_JSONDuiXiangLei answer;
        QVERIFY(answer.Parse(uR"({"items": [{"rank": 3, "rankStr": "3위"}]})"_s));
        // The mall rank lookup takes "items" out as text and parses it again.
        rg_JSONShuZuLei items;
        QVERIFY(items.Parse(answer.GetText(u"items")));
        QCOMPARE(items.GetText(u"//[0].rank"), u"3"_s);
        QCOMPARE(items.GetText(u"//[0].rankStr"), u"3위"_s);
        // The Hangul text appears as the characters themselves, not as escapes.
        QVERIFY(answer.GetText(u"items").contains(u"3위"));
        rg_JSONDuiXiangLei whole;
        QVERIFY(whole.Parse(answer.GetText(u"//")));
        QCOMPARE(whole.Root(), answer.Root());
    }

    void setMember_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("result");
        // SetMember creates missing objects and elements along a path and pads arrays with null.
        // It refuses empty or negative indices, stepping into a string, indexing an object, or a
        // scalar root, and leaves the root unchanged when it refuses.
        QTest::newRow("plain name on an object")
            << uR"({"a": 1})"_s << u"b"_s << true << uR"({"a": 1, "b": 9})"_s;
        QTest::newRow("replaces a member")
            << uR"({"a": 1})"_s << u"a"_s << true << uR"({"a": 9})"_s;
        QTest::newRow("plain name on an array sets the element")
            << u"[0, 0, 0]"_s << u"1"_s << true << u"[0, 9, 0]"_s;
        QTest::newRow("plain name past the end grows the array")
            << u"[0]"_s << u"2"_s << true << u"[0, null, 9]"_s;
        QTest::newRow("path creates objects")
            << u"{}"_s << u"//a.b.c"_s << true << uR"({"a": {"b": {"c": 9}}})"_s;
        QTest::newRow("path creates an element")
            << u"{}"_s << u"//a.[1].b"_s << true << uR"({"a": [null, {"b": 9}]})"_s;
        QTest::newRow("empty brackets") << u"{}"_s << u"//a.[]"_s << false << u"{}"_s;
        QTest::newRow("negative index") << u"[]"_s << u"//[-1]"_s << false << u"[]"_s;
        QTest::newRow("member of a string")
            << uR"({"s": "t"})"_s << u"//s.x"_s << false << uR"({"s": "t"})"_s;
        QTest::newRow("element of an object")
            << uR"({"o": {}})"_s << u"//o.[0]"_s << false << uR"({"o": {}})"_s;
        QTest::newRow("member of a number root") << u"7"_s << u"a"_s << false << u"7"_s;
    }

    void setMember()
    {
        QFETCH(QString, root);
        QFETCH(QString, name);
        QFETCH(bool, set);
        QFETCH(QString, result);
        rg_JSONDuiXiangLei json;
        json.Parse(root);
        QCOMPARE(json.SetMember(name, Json::Value(9)), set);
        rg_JSONJiChuLei expected;
        expected.Parse(result);
        // Both sides go through ToText, so formatting differences between the literals do not
        // matter.
        QCOMPARE(json.ToText(), expected.ToText()); // an array's skipped elements are null
    }

    // The cell colour maps: "Item<row>.<column>" holds [text colour, background colour].
    void colourMapRoundTrip()
    {
        rg_JSONDuiXiangLei colours;
        rg_JSONShuZuLei pair;
        // Element 0 is the text colour and element 1 the background.
        QVERIFY(pair.Append(0x0000FF));
        QVERIFY(pair.Append(0xFF8800));
        QVERIFY(colours.SetMember(u"Item3.4", pair));
        QVERIFY(colours.SetMember(u"Item3.5", u"텍스트"_s));
        QCOMPARE(colours.GetText(u"Item3.5"), u"텍스트"_s);
        // Find returns a pointer to the stored value, or null when the name is absent.
        const Json::Value *cell = colours.Find(u"Item3.4");
        QVERIFY(cell && cell->isArray());
        QCOMPARE(ToInt((*cell)[0]), 0x0000FF);
        QCOMPARE(ToInt((*cell)[1]), 0xFF8800);
        // Reading past the end yields null, and ToInt of null is 0.
        QCOMPARE(ToInt((*cell)[2]), 0); // past the end reads null
        // The plain name was stored whole, so no member "Item3" exists.
        QVERIFY(!colours.Find(u"Item3"));

        rg_JSONDuiXiangLei copy = colours;
        // The path form splits "Item3.4" into "Item3" and then "4", so this creates a new object
        // "Item3" holding member "4" = [1] beside the untouched "Item3.4".
        QVERIFY(copy.SetMember(u"//Item3.4.[0]", 1));
        QCOMPARE(ToInt((*colours.Find(u"Item3.4"))[0]), 0x0000FF); // the copy is deep
        // The path went to "Item3", then "4"; the plain name "Item3.4" is another member.
        QCOMPARE(copy.GetText(u"//Item3.4.[0]"), u"1"_s);
        QCOMPARE(copy.Find(u"Item3")->size(), 1u);
        QCOMPARE(copy.Find(u"Item3.4")->size(), 2u);
    }

    void append()
    {
        rg_JSONShuZuLei array;
        QVERIFY(array.Append(5));
        QVERIFY(array.Append(-6));
        QCOMPARE(array.Root(), Read("[5, -6]"));
        QVERIFY(array.Parse(u"{}"_s));
        // Append on an object root fails and leaves the root as it was.
        QVERIFY(!array.Append(1));
        QCOMPARE(array.Root(), Read("{}"));
    }

    void toInt_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("error");
        // A string yields its leading number, with leading space and a sign allowed and trailing
        // text ignored, or 0 if it has none. Reals truncate toward zero, booleans give 1 or 0, and
        // null and containers give 0. Values outside the int range throw Json::LogicError with the
        // message shown.
        QTest::newRow("text 42") << "\"42\""_ba << 42 << QString();
        QTest::newRow("text with a leading number") << "\" -17px\""_ba << -17 << QString();
        QTest::newRow("text without a number") << "\"abc\""_ba << 0 << QString();
        QTest::newRow("real 3.9 truncates") << "3.9"_ba << 3 << QString();
        QTest::newRow("real -3.9 truncates toward zero") << "-3.9"_ba << -3 << QString();
        QTest::newRow("true") << "true"_ba << 1 << QString();
        QTest::newRow("false") << "false"_ba << 0 << QString();
        QTest::newRow("null") << "null"_ba << 0 << QString();
        QTest::newRow("array") << "[1]"_ba << 0 << QString();
        QTest::newRow("object") << "{\"a\": 1}"_ba << 0 << QString();
        QTest::newRow("largest int") << "2147483647"_ba << 2147483647 << QString();
        QTest::newRow("smallest int") << "-2147483648"_ba << int(-2147483647 - 1) << QString();
        QTest::newRow("real at the top of the range")
            << "2147483647.0"_ba << 2147483647 << QString();
        QTest::newRow("integer below the range")
            << "-2147483649"_ba << 0 << u"LargestInt out of Int range"_s;
        QTest::newRow("unsigned above the range")
            << "4294967295"_ba << 0 << u"LargestUInt out of Int range"_s;
        // 2147483647.5 is above the int range even though truncating it would fit.
        QTest::newRow("real above the range")
            << "2147483647.5"_ba << 0 << u"double out of Int range"_s;
        QTest::newRow("real below the range") << "-1e10"_ba << 0 << u"double out of Int range"_s;
    }

    void toInt()
    {
        QFETCH(QByteArray, literal);
        QFETCH(int, value);
        QFETCH(QString, error);
        const Json::Value json = Read(("[" + literal + "]").constData())[0];
        try {
            // In rows with an error, ToInt must throw here; if it returns instead, QVERIFY2 fails
            // because the expected error is not empty.
            QCOMPARE(ToInt(json), value);
            QVERIFY2(error.isEmpty(), "no error was raised");
        } catch (const Json::LogicError &raised) {
            QCOMPARE(QString::fromUtf8(raised.what()), error);
        }
    }
};

// QTEST_APPLESS_MAIN creates no application object; none of these tests needs one.
QTEST_APPLESS_MAIN(tst_EditableJson)
#include "tst_editablejson.moc"
