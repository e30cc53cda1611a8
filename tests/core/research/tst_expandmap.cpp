/*
 * Checks how expansion rows are ranked and how keywords are keyed for identity. Row turns a
 * Figures entry into an ExpandRow, writing its texts at the columns BatchSummaryLabels names 搜索量
 * and 竞争率 and optionally adding a failed step. ranking numbers the rows in the order found and
 * ranks them with RankExpandRows at a volume of 500. It then checks the order, the 1-based ranks
 * and the rows ExpandJson writes. keywordIdentity compares ExpandKeywordKey with the expected
 * normalised text.
 */
#include "core/research/ExpandMap.h"
#include "core/research/KeywordExpansion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A row as the ranking sees it: the itemscout and PANDA texts of 搜索量 and 竞争率.
struct Figures
{
    // A plain UTF-16 pointer lets the data rows write u"..." literals; Row converts it with
    // QString::fromUtf16.
    const char16_t *keyword;
    QString itemscoutVolume, itemscoutCompetition, pandaVolume, pandaCompetition;
    // failedStep adds one error entry with status 500, and document false clears hasDocument; the
    // last data row shows that either one sends a row to the end.
    bool failedStep = false;
    bool document = true;
};

kw::ExpandRow Row(const Figures &f, int number)
{
    const QStringList labels = kw::BatchSummaryLabels();
    kw::ExpandRow row;
    row.summary.keyword = {number, QString::fromUtf16(f.keyword), 0};
    // Each list holds one empty text per label, so the indexes found below fall inside it and
    // every other column stays empty.
    row.summary.itemscout = QStringList(labels.size());
    row.summary.panda = QStringList(labels.size());
    row.summary.itemscout[labels.indexOf(u"搜索量"_s)] = f.itemscoutVolume;
    row.summary.itemscout[labels.indexOf(u"竞争率"_s)] = f.itemscoutCompetition;
    row.summary.panda[labels.indexOf(u"搜索量"_s)] = f.pandaVolume;
    row.summary.panda[labels.indexOf(u"竞争率"_s)] = f.pandaCompetition;
    row.summary.hasDocument = f.document;
    if (f.failedStep)
        row.summary.errors.append({u"pandarank"_s, u"keywordTable"_s, u"相关词"_s, u"status"_s, 500,
            u"服务器错误 500"_s});
    return row;
}

} // namespace

Q_DECLARE_METATYPE(QList<Figures>)

