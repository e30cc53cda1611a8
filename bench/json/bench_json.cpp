#include "core/json/PointerJson.h"

#include <QTest>

using namespace rg_KavelShiChuang_JSONZhiChi;
using namespace Qt::StringLiterals;

namespace {

constexpr int RecordCount = 2000;

// The fields of one keyword as the itemscout client reads them.
struct KeywordRecord
{
    QString keyword;
    double fitPredict = 0;
    int firstCategory = 0;
    int monthlyPc = 0;
    int monthlyMobile = 0;
    int monthlyTotal = 0;
    int productCount = 0;
    int pcBid = 0;
    int mobileBid = 0;
    double pcClickRate = 0;
    double mobileClickRate = 0;
};

QString KeywordObject(int i)
{
    return uR"({"keyword": "원피스 %1", "fitPredict": {"shopping": 0.%1, "other": 1.5},
        "firstCategory": 50000167, "monthly": {"pc": %1, "mobile": 12345, "total": 23456,
        "pc_click_r": 1.25, "mobile_click_r": 0.75}, "prdCnt": 987654,
        "bid": {"pc_bid": 70, "mobile_bid": 90}, "extra": [1, 2, 3, "text"]})"_s.arg(i + 1);
}

// {"data": [record, ...]}, about 0.5 MB.
QString KeywordListAnswer()
{
    QStringList records;
    for (int i = 0; i < RecordCount; ++i)
        records << KeywordObject(i);
    return u"{\"code\": 200, \"data\": ["_s + records.join(u",\n"_s) + u"]}"_s;
}

// {"data": {"data": {"<id>": record, ...}}}
QString CategoryAnswer()
{
    QStringList members;
    for (int i = 0; i < RecordCount; ++i)
        members << u"\"%1\": "_s.arg(1000000 + i * 7) + KeywordObject(i);
    return u"{\"data\": {\"data\": {"_s + members.join(u",\n"_s) + u"}}}"_s;
}

KeywordRecord ReadRecord(const rg_YYJSONZhiDouDuiXiangLei &item)
{
    KeywordRecord record;
    record.keyword = item.GetText(u"keyword");
    record.fitPredict = item.GetRealAt(u"/fitPredict/shopping");
    record.firstCategory = item.GetInt(u"firstCategory");
    record.monthlyPc = item.GetIntAt(u"/monthly/pc");
    record.monthlyMobile = item.GetIntAt(u"/monthly/mobile");
    record.monthlyTotal = item.GetIntAt(u"/monthly/total");
    record.productCount = item.GetInt(u"prdCnt");
    record.pcBid = item.GetIntAt(u"/bid/pc_bid");
    record.mobileBid = item.GetIntAt(u"/bid/mobile_bid");
    record.pcClickRate = item.GetRealAt(u"/monthly/pc_click_r");
    record.mobileClickRate = item.GetRealAt(u"/monthly/mobile_click_r");
    return record;
}

// Reads a category member by paths from the parent object, key put in unchanged.
KeywordRecord ReadRecordByPaths(const rg_YYJSONZhiDouDuiXiangLei &parent, const QString &key)
{
    const QString p = u'/' + key;
    KeywordRecord record;
    record.keyword = parent.GetTextAt(p + u"/keyword"_s);
    record.fitPredict = parent.GetRealAt(p + u"/fitPredict/shopping"_s);
    record.firstCategory = parent.GetIntAt(p + u"/firstCategory"_s);
    record.monthlyPc = parent.GetIntAt(p + u"/monthly/pc"_s);
    record.monthlyMobile = parent.GetIntAt(p + u"/monthly/mobile"_s);
    record.monthlyTotal = parent.GetIntAt(p + u"/monthly/total"_s);
    record.productCount = parent.GetIntAt(p + u"/prdCnt"_s);
    record.pcBid = parent.GetIntAt(p + u"/bid/pc_bid"_s);
    record.mobileBid = parent.GetIntAt(p + u"/bid/mobile_bid"_s);
    record.pcClickRate = parent.GetRealAt(p + u"/monthly/pc_click_r"_s);
    record.mobileClickRate = parent.GetRealAt(p + u"/monthly/mobile_click_r"_s);
    return record;
}

} // namespace

class bench_Json : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseOnly()
    {
        const QString answer = KeywordListAnswer();
        QBENCHMARK
        {
            rg_YYJSONZhiDouDuiXiangLei document;
            QVERIFY(document.Parse(answer));
        }
    }

    // An answer of 2,000 keywords, parsed and read into records as the service client does.
    void keywordListIntoRecords()
    {
        const QString answer = KeywordListAnswer();
        qInfo("answer: %lld bytes of UTF-8", qlonglong(answer.toUtf8().size()));
        QList<KeywordRecord> records;
        QBENCHMARK
        {
            rg_YYJSONZhiDouDuiXiangLei document;
            document.Parse(answer);
            const auto data = document.GetArray(u"data");
            records.clear();
            records.reserve(data.Count());
            for (int i = 0; i < data.Count(); ++i)
                records.append(ReadRecord(data.ObjectAt(i)));
        }
        QCOMPARE(records.size(), RecordCount);
        QCOMPARE(records.last().monthlyPc, RecordCount);
    }

    void categoryMembers_data()
    {
        QTest::addColumn<bool>("byPaths");
        // Paths built from each key on the parent, as the category list reads them: every
        // path looks the key up among 2,000 members (through the key table).
        QTest::newRow("by paths from the parent") << true;
        QTest::newRow("through each member's value") << false;
    }

    void categoryMembers()
    {
        QFETCH(bool, byPaths);
        const QString answer = CategoryAnswer();
        QList<KeywordRecord> records;
        QBENCHMARK
        {
            rg_YYJSONZhiDouDuiXiangLei document;
            document.Parse(answer);
            const auto members = document.GetObjectAt(u"/data/data");
            records.clear();
            for (int i = 0; i < members.MemberCount(); ++i) {
                records.append(byPaths ? ReadRecordByPaths(members, members.MemberKey(i).KeyText())
                                       : ReadRecord(members.MemberValue(i)));
            }
        }
        QCOMPARE(records.size(), RecordCount);
        QCOMPARE(records.last().monthlyPc, RecordCount);
    }

    void prettyText()
    {
        rg_YYJSONZhiDouDuiXiangLei document;
        QVERIFY(document.Parse(KeywordListAnswer()));
        QBENCHMARK
        {
            QVERIFY(!document.ToText().isEmpty());
        }
    }
};

QTEST_APPLESS_MAIN(bench_Json)
#include "bench_json.moc"
