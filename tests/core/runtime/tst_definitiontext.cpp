/*
 * Tests the helpers that read definition text: splitting into fields, reading integers with
 * saturation, grouping fields into fixed-size records, and parsing a comma-separated font
 * description. It also tests the CKavEvent binding that delivers handler calls. Each data-driven
 * slot pairs with a _data table whose rows QTest feeds in turn. The event tests also rebind from
 * inside a running handler and from another thread while raising.
 */
#include "core/runtime/DefinitionText.h"
#include "core/runtime/EventBinding.h"
#include "core/runtime/FontDescription.h"

#include <QTest>

#include <atomic>
#include <thread>

using kw::SplitOption;
using namespace Qt::StringLiterals;

class tst_DefinitionText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separators");
        QTest::addColumn<int>("options");
        QTest::addColumn<QStringList>("fields");

        const QString lf = QStringLiteral("\n");
        // An empty text yields no fields, yet a lone separator yields two empty ones: splitting
        // keeps every field before, between and after separators.
        QTest::newRow("empty text gives no fields") << QString() << lf << 0 << QStringList();
        QTest::newRow("single field") << QStringLiteral("abc") << lf << 0 << QStringList{u"abc"_s};
        QTest::newRow("adjacent separators enclose an empty field")
            << QStringLiteral("a\n\nb") << lf << 0 << QStringList{u"a"_s, QString(), u"b"_s};
        QTest::newRow("final separator adds an empty field")
            << QStringLiteral("a\nb\n") << lf << 0 << QStringList{u"a"_s, u"b"_s, QString()};
        QTest::newRow("only a separator gives two empty fields")
            << QStringLiteral("\n") << lf << 0 << QStringList{QString(), QString()};
        QTest::newRow("carriage return stays in its field")
            << QStringLiteral("a\r\nb") << lf << 0 << QStringList{u"a\r"_s, u"b"_s};
        // separators is a set of characters, not a sequence, so "\r\n" cuts twice and leaves an
        // empty field between the two cuts.
        QTest::newRow("any character of the set cuts")
            << QStringLiteral("a\r\nb") << QStringLiteral("\r\n") << 0
            << QStringList{u"a"_s, QString(), u"b"_s};
        // Trim strips control codes such as \x01 and \x1f from both ends, as well as spaces and
        // tabs.
        QTest::newRow("trim removes control characters and blanks")
            << QStringLiteral(" a \t\n\x01 b\x1f") << lf << int(SplitOption::Trim)
            << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("trim keeps fields that become empty")
            << QStringLiteral("a\n   \nb") << lf << int(SplitOption::Trim)
            << QStringList{u"a"_s, QString(), u"b"_s};
        QTest::newRow("trim and drop removes blank lines")
            << QStringLiteral("  k1 \r\n\r\n   \r\nk2\r\n") << QStringLiteral("\r\n")
            << int(SplitOption::TrimAndDrop) << QStringList{u"k1"_s, u"k2"_s};
        // DropEmpty only drops fields that are empty as split, so " " survives unless Trim runs
        // first, as it does with TrimAndDrop.
        QTest::newRow("drop without trim keeps blanks")
            << QStringLiteral("a\n\n \n") << lf << int(SplitOption::DropEmpty)
            << QStringList{u"a"_s, u" "_s};
    }

    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QString, separators);
        QFETCH(int, options);
        QFETCH(QStringList, fields);
        QCOMPARE(kw::SplitText(text, separators, SplitOption(options)), fields);
    }

    void readDefinitionInt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QStringLiteral("50") << 50;
        QTest::newRow("negative") << QStringLiteral("-1") << -1;
        QTest::newRow("plus sign") << QStringLiteral("+7") << 7;
        // Reading skips leading blanks, takes an optional sign and then digits up to the first
        // non-digit; no digits at all gives 0.
        QTest::newRow("stops at a non-digit") << QStringLiteral("12px") << 12;
        QTest::newRow("no digits") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("sign alone") << QStringLiteral("-") << 0;
        QTest::newRow("leading blanks") << QStringLiteral("  3") << 3;
        // Values beyond the int range clamp to INT_MAX or INT_MIN instead of wrapping.
        QTest::newRow("saturates high") << QStringLiteral("99999999999") << 2147483647;
        QTest::newRow("saturates low") << QStringLiteral("-99999999999") << int(-2147483647 - 1);
    }

    void readDefinitionInt()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        QCOMPARE(kw::ReadDefinitionInt(field), value);
    }

    void definitionRecords()
    {
        // The trailing line feed adds an empty sixth field, which is not a record.
        const auto records = kw::DefinitionRecords(u"0\n-1\n0\n20\n\n0\n0\n0\n222\n", 5);
        // Ten lines plus the trailing empty field make eleven fields. Records of five take the
        // first ten fields, and the lone eleventh is dropped.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0], (QStringList{u"0"_s, u"-1"_s, u"0"_s, u"20"_s, QString()}));
        QCOMPARE(records[1], (QStringList{u"0"_s, u"0"_s, u"0"_s, u"222"_s, QString()}));
        // Seven fields give one record of five; the two left over are too few for a second record.
        QCOMPARE(kw::DefinitionRecords(u"1\n2\n3\n4\n5\n6\n7", 5).size(), 1);
        QVERIFY(kw::DefinitionRecords(u"1\n2", 5).isEmpty());
        QVERIFY(kw::DefinitionRecords(QString(), 5).isEmpty());
        // JoinDefinitionFields undoes SplitText, including the empty field that the trailing
        // separator produced.
        QCOMPARE(kw::JoinDefinitionFields(kw::SplitText(u"a\n\nb\n", u"\n")), u"a\n\nb\n"_s);
    }

    void fontDescription()
    {
        // The fields are face, point size, weight flag, italic, underline, strike-out and angle in
        // tenths of a degree; each parsed member is optional.
        const auto d = kw::FontDescription::Parse(u"微软雅黑 Light, 16, 0, 0, 0, 0, 0");
        QCOMPARE(d.face.value(), u"微软雅黑 Light"_s);
        QCOMPARE(d.pointSize.value(), 16);
        QCOMPARE(d.weight.value(), 400);
        QCOMPARE(d.italic.value(), false);
        QCOMPARE(d.angleTenths.value(), 0);
        // Cell height is pointSize x dpi / 72, rounded: at 120 dpi, 16 x 120 / 72 = 26.67 gives
        // 27.
        QCOMPARE(d.CellHeightPixels(96), 21); // 96 x 16 / 72 + 0.5
        QCOMPARE(d.CellHeightPixels(120), 27);

        // A weight flag of 1 gives 700, where 0 gives 400.
        const auto bold = kw::FontDescription::Parse(u", 9, 1, 1, 1, 1, -450");
        QVERIFY(!bold.face); // empty face keeps the default
        QCOMPARE(bold.weight.value(), 700);
        QVERIFY(bold.italic.value() && bold.underline.value() && bold.strikeOut.value());
        // Angles wrap into 0 to 3599 tenths: -450 + 3600 = 3150, and 7250 - 7200 = 50.
        QCOMPARE(bold.angleTenths.value(), 3150);
        QCOMPARE(kw::FontDescription::Parse(u"a,0,0,0,0,0,7250").angleTenths.value(), 50);

        const auto faceOnly = kw::FontDescription::Parse(u"Noto Sans");
        QVERIFY(!faceOnly.pointSize && !faceOnly.weight);
        // Without a point size the cell height is 0.
        QCOMPARE(faceOnly.CellHeightPixels(96), 0);
        // A negative point size counts by its magnitude, giving the same 21 pixels as 16.
        QCOMPARE(kw::FontDescription::Parse(u"x, -16").CellHeightPixels(96), 21);
        // A face of 33 characters is cut to 31.
        QCOMPARE(kw::FontDescription::Parse(QString(33, u'f')).face->size(), 31);
        // A weight flag that is not a number gives 400, as 0 does.
        QCOMPARE(kw::FontDescription::Parse(u"a, 1, yes").weight.value(), 400);
    }

    void eventBinding()
    {
        CKavEvent<int(int)> event;
        CKavObject target;
        CKavObject sender;
        // Raise on an unbound event returns a value-initialised result, here 0.
        QCOMPARE(event.Raise(&sender, 5), 0); // unbound: nothing happens

        // The handler receives the bound target, the sender passed to Raise, the bound number, and
        // then Raise's own arguments.
        event.Bind(
            [&](CKavObject *t, CKavObject *s, std::int64_t number, int value) {
                return t == &target && s == &sender && number == 42 ? value * 2 : -1;
            },
            &target, 42);
        QCOMPARE(event.Raise(&sender, 5), 10);

        // A handler may rebind its own event: the lock is not held during the call.
        event.Bind([&](CKavObject *, CKavObject *, std::int64_t, int) {
            // This inner Bind replaces the running handler. The running call still returns 1, and
            // the next Raise reaches the new handler.
            event.Bind([](CKavObject *, CKavObject *, std::int64_t, int) { return 2; });
            return 1;
        });
        QCOMPARE(event.Raise(&sender, 0), 1);
        QCOMPARE(event.Raise(&sender, 0), 2);
        event.Unbind();
        QVERIFY(!event.IsBound());
    }

    void eventBindingAcrossThreads()
    {
        CKavEvent<void(int)> event;
        std::atomic<long> sum{0};
        // Every handler bound in this test adds v, so whichever one a Raise reaches, the sum grows
        // by one per call.
        event.Bind([&](CKavObject *, CKavObject *, std::int64_t, int v) { sum += v; });
        std::atomic<bool> stop{false};
        std::thread rebinder([&] {
            while (!stop)
                event.Bind([&](CKavObject *, CKavObject *, std::int64_t, int v) { sum += v; });
        });
        std::thread raiser([&] {
            for (int i = 0; i < 100000; ++i)
                event.Raise(nullptr, 1);
        });
        raiser.join();
        stop = true;
        rebinder.join();
        // The total shows that each of the 100000 Raise calls reached exactly one handler, with
        // none lost or doubled while the other thread kept rebinding.
        QCOMPARE(sum.load(), 100000L);
    }
};

QTEST_GUILESS_MAIN(tst_DefinitionText)
#include "tst_definitiontext.moc"