// The ranking of a discovery's map, at its edges; the identity of keywords.
class tst_ExpandMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ranking_data()
    {
        QTest::addColumn<QList<Figures>>("rows"); // in the order found
        QTest::addColumn<QStringList>("ranked");
        using F = QList<Figures>;
        // With 500 as the threshold, 499 falls below it and ranks after 500, even though its
        // competition of 0.1 is lower than 7.
        QTest::newRow("volume at the minimum ranks first, one below does not")
            << F {{u"499", u"499"_s, u"0.1"_s, {}, {}}, {u"500", u"500"_s, u"7"_s, {}, {}}}
            << QStringList {u"500"_s, u"499"_s};
        QTest::newRow("competition ascending within a group") << F {
            {u"c3", u"1000"_s, u"3"_s, {}, {}}, {u"c1", u"900"_s, u"1"_s, {}, {}},
            {u"c2", u"800"_s, u"2.5"_s, {}, {}}} << QStringList {u"c1"_s, u"c2"_s, u"c3"_s};
        // 1 and 1.0 read as equal competition, so a keeps its place before b, while c with 0.5
        // leads.
        QTest::newRow("equal competition keeps the order found") << F {
            {u"a", u"1000"_s, u"1"_s, {}, {}}, {u"b", u"600"_s, u"1.0"_s, {}, {}},
            {u"c", u"700"_s, u"0.5"_s, {}, {}}} << QStringList {u"c"_s, u"a"_s, u"b"_s};
        // low has an itemscout volume of 100, so PANDA's 9000 is not used and low falls below 500,
        // behind high.
        QTest::newRow("itemscout's volume wins over PANDA's") << F {
            {u"low", u"100"_s, u"1"_s, u"9000"_s, {}},
            {u"high", u"600"_s, u"5"_s, u"10"_s, {}}} << QStringList {u"high"_s, u"low"_s};
        QTest::newRow("PANDA's volume where itemscout has none")
            << F {{u"small", u"100"_s, u"1"_s, {}, {}}, {u"panda", {}, u"5"_s, u"600"_s, {}}}
            << QStringList {u"panda"_s, u"small"_s};
        QTest::newRow("PANDA's competition where itemscout has none") << F {
            {u"one", u"1000"_s, u"1"_s, {}, u"0.1"_s},
            {u"panda", u"1000"_s, {}, {}, u"0.5"_s}} << QStringList {u"panda"_s, u"one"_s};
        // high and none-high reach the first group with 5000, and none-high follows high because
        // -- counts as no competition; low and bare form the second group in the same way.
        QTest::newRow("no competition after those with one, in each group")
            << F {{u"none-high", u"5000"_s, u"--"_s, {}, {}}, {u"bare", {}, {}, {}, {}},
                   {u"low", u"10"_s, u"99"_s, {}, {}}, {u"high", u"5000"_s, u"50"_s, {}, {}}}
            << QStringList {u"high"_s, u"none-high"_s, u"low"_s, u"bare"_s};
        // 1,234 reads as 1234, at least 500, so grouped leads although its competition of 2 is
        // above plain's 1.
        QTest::newRow("grouped numbers read whole") << F {{u"grouped", u"1,234"_s, u"2"_s, {}, {}},
            {u"plain", u"499"_s, u"1"_s, {}, {}}} << QStringList {u"grouped"_s, u"plain"_s};
        // step fails by its error and nodoc by its missing document, so both go last, in the order
        // found; zero, with volume 0, still ranks before them, after good.
        QTest::newRow("failures last, in the order found, whatever their figures")
            << F {{u"step", u"9000"_s, u"0.1"_s, {}, {}, true}, {u"zero", u"0"_s, u"0"_s, {}, {}},
                   {u"nodoc", {}, {}, {}, {}, false, false}, {u"good", u"600"_s, u"80"_s, {}, {}}}
            << QStringList {u"good"_s, u"zero"_s, u"step"_s, u"nodoc"_s};
    }

    void ranking()
    {
        QFETCH(QList<Figures>, rows);
        QFETCH(QStringList, ranked);
        QList<kw::ExpandRow> map;
        for (const Figures &f : rows)
            map.append(Row(f, int(map.size()) + 1));
        // Sorts map in place and writes each row's rank.
        kw::RankExpandRows(map, 500);
        QStringList order;
        for (qsizetype i = 0; i < map.size(); ++i) {
            order.append(map[i].summary.keyword.keyword);
            QCOMPARE(map[i].rank, int(i) + 1);
        }
        QCOMPARE(order, ranked);

        // expand.json carries the rows in that order, with their rank and document.
        const QJsonObject json = QJsonDocument::fromJson(kw::ExpandJson(u"s"_s, map)).object();
        QCOMPARE(json.value(u"asked"_s).toInt(), int(rows.size()));
        const QJsonArray jsonRows = json.value(u"rows"_s).toArray();
        for (qsizetype i = 0; i < map.size(); ++i) {
            const QJsonObject row = jsonRows[i].toObject();
            QCOMPARE(row.value(u"keyword"_s).toString(), ranked[i]);
            QCOMPARE(row.value(u"rank"_s).toInt(), int(i) + 1);
            QCOMPARE(row.value(u"failed"_s).toBool(), map[i].Failed());
            QCOMPARE(row.value(u"document"_s).isNull(), !map[i].summary.hasDocument);
        }
    }

    void keywordIdentity_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("key");
        QTest::newRow("blanks at the ends") << u"  원피스 \t"_s << u"원피스"_s;
        QTest::newRow("case") << u"Men's SHOES"_s << u"men's shoes"_s;
        QTest::newRow("inner blanks collapse") << u"여름  원피스"_s << u"여름 원피스"_s;
        QTest::newRow("tab and line feed inside") << u"blue\t\nshirt"_s << u"blue shirt"_s;
        QTest::newRow("blanks apart stay apart") << u"bluesh irt"_s << u"bluesh irt"_s;
        // Trimming leaves nothing here, and the expected key is a null QString.
        QTest::newRow("nothing but blanks") << u" \t "_s << QString();
    }

    void keywordIdentity()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, key);
        QCOMPARE(kw::ExpandKeywordKey(keyword), key);
    }
};

QTEST_GUILESS_MAIN(tst_ExpandMap)
#include "tst_expandmap.moc"
