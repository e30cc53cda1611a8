/*
 * Times the JSON document class on a synthetic keyword-list answer. KeywordListAnswer joins 2000
 * records from KeywordObject into one string; parseOnly parses it into a fresh document on each
 * iteration, while prettyText parses once outside the timed block and times only ToText on the
 * same document.
 */
#include "core/json/PointerJson.h"

#include <QTest>

using namespace rg_KavelShiChuang_JSONZhiChi;
using namespace Qt::StringLiterals;

namespace {

constexpr int RecordCount = 2000;

QString KeywordObject(int i)
{
    // The index plus one fills %1 three times: i = 0 gives "원피스 1", a shopping figure of 0.1 and a
    // pc count of 1; i = 11 gives 0.12 and 12.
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

    // Reading the same answers into records is measured with the service clients' own readers
    // (bench/research/bench_serviceanswers).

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
