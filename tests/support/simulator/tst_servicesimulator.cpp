/*
 * Exercises the simulator over real HTTP through QNetworkAccessManager. One simulator is started
 * once in initTestCase, and init resets its scenarios, holds, overrides, links, generated lengths
 * and request log before every test. Fetch sends one request and waits for it to end; JsonAt walks
 * a JSON answer by a path of keys and indices. The tests cover each service path, how the answers
 * reference each other, the edge fixtures, linked and generated lists, failure scenarios, held
 * answers, HTTPS and overrides, and check the simulator's request log along the way.
 */
#include "support/simulator/ServiceSimulator.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

using namespace Qt::StringLiterals;
using kwtest::Scenario;
using kwtest::ServiceSimulator;
using kwtest::SimulatedService;

namespace {

// status stays 0 when no HTTP status arrived (closed connection, no answer); body stays empty when
// the reply was no longer open.
struct Answer
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Passing "-._~" as the include set forces even those unreserved characters to be encoded, so only
// letters and digits stay. For example, "men's shoes" becomes "men%27s%20shoes".
QString Encoded(const QString &keyword)
{
    // Every byte but ASCII letters and digits as %XX, as kwdesk sends keywords.
    return QString::fromLatin1(keyword.toUtf8().toPercentEncoding(QByteArray(), "-._~"))
        .replace(u"%7e"_s, u"%7E"_s);
}

} // namespace

// The stand-in services that the client and pipeline tests and the demo talk to.
class tst_ServiceSimulator : public QObject
{
    Q_OBJECT

private:
    // Shared by every test function. It is only started once, so each test relies on init to undo
    // what the previous one set.
    ServiceSimulator m_simulator;
    QNetworkAccessManager m_network;

    // The wait allows 5 s beyond the transfer timeout, so a reply aborted by that timeout still
    // reports finished instead of leaving the spy to expire first. isFinished guards against a
    // reply that ended before the spy existed.
    Answer Fetch(const QByteArray &method, const QString &url, const QByteArray &body = {},
        int timeoutMs = 10000)
    {
        // StrictMode parses the URL's percent-encoding as written, so the target the simulator
        // records matches the test's bytes, which everyPathAnswers compares.
        QNetworkRequest request(QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode));
        request.setTransferTimeout(timeoutMs);
        if (method == "POST")
            request.setHeader(
                QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded"_ba);
        QNetworkReply *reply
            = method == "POST" ? m_network.post(request, body) : m_network.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(timeoutMs + 5000);
        Answer answer;
        // Without an HTTP status the attribute is invalid and toInt gives 0, which the scenario
        // rows expect for closed or unanswered requests.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->isOpen())
            answer.body = reply->readAll();
        answer.error = reply->error();
        reply->deleteLater();
        return answer;
    }

    // The top level is read as an object. A step that parses as an integer indexes an array, and
    // any other step is an object key. For example, {"data", "0", "keyword"} reads
    // data[0].keyword. A missing step yields an undefined value, so comparisons fail instead of
    // crashing. A key made only of digits cannot be reached.
    QJsonValue JsonAt(const QByteArray &body, const QStringList &path)
    {
        QJsonValue value = QJsonDocument::fromJson(body).object();
        for (const QString &step : path) {
            bool isIndex = false;
            const int index = step.toInt(&isIndex);
            value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
        }
        return value;
    }

private Q_SLOTS:
    // The default simulator serves plain HTTP on the loopback address.
    void initTestCase()
    {
        QVERIFY(m_simulator.Start());
        QVERIFY(m_simulator.ItemscoutUrl().startsWith(u"http://127.0.0.1:"_s));
    }

    // Clearing the request log here makes the counts in each test refer to that test's requests
    // only.
    void init()
    {
        m_simulator.ClearKeywordScenarios();
        m_simulator.ReleaseAnswers();
        m_simulator.SetScenario(Scenario::Normal);
        m_simulator.SetGeneratedRecords(0);
        m_simulator.ClearOverrides();
        m_simulator.ClearKeywordLinks();
        m_simulator.ClearRequests();
    }

    // Rows give the service, method, percent-encoded target, form body and a text the answer must
    // contain. The fixture numbers link the rows: 10231 is the id returned for 원피스, and 50000167
    // is its first category.
    void everyPathAnswers_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("contains");

        const QString dress = Encoded(u"원피스"_s);
        const QString shoes = Encoded(u"men's shoes"_s);
        const int itemscout = int(SimulatedService::Itemscout);
        const int panda = int(SimulatedService::Pandarank);
        QTest::newRow("keyword id") << itemscout << "POST"_ba << u"/api/keyword"_s
                                    << QByteArray("keyword=" + dress.toLatin1())
                                    << u"{\"status\":\"success\",\"data\":10231}"_s;
        QTest::newRow("statistics") << itemscout << "GET"_ba << u"/api/v2/keyword/stats/10231"_s
                                    << QByteArray() << u"\"firstCategory\":50000167"_s;
        QTest::newRow("tab section")
            << itemscout << "GET"_ba << u"/api/v2/keyword/search_result_tab_section/"_s + dress
            << QByteArray() << u"shoppingKeywordQuotientDesc"_s;
        QTest::newRow("related keywords")
            << itemscout << "GET"_ba
            << u"/api/v2/keyword/related_keywords/"_s + dress + u"?cid=50000167"_s << QByteArray()
            << u"\"keyword\":\"원피스\""_s;
        QTest::newRow("open-market keywords")
            << itemscout << "GET"_ba << u"/api/v2/keyword/open_market_keywords/"_s + shoes
            << QByteArray() << u"\"markets\""_s;
        QTest::newRow("keyword data list")
            << itemscout << "POST"_ba << u"/api/keyword/data/list"_s
            << QByteArray("keyword=" + dress.toLatin1() + "&keywords=" + dress.toLatin1() + "&")
            << u"\"pc_click_r\""_s;
        QTest::newRow("category data")
            << itemscout << "POST"_ba << u"/api/category/50000167/data"_s
            << "duration=30d&genders=f%2Cm&ages=10%2C60"_ba << u"\"total\":1200"_s;
        QTest::newRow("realtime") << panda << "GET"_ba
                                  << u"/api/keywords/"_s + dress + u"/realtime?type=18&keyword="_s
                + dress << QByteArray()
                                  << u"\"keywordComp\":17.64"_s;
        QTest::newRow("table") << panda << "GET"_ba
                               << u"/api/keywords/"_s + dress + u"/table?_=1660000000000"_s
                               << QByteArray() << u"[\"원피스\",["_s;
        QTest::newRow("keyword list") << panda << "GET"_ba
                                      << u"/api/keywords/"_s + dress
                + u"?type=12&searchStartAmt=0&searchEndAmt=9999999999&isBrandRemove=true&prodStartCnt=0&prodEndCnt=9999999999&avgPrcStart=0&avgPrcEnd=9999999999&newKeyword=false&keyword="_s
                + dress + u"&_=1660000000000"_s
                                      << QByteArray() << u"\"categoryNm\":\"원피스\""_s;
        QTest::newRow("graph") << panda << "GET"_ba
                               << u"/api/keywords/"_s + dress
                + u"/graph?startDate=2019.08.16&endDate=2022.08.15&period=date"_s
                               << QByteArray() << u"\"keys\":[\"2019.08.16\","_s;
        QTest::newRow("product rank")
            << panda << "GET"_ba
            << u"/api/products/rank?keyword="_s + dress + u"&mallNm="_s + Encoded(u"켈마른"_s)
            << QByteArray() << u"\"rankStr\":\"1페이지 3위\""_s;
        // No fixture exists for this keyword, so the answer is synthetic and echoes the keyword.
        QTest::newRow("keyword without fixtures")
            << panda << "GET"_ba
            << u"/api/keywords/"_s + Encoded(u"고양이 간식"_s) + u"/realtime?type=18"_s
            << QByteArray() << u"\"keyword\":\"고양이 간식\""_s;
    }

    // Besides the content, this checks that the {{base}} placeholder was replaced. It also checks
    // that exactly one request was logged, with the target as sent (not decoded), the body
    // unchanged, the raw target ending in that target, and a Host header.
    void everyPathAnswers()
    {
        QFETCH(int, service);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(QString, contains);
        const QString base = service == int(SimulatedService::Itemscout)
            ? m_simulator.ItemscoutUrl()
            : m_simulator.PandarankUrl();
        const Answer answer = Fetch(method, base + target, body);
        QCOMPARE(answer.status, 200);
        QVERIFY2(
            QString::fromUtf8(answer.body).contains(contains), answer.body.left(300).constData());
        QVERIFY(!QJsonDocument::fromJson(answer.body).isNull());
        QVERIFY(!answer.body.contains("{{base}}"));

        const auto requests = m_simulator.Requests(SimulatedService(service));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, method);
        QCOMPARE(requests[0].target, target.toLatin1());
        QCOMPARE(requests[0].body, body);
        QVERIFY(requests[0].rawTarget.endsWith(target.toLatin1()));
        QVERIFY(!requests[0].Header("Host").isEmpty());
    }

    void answersFitTogether_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("categoryPath");
        // Each keyword with the three category names its statistics must list, top level first.
        for (const auto &[keyword, path] : QList<QPair<QString, QStringList>> {
                 {u"원피스"_s, {u"패션의류"_s, u"여성의류"_s, u"원피스"_s}},
                 {u"여름 원피스"_s, {u"패션의류"_s, u"여성의류"_s, u"원피스"_s}},
                 {u"블루투스 이어폰"_s, {u"디지털/가전"_s, u"음향가전"_s, u"이어폰"_s}},
                 {u"men's shoes"_s, {u"패션잡화"_s, u"남성신발"_s, u"운동화"_s}},
                 {u"캠핑 의자"_s, {u"스포츠/레저"_s, u"캠핑"_s, u"캠핑가구"_s}},
                 {u"edge shapes"_s, {u"테스트"_s, u"경계"_s, u"모양"_s}}})
            QTest::newRow(keyword.toUtf8().constData()) << keyword << path;
    }

    // The id lookup gives the id the statistics use; their first category is the category
    // whose data exist; every listed keyword has a record of its own in the data list; the
    // pictures the answers name are there.
    void answersFitTogether()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, categoryPath);
        const QString itemscout = m_simulator.ItemscoutUrl();
        const QByteArray encoded = Encoded(keyword).toLatin1();

        const QByteArray idAnswer
            = Fetch("POST", itemscout + u"/api/keyword"_s, "keyword=" + encoded).body;
        const QString id = QString::number(JsonAt(idAnswer, {u"data"_s}).toInteger());
        const QByteArray stats = Fetch("GET", itemscout + u"/api/v2/keyword/stats/"_s + id).body;
        QCOMPARE(JsonAt(stats, {u"data"_s, u"keyword"_s}).toString(), keyword);
        QStringList names;
        for (const QJsonValue &level :
            JsonAt(stats, {u"data"_s, u"categoryResult"_s, u"0"_s, u"categoryInfoList"_s})
                .toArray())
            names.append(level.toObject().value("name"_L1).toString());
        QCOMPARE(names, categoryPath);

        const QString category
            = QString::number(JsonAt(stats, {u"data"_s, u"firstCategory"_s}).toInteger());
        const QByteArray members
            = Fetch("POST", itemscout + u"/api/category/"_s + category + u"/data"_s,
                "duration=30d&genders=f%2Cm&ages=10%2C60")
                  .body;
        const QJsonObject memberObject = JsonAt(members, {u"data"_s, u"data"_s}).toObject();
        // The category must hold at least five members. Each non-zero firstCategory must be the
        // keyword's own category.
        QVERIFY(memberObject.size() >= 5);
        for (const QJsonValue &member : memberObject) {
            const qint64 first = member.toObject().value("firstCategory"_L1).toInteger();
            if (first != 0) // the all-zero edge record
                QCOMPARE(first, category.toLongLong());
        }

        const QByteArray related = Fetch("GET",
            itemscout + u"/api/v2/keyword/related_keywords/"_s + QString::fromLatin1(encoded)
                + u"?cid="_s + category)
                                       .body;
        const QByteArray opened = Fetch("GET",
            itemscout + u"/api/v2/keyword/open_market_keywords/"_s + QString::fromLatin1(encoded))
                                      .body;
        // The data-list body asks for each keyword found in the related and open-market answers,
        // in order. The related answer also carries the searched keyword's own "keyword" field,
        // which generatedListsHaveTheAskedLength counts as the extra one in 2001, so that keyword
        // is listed too.
        QByteArray body = "keyword=" + encoded + '&';
        QStringList listed;
        for (const QByteArray &answer : {related, opened}) {
            // Lazy matching stops each capture at the first closing quote. Static, so it is
            // compiled once for all rows.
            static const QRegularExpression pattern(u"keyword\":\"(.*?)\""_s);
            for (auto match = pattern.globalMatch(QString::fromUtf8(answer)); match.hasNext();) {
                listed.append(match.next().captured(1));
                body += "keywords=" + Encoded(listed.last()).toLatin1() + '&';
            }
        }
        QVERIFY(!listed.isEmpty());
        const QByteArray data = Fetch("POST", itemscout + u"/api/keyword/data/list"_s, body).body;
        const QJsonArray records = JsonAt(data, {u"data"_s}).toArray();
        // The data list must answer with one record per requested keyword, in request order.
        QCOMPARE(records.size(), listed.size());
        for (int i = 0; i < listed.size(); ++i) {
            const QJsonObject record = records[i].toObject();
            QCOMPARE(record.value("keyword"_L1).toString(), listed[i]);
            if (record.value("firstCategory"_L1).toInteger() != 0) // the all-zero edge record
                QCOMPARE(record.value("firstCategory"_L1).toInteger(), category.toLongLong());
        }

        // Picture addresses must point at the simulator itself, and the picture must be served as
        // a PNG, checked by its eight-byte signature.
        const QString picture = JsonAt(stats, {u"data"_s, u"mainProductImageUrl"_s}).toString();
        QVERIFY(picture.startsWith(m_simulator.BaseUrl() + u"/images/"_s));
        const Answer png = Fetch("GET", picture);
        QCOMPARE(png.status, 200);
        QVERIFY(png.body.startsWith("\x89PNG\r\n\x1a\n"));
    }

    // The exact substrings ("12.0,", "\"comp\":1,", an object as id, a slash in a key, no data
    // field, empty items) can only match if these fixtures are served byte for byte rather than
    // re-serialised.
    void edgeShapesStandAsWritten()
    {
        const QString itemscout = m_simulator.ItemscoutUrl();
        const QByteArray objectId = Fetch("POST", itemscout + u"/api/keyword"_s,
            "keyword=" + Encoded(u"edge id object"_s).toLatin1())
                                        .body;
        QVERIFY(objectId.contains("\"data\":{\"id\":990001,"));
        const QByteArray list = Fetch("POST", itemscout + u"/api/keyword/data/list"_s,
            "keyword=a&keywords=edge%20prdcnt%20real&")
                                    .body;
        QVERIFY(list.contains("\"prdCnt\":12.0,"));
        const QByteArray category
            = Fetch("POST", itemscout + u"/api/category/99000001/data"_s, {}).body;
        QVERIFY(category.contains("\"edge/slash\":{"));
        QVERIFY(category.contains("\"prdCnt\":12.0,"));
        const QByteArray noData = Fetch("GET", itemscout + u"/api/v2/keyword/stats/990002"_s).body;
        QVERIFY(!QJsonDocument::fromJson(noData).object().contains("data"_L1));
        const QString panda = m_simulator.PandarankUrl();
        QVERIFY(Fetch("GET", panda + u"/api/keywords/edge%20shapes/realtime"_s)
                    .body.contains("\"keywordComp\":3,"));
        QVERIFY(Fetch("GET", panda + u"/api/keywords/edge%20no%20data/realtime"_s)
                    .body.contains("\"items\":[]"));
        QVERIFY(
            Fetch("GET", panda + u"/api/keywords/edge%20shapes"_s).body.contains("\"comp\":1,"));
    }

    // A keyword's lists as a test gives them: exactly those keywords, in that order, with
    // competition growing along the list; its own figures and other keywords unchanged.
    void linkedKeywordsFillTheLists()
    {
        // The first list feeds itemscout's related keywords and PANDA Rank's table; the second
        // feeds PANDA Rank's list. The open-market list comes back empty.
        m_simulator.SetKeywordLinks(
            u"원피스"_s, kwtest::KeywordLinks {{u"z b"_s, u"Y"_s}, {u"x"_s}});
        const QString itemscout = m_simulator.ItemscoutUrl();
        const QString panda = m_simulator.PandarankUrl();
        const QString dress = Encoded(u"원피스"_s);
        const QByteArray related
            = Fetch("GET", itemscout + u"/api/v2/keyword/related_keywords/"_s + dress).body;
        QCOMPARE(JsonAt(related, {u"data"_s, u"keywords"_s, u"0"_s, u"keyword"_s}), u"z b"_s);
        QCOMPARE(JsonAt(related, {u"data"_s, u"keywords"_s, u"1"_s, u"keyword"_s}), u"Y"_s);
        QCOMPARE(JsonAt(related, {u"data"_s, u"keywords"_s}).toArray().size(), 2);
        QCOMPARE(
            JsonAt(
                Fetch("GET", itemscout + u"/api/v2/keyword/open_market_keywords/"_s + dress).body,
                {u"data"_s})
                .toArray()
                .size(),
            0);
        const QByteArray records = Fetch("POST", itemscout + u"/api/keyword/data/list"_s,
            "keyword=" + dress.toLatin1() + "&keywords=z%20b&keywords=Y&")
                                       .body;
        QCOMPARE(JsonAt(records, {u"data"_s, u"1"_s, u"keyword"_s}), u"Y"_s);
        // Product counts grow along the list, so sorting by competition keeps the given order.
        QVERIFY(JsonAt(records, {u"data"_s, u"0"_s, u"prdCnt"_s}).toInt()
            < JsonAt(records, {u"data"_s, u"1"_s, u"prdCnt"_s}).toInt());
        const QByteArray table
            = Fetch("GET", panda + u"/api/keywords/"_s + dress + u"/table?_=1"_s).body;
        QCOMPARE(JsonAt(table, {u"data"_s, u"1"_s, u"0"_s}), u"Y"_s);
        // Column 5 of a table row is a number sent as a string, and it grows along the list too.
        QVERIFY(JsonAt(table, {u"data"_s, u"0"_s, u"5"_s}).toString().toDouble()
            < JsonAt(table, {u"data"_s, u"1"_s, u"5"_s}).toString().toDouble());
        const QByteArray list
            = Fetch("GET", panda + u"/api/keywords/"_s + dress + u"?type=12"_s).body;
        QCOMPARE(JsonAt(list, {u"data"_s}).toArray().size(), 1);
        QCOMPARE(JsonAt(list, {u"data"_s, u"0"_s, u"keyword"_s, u"0"_s}), u"x"_s);
        // Its own figures and another keyword's lists stay.
        QVERIFY(Fetch("GET", panda + u"/api/keywords/"_s + dress + u"/realtime"_s)
                    .body.contains("17.64"));
        // "x" has no links of its own, so its list keeps the default synthetic length.
        QCOMPARE(JsonAt(Fetch("GET", panda + u"/api/keywords/x?type=12"_s).body, {u"data"_s})
                     .toArray()
                     .size(),
            kwtest::synthetic::ListCount);
    }

    void generatedListsHaveTheAskedLength()
    {
        m_simulator.SetGeneratedRecords(2000);
        const QString itemscout = m_simulator.ItemscoutUrl();
        const QString panda = m_simulator.PandarankUrl();
        const QString dress = Encoded(u"원피스"_s);
        // A request without keywords= still gets the full generated length.
        QCOMPARE(JsonAt(Fetch("POST", itemscout + u"/api/keyword/data/list"_s,
                            "keyword=" + dress.toLatin1())
                            .body,
                     {u"data"_s})
                     .toArray()
                     .size(),
            2000);
        QCOMPARE(JsonAt(Fetch("POST", itemscout + u"/api/category/50000167/data"_s).body,
                     {u"data"_s, u"data"_s})
                     .toObject()
                     .size(),
            2000);
        QCOMPARE(JsonAt(Fetch("GET", panda + u"/api/keywords/"_s + dress + u"/table?_=1"_s).body,
                     {u"data"_s})
                     .toArray()
                     .size(),
            2000);
        QCOMPARE(JsonAt(Fetch("GET", panda + u"/api/keywords/"_s + dress + u"?type=12"_s).body,
                     {u"data"_s})
                     .toArray()
                     .size(),
            2000);
        // 2000 related keywords plus the searched keyword's own "keyword" field.
        QCOMPARE(QString::fromUtf8(
                     Fetch("GET", itemscout + u"/api/v2/keyword/related_keywords/"_s + dress).body)
                     .count(u"\"keyword\":"_s),
            2001);
        // The answers that are not lists keep their fixtures.
        QVERIFY(Fetch("GET", panda + u"/api/keywords/"_s + dress + u"/realtime"_s)
                    .body.contains("17.64"));
        // Synthetic answers depend only on their arguments, so two calls give identical bytes.
        QCOMPARE(kwtest::synthetic::CategoryAnswer(50000167, 7),
            kwtest::synthetic::CategoryAnswer(50000167, 7));
    }

    // Rows give the expected HTTP status (0: none), whether the body parses as JSON, and whether
    // Qt reports a network error. For example, "truncated" arrives as 200 with broken JSON and no
    // error, while "cut short" also arrives as 200 but ends in an error.
    void scenarios_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("networkError");

        QTest::newRow("garbage") << int(Scenario::Garbage) << 200 << false << false;
        QTest::newRow("empty") << int(Scenario::Empty) << 200 << false << false;
        QTest::newRow("truncated") << int(Scenario::Truncated) << 200 << false << false;
        QTest::newRow("cut short") << int(Scenario::CutShort) << 200 << false << true;
        QTest::newRow("server error") << int(Scenario::ServerError) << 500 << false << true;
        QTest::newRow("closed") << int(Scenario::Close) << 0 << false << true;
        QTest::newRow("no answer") << int(Scenario::NoAnswer) << 0 << false << true;
    }

    void scenarios()
    {
        QFETCH(int, scenario);
        QFETCH(int, status);
        QFETCH(bool, json);
        QFETCH(bool, networkError);
        // Only PANDA Rank gets the scenario. The 500 ms timeout ends the no-answer row quickly
        // through the transfer timeout.
        m_simulator.SetScenario(SimulatedService::Pandarank, Scenario(scenario));
        const QString realtime = m_simulator.PandarankUrl() + u"/api/keywords/abc/realtime"_s;
        const Answer answer = Fetch("GET", realtime, {}, 500);
        QCOMPARE(answer.status, status);
        QCOMPARE(!QJsonDocument::fromJson(answer.body).isNull(), json);
        QCOMPARE(answer.error != QNetworkReply::NoError, networkError);
        // (A client may try a closed connection once more.)
        QVERIFY(!m_simulator.Requests(SimulatedService::Pandarank).isEmpty());
        // The other service answers as usual.
        QCOMPARE(Fetch("GET", m_simulator.ItemscoutUrl() + u"/api/v2/keyword/stats/10231"_s).status,
            200);
    }

    // A trickled answer arrives whole, only slowly; random picks are normal answers with the
    // chance asked for.
    void trickleAndRandomScenarios()
    {
        const QString realtime = m_simulator.PandarankUrl() + u"/api/keywords/abc/realtime"_s;
        m_simulator.SetScenario(SimulatedService::Pandarank, Scenario::Trickle);
        // The transfer timeout only fires when no bytes arrive for that long, so a slow but steady
        // trickle finishes within 20 s.
        const Answer trickled = Fetch("GET", realtime, {}, 20000);
        QCOMPARE(trickled.status, 200);
        QVERIFY(!QJsonDocument::fromJson(trickled.body).isNull());

        m_simulator.SetScenario(SimulatedService::Pandarank, Scenario::Random);
        // Twelve requests per seed, recorded as -1 for a network error, the status for a non-JSON
        // answer, and 0 for a normal JSON answer. With 100% normal chance all twelve must be
        // normal; with 0%, at least one must not be.
        const auto outcomes = [&](quint64 seed, int normalPercent) {
            m_simulator.SetRandomSeed(seed, normalPercent);
            QList<int> seen;
            for (int i = 0; i < 12; ++i) {
                const Answer answer = Fetch("GET", realtime, {}, 300);
                seen.append(answer.error != QNetworkReply::NoError      ? -1
                        : QJsonDocument::fromJson(answer.body).isNull() ? answer.status
                                                                        : 0);
            }
            return seen;
        };
        QCOMPARE(outcomes(7, 100), QList<int>(12, 0));
        QVERIFY(outcomes(7, 0).count(0) < 12);
    }

    // Rules about one keyword hold for that keyword as a whole value, not for keywords that
    // contain it; a held answer waits, counted as pending, until released.
    void keywordScenariosAndHeldAnswers()
    {
        const QString rank = m_simulator.PandarankUrl() + u"/api/products/rank?keyword="_s;
        const QString mall = u"&mallNm="_s + Encoded(u"켈마른"_s);
        const QString dress = rank + Encoded(u"원피스"_s) + mall;
        const QString summerDress = rank + Encoded(u"여름 원피스"_s) + mall;
        // The rule matches the keyword as a whole value: 여름 원피스 contains 원피스 but still gets 200.
        m_simulator.SetKeywordScenario(u"원피스"_s, Scenario::ServerError);
        QCOMPARE(Fetch("GET", dress).status, 500);
        QCOMPARE(Fetch("GET", summerDress).status, 200);
        m_simulator.ClearKeywordScenarios();

        m_simulator.HoldAnswers(u"여름 원피스"_s);
        QNetworkReply *held = m_network.get(QNetworkRequest(QUrl(summerDress)));
        // QTRY polls because the held request reaches the simulator asynchronously.
        QTRY_COMPARE(m_simulator.PendingAnswers(), 1);
        QCOMPARE(Fetch("GET", dress).status, 200); // others answer meanwhile
        QVERIFY(!held->isFinished());
        QCOMPARE(m_simulator.PendingAnswers(), 1);
        m_simulator.ReleaseAnswers(u"여름 원피스"_s);
        QTRY_VERIFY(held->isFinished());
        QCOMPARE(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(held->readAll().contains("1페이지 27위"));
        held->deleteLater();
        QCOMPARE(m_simulator.PendingAnswers(), 0);
        // PendingAnswers is back at 0 while MostPendingAnswers reports 2, so the latter keeps a
        // peak rather than the current count.
        QCOMPARE(m_simulator.MostPendingAnswers(), 2);
    }

    void servesHttpsWithPicturesOnTheSameScheme()
    {
        // A separate simulator with a certificate made at start. Trusting its CA file is what lets
        // the request succeed, and the picture address must use the same https base.
        ServiceSimulator secure(kwtest::LocalHttpServer::Tls::SelfSigned);
        QVERIFY(secure.Start());
        QVERIFY(secure.ItemscoutUrl().startsWith(u"https://127.0.0.1:"_s));
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates(QSslCertificate::fromPath(secure.CaFile()));
        QNetworkRequest request(QUrl(secure.ItemscoutUrl() + u"/api/v2/keyword/stats/10231"_s));
        request.setSslConfiguration(config);
        QNetworkReply *reply = m_network.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY(reply->readAll().contains(
            "\"mainProductImageUrl\":\"" + secure.BaseUrl().toUtf8() + "/images/dress-1.png\""));
        reply->deleteLater();
    }

    void overrideReplacesMatchingAnswers()
    {
        // The override matches by path start: the statistics path for 10231 gets the given body.
        // Other paths answer as before, and unknown paths still get 404.
        m_simulator.OverrideAnswer(
            SimulatedService::Itemscout, "/api/v2/keyword/stats/", "{\"data\":1}");
        const QString itemscout = m_simulator.ItemscoutUrl();
        QCOMPARE(
            Fetch("GET", itemscout + u"/api/v2/keyword/stats/10231"_s).body, "{\"data\":1}"_ba);
        QVERIFY(
            Fetch("POST", itemscout + u"/api/keyword"_s, "keyword=abc").body.contains("success"));
        QCOMPARE(Fetch("GET", itemscout + u"/api/nothing/here"_s).status, 404);
    }
};

// Runs the tests under a QCoreApplication without a GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_ServiceSimulator)
#include "tst_servicesimulator.moc"
