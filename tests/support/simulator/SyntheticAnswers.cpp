/*
 * Builds made-up JSON bodies for the two services' answers by joining text, so keywords without
 * fixtures still get complete answers. Each answer seeds its own small generator from a salt and
 * the keyword, so a keyword's figures never depend on other requests, their order or the run. When
 * SimulatedFigures are given they replace searches, products or rank, but the values they replace
 * are still drawn, so the other fields keep their usual values. The Linked functions use no
 * randomness: every keyword gets the same searches and more products the later it stands, so the
 * competition ratio rises with its place in the list.
 */
#include "support/simulator/SyntheticAnswers.h"

#include "core/timeline/TimelineJson.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <numbers>

namespace kwtest::synthetic {

using namespace Qt::StringLiterals;
namespace {

// A small deterministic generator (splitmix64) seeded by a text.
class Random final
{
public:
    // A different salt in front of the keyword, such as "stats " or "rank ", gives each kind of
    // answer its own sequence for the same keyword.
    explicit Random(const QString &seedText)
    {
        // FNV-1a over the UTF-8 bytes: stable across runs and Qt versions.
        m_state = 1469598103934665603ULL;
        for (const char c : seedText.toUtf8()) {
            m_state ^= static_cast<unsigned char>(c);
            m_state *= 1099511628211ULL;
        }
    }

    quint64 Next()
    {
        // Each call moves the state on by a fixed step and mixes the result, so equal seed texts
        // give equal sequences.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    qint64 Between(qint64 low, qint64 high)
    {
        // The modulus is the size of the range, so Between(1, 4) gives 1, 2, 3 or 4; low must not
        // exceed high.
        return low + qint64(Next() % quint64(high - low + 1));
    }
    double Uniform(double low, double high)
    {
        // Next() >> 11 leaves 53 bits; dividing by 2^53 gives a fraction in [0, 1), so the result
        // is at least low and below high.
        return low + (high - low) * double(Next() >> 11) / 9007199254740992.0;
    }

private:
    quint64 m_state = 0;
};

// A real that a JSON reader takes as a real: always written with a fraction.
QByteArray Real(double value, int places = 2)
{
    QByteArray text = QByteArray::number(value, 'f', places);
    // Trailing zeros go, but one digit stays after the point: 2.50 becomes "2.5" and 3.00 becomes
    // "3.0".
    while (text.endsWith('0') && !text.endsWith(".0"))
        text.chop(1);
    return text;
}

QByteArray Int(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray Grouped(qint64 value)
{
    QByteArray digits = QByteArray::number(value);
    // Commas go in every three digits from the right: 1234567 becomes "1234,567" and then
    // "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, ',');
    return digits;
}

const std::array<const char *, 16> Suffixes = {"추천", "세트", "인기", "가성비", "신상", "브랜드",
    "할인", "여성", "남성", "대용량", "미니", "선물", "프리미엄", "베스트", "최저가", "정품"};
const std::array<const char *, 12> CategoryHeads = {"인기", "추천", "가성비", "프리미엄", "신상",
    "베스트", "국산", "수입", "대용량", "휴대용", "원목", "스테인리스"};
const std::array<const char *, 8> CategoryTails
    = {"수납함", "정리함", "바구니", "선반", "거치대", "행거", "매트", "쿠션"};
const QStringList CategoryPath
    = {QStringLiteral("생활/건강"), QStringLiteral("생활용품"), QStringLiteral("수납/정리용품")};

QString CategoryKeyword(int index)
{
    const int heads = int(CategoryHeads.size());
    const int tails = int(CategoryTails.size());
    // There are 12 heads and 8 tails. Index 13 gives head 1 with tail 1, and after 96 combinations
    // the names repeat with a number: index 96 is head 0, tail 0, " 2".
    QString text = QString::fromUtf8(CategoryHeads[std::size_t(index % heads)]) + u' '
        + QString::fromUtf8(CategoryTails[std::size_t((index / heads) % tails)]);
    if (index >= heads * tails)
        text += u' ' + QString::number(index / (heads * tails) + 1);
    return text;
}

QByteArray JoinedObject(const QList<QByteArray> &members)
{
    // Each member is expected already in "key":value form.
    return '{' + members.join(',') + '}';
}

} // namespace

QByteArray JsonString(const QString &text)
{
    QByteArray out;
    // The result goes wherever a whole JSON string value belongs in the answers below.
    kw::AppendJsonText(out, text);
    return out;
}

qint64 KeywordId(const QString &keyword)
{
    // The hash gives ids from 700,000,000 to 799,999,999, the same for the same keyword on every
    // call.
    return 700'000'000 + qint64(Random(u"id "_s + keyword).Next() % 100'000'000);
}

int CategoryId(const QString &keyword)
{
    // Ids range from 50,010,000 to 50,018,999. The same value serves as the keyword's category in
    // the stats, records and category answers.
    return 50'010'000 + int(Random(u"category "_s + keyword).Next() % 9'000);
}

QString RelatedKeyword(const QString &keyword, int index)
{
    const int count = int(Suffixes.size());
    // There are 16 suffixes; index 16 reuses the first with " 2", and index 33 the second with "
    // 3".
    QString text = keyword + u' ' + QString::fromUtf8(Suffixes[std::size_t(index % count)]);
    if (index >= count)
        text += u' ' + QString::number(index / count + 1);
    return text;
}

QByteArray KeywordIdAnswer(qint64 id)
{
    return "{\"status\":\"success\",\"data\":" + Int(id) + '}';
}

QByteArray StatsAnswer(
    const QString &keyword, const QByteArray &base, const SimulatedFigures *figures)
{
    Random r(u"stats "_s + keyword);
    qint64 search = r.Between(50, 900'000);
    if (figures)
        search = figures->searches;
    // Drawn where the made-up figures always drew it, so that they stay as they were.
    const auto products = [&] {
        // Drawn inside the lambda that the answer's text calls in turn, so the products draw is
        // made whether or not figures replace it.
        const qint64 madeUp = r.Between(100, 20'000'000);
        return figures ? figures->products : madeUp;
    };
    const int category = CategoryId(keyword);
    QList<QByteArray> levels;
    for (int i = 0; i < CategoryPath.size(); ++i)
        levels.append("{\"id\":" + Int(i + 1 == CategoryPath.size() ? category : 50'000'000 + i)
            + ",\"name\":" + JsonString(CategoryPath[i]) + ",\"level\":" + Int(i + 1) + '}');
    return "{\"status\":\"success\",\"data\":{\"keyword\":" + JsonString(keyword)
        + ",\"totalSearchCount\":" + Int(search) + ",\"totalProductCount\":" + Int(products())
        + ",\"averageAdPrice\":" + Int(r.Between(70, 3000)) + ",\"mainProductImageUrl\":\"" + base
        + "/images/generic-1.png\""
        + ",\"statsFromNPay\":{\"averagePriceFrom80\":" + Int(r.Between(3000, 150'000))
        + ",\"salesFrom80\":" + Int(r.Between(100'000, 2'000'000'000)) + ",\"saleCountFrom80\":"
        + Int(r.Between(10, 50'000)) + "},\"soldProductPercent\":" + Int(r.Between(1, 70))
        + ",\"tieProductPercent\":" + Int(r.Between(0, 30)) + ",\"overseaProductPercent\":"
        + Int(r.Between(0, 20)) + ",\"firstCategory\":" + Int(category)
        + ",\"categoryResult\":[{\"ratio\":" + Real(r.Uniform(60, 99), 1)
        + ",\"categoryInfoList\":[" + levels.join(',') + "]}]}}";
}

QByteArray TabSectionAnswer(const QString &keyword)
{
    Random r(u"tab "_s + keyword);
    return "{\"status\":\"success\",\"data\":{\"pc\":{\"shoppingTabOrder\":" + Int(r.Between(1, 4))
        + ",\"shoppingSectionOrder\":" + Int(r.Between(1, 8))
        + "},\"mobile\":{\"shoppingTabOrder\":" + Int(r.Between(1, 3))
        + ",\"shoppingSectionOrder\":" + Int(r.Between(1, 6)) + "},\"shoppingKeywordQuotient\":"
        + Int(r.Between(20, 99)) + ",\"shoppingKeywordQuotientDesc\":\"쇼핑성 보통\"}}";
}

QByteArray RelatedKeywordsAnswer(const QString &keyword, int count)
{
    QList<QByteArray> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append("{\"keyword\":" + JsonString(RelatedKeyword(keyword, i))
            + ",\"rank\":" + Int(i + 1) + '}');
    return "{\"status\":\"success\",\"data\":{\"keyword\":" + JsonString(keyword)
        + ",\"keywords\":[" + items.join(',') + "]}}";
}

QByteArray OpenMarketKeywordsAnswer(const QString &keyword, int count)
{
    QList<QByteArray> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append("{\"keyword\":" + JsonString(RelatedKeyword(keyword, count - 1 - i))
            + ",\"markets\":[\"쿠팡\"],\"rank\":" + Int(i + 1) + '}');
    return "{\"status\":\"success\",\"data\":[" + items.join(',') + "]}";
}

QByteArray KeywordRecord(const QString &keyword, int category)
{
    Random r(u"record "_s + keyword);
    const qint64 pc = r.Between(10, 60'000);
    // Mobile searches are 2.5 to 9 times the PC ones, and total is their sum.
    const qint64 mobile = qint64(double(pc) * r.Uniform(2.5, 9.0));
    return "{\"keyword\":" + JsonString(keyword) + ",\"fitPredict\":{\"shopping\":"
        + Real(r.Uniform(0.05, 0.999), 3) + ",\"search\":" + Real(r.Uniform(0.01, 0.9), 3)
        + "},\"firstCategory\":" + Int(category) + ",\"monthly\":{\"pc\":" + Int(pc)
        + ",\"mobile\":" + Int(mobile) + ",\"total\":" + Int(pc + mobile) + ",\"pc_click_r\":"
        + Real(r.Uniform(0.05, 2.5)) + ",\"mobile_click_r\":" + Real(r.Uniform(0.2, 4.5))
        + "},\"prdCnt\":" + Int(r.Between(120, 9'000'000)) + ",\"bid\":{\"pc_bid\":"
        + Int(r.Between(7, 400) * 10) + ",\"mobile_bid\":" + Int(r.Between(7, 300) * 10) + "}}";
}

QByteArray KeywordDataListAnswer(const QList<QByteArray> &records)
{
    return "{\"status\":\"success\",\"data\":[" + records.join(',') + "]}";
}

QByteArray CategoryAnswer(int category, int count)
{
    QList<QByteArray> members;
    members.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString keyword = CategoryKeyword(i);
        // Members are keyed by keyword, and every record carries the same category.
        members.append(JsonString(keyword) + ':' + KeywordRecord(keyword, category));
    }
    return "{\"status\":\"success\",\"data\":{\"cid\":" + Int(category) + ",\"total\":" + Int(count)
        + ",\"data\":" + JoinedObject(members) + "}}";
}

QByteArray RealtimeAnswer(
    const QString &keyword, const QByteArray &base, const SimulatedFigures *figures)
{
    Random r(u"realtime "_s + keyword);
    // Both values are drawn even when figures replace them, so the bids and the later figures stay
    // the same.
    qint64 search = r.Between(50, 900'000);
    qint64 products = r.Between(100, 20'000'000);
    if (figures) {
        search = figures->searches;
        products = figures->products;
    }
    QList<QByteArray> bids;
    qint64 bid = r.Between(1000, 5000);
    // Each position bids four fifths of the one above, rounded down: 5000, 4000, 3200, 2560, 2048.
    for (int position = 1; position <= 5; ++position, bid = bid * 4 / 5)
        bids.append("{\"position\":" + Int(position) + ",\"bid\":" + Int(bid) + '}');
    return "{\"success\":true,\"items\":[{\"keyword\":" + JsonString(keyword)
        + ",\"searchCnt\":" + Int(search) + ",\"prodCnt\":" + Int(products) + ",\"keywordComp\":"
        + Real(double(products) / double(search)) + ",\"bidPositionsM\":[" + bids.join(',')
        + "],\"prodArr\":[{\"imageUrl\":\"" + base + "/images/generic-2.png\",\"prodNm\":"
        + JsonString(keyword + u" 베스트"_s) + "}],\"prodAvgPrc\":" + Int(r.Between(3000, 150'000))
        + ",\"totPurchaseAmt\":" + Int(r.Between(100, 5'000'000)) + ",\"purchaseSum\":"
        + Int(r.Between(10, 90'000)) + ",\"rival\":" + Int(r.Between(1, 5000)) + "}]}";
}

namespace {

// A PANDA list: the keyword itself, then its related keywords, each with figures of its own.
template<typename MakeRow>
QByteArray PandaListAnswer(const QString &keyword, int count, const QString &salt, MakeRow makeRow)
{
    QList<QByteArray> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Row 0 is the keyword, and row i is its related keyword i - 1, so the table and list
        // begin with the keyword itself.
        const QString word = i == 0 ? keyword : RelatedKeyword(keyword, i - 1);
        // Seeding per word gives a word the same figures whatever its row or the count. A count of
        // 0 gives total 0 and no rows.
        Random r(salt + word);
        const qint64 searches = r.Between(30, 400'000);
        const qint64 products = r.Between(100, 9'000'000);
        rows.append(makeRow(word, r, searches, products));
    }
    return "{\"success\":true,\"total\":" + Int(count) + ",\"data\":[" + rows.join(',') + "]}";
}

} // namespace

QByteArray TableAnswer(const QString &keyword, int count)
{
    return PandaListAnswer(keyword, count, u"table "_s,
        [](const QString &word, Random &r, qint64 searches, qint64 products) {
            return "[" + JsonString(word) + ",[\"쇼핑\"],\"수납/정리용품\",\"" + Grouped(searches)
                + "\",\"" + Grouped(products) + "\",\""
                + QByteArray::number(double(products) / double(searches), 'f', 2) + "\",\""
                + QByteArray::number(r.Uniform(0.1, 3.5), 'f', 2) + "\"]";
        });
}

QByteArray ListAnswer(const QString &keyword, int count)
{
    return PandaListAnswer(keyword, count, u"list "_s,
        [](const QString &word, Random &r, qint64 searches, qint64 products) {
            return "{\"keyword\":[" + JsonString(word)
                + "],\"categoryNm\":\"수납/정리용품\",\"searchCnt\":" + Int(searches)
                + ",\"prodCnt\":" + Int(products)
                + ",\"comp\":" + Real(double(products) / double(searches)) + ",\"cvr\":"
                + Real(r.Uniform(0.1, 3.5)) + ",\"bid\":\"" + Grouped(r.Between(7, 400) * 10)
                + "\",\"prodPrcAvg\":" + Int(r.Between(5000, 150'000)) + '}';
        });
}

QByteArray GraphAnswer(const QString &keyword, QDate start, QDate end)
{
    QList<QByteArray> keys;
    QList<QByteArray> values;
    // A missing, reversed or over-4000-day range gives empty keys and values.
    if (start.isValid() && end.isValid() && start <= end && start.daysTo(end) <= 4000) {
        Random r(u"graph "_s + keyword);
        const double level = r.Uniform(100, 30'000);
        const double peak = r.Uniform(0, 365);
        // One keyword in three sells mostly in one season, the others all year round.
        const bool seasonal = r.Between(0, 2) == 0;
        // Noise is drawn day by day from start, so the same day can get a different value when the
        // range starts on another date.
        for (QDate day = start; day <= end; day = day.addDays(1)) {
            // 1 at the peak, 0 half a year away.
            const double wave
                = (1 + std::cos(2 * std::numbers::pi * (day.dayOfYear() - peak) / 365.0)) / 2;
            // A seasonal keyword ranges from 0.1 to 2.0 times its level and stays low away from
            // its peak. The others range from 0.6 to 1.4.
            const double season = seasonal ? 0.1 + 1.9 * std::pow(wave, 6) : 0.6 + 0.8 * wave;
            const double noise = r.Uniform(0.85, 1.15);
            keys.append('"' + day.toString(u"yyyy.MM.dd"_s).toUtf8() + '"');
            values.append(Int(qint64(level * season * noise)));
        }
    }
    return "{\"success\":true,\"items\":{\"keys\":[" + keys.join(',') + "],\"values\":["
        + values.join(',') + "]}}";
}

QByteArray ProductRankAnswer(const QString &keyword, const QString &mall, const QByteArray &base,
    const SimulatedFigures *figures)
{
    Random r(u"rank "_s + keyword);
    // Without figures, three keywords in four are ranked. With figures, a rank of 0 or below means
    // not ranked.
    const bool ranked = r.Between(0, 3) != 0;
    qint64 rank = r.Between(1, 400);
    if (figures)
        rank = figures->rank;
    if (figures ? rank <= 0 : !ranked)
        return "{\"success\":true,\"items\":[]}";
    // There are 40 places per page: rank 40 is page 1, place 40, and rank 41 is page 2, place 1.
    const qint64 page = (rank - 1) / 40 + 1;
    const QString rankText = QStringLiteral("%1페이지 %2위").arg(page).arg((rank - 1) % 40 + 1);
    return "{\"success\":true,\"items\":[{\"rank\":" + Int(rank)
        + ",\"rankStr\":" + JsonString(rankText) + ",\"page\":" + Int(page)
        + ",\"prodNm\":" + JsonString(keyword + u' ' + mall) + ",\"mallNm\":" + JsonString(mall)
        + ",\"imageUrl\":\"" + base + "/images/generic-1.png\"}]}";
}

namespace {

// Every linked keyword is searched as often; its products grow with its place in the list.
constexpr qint64 LinkedSearches = 100'000;

qint64 LinkedProducts(int position)
{
    // Position 0 has 1500 products and position 1 has 2500. With 100,000 searches the ratios are
    // 0.015 and 0.025, rising in list order.
    return 1000 * qint64(position + 1) + 500;
}

} // namespace

QByteArray LinkedRelatedKeywordsAnswer(const QString &keyword, const QStringList &keywords)
{
    QList<QByteArray> items;
    for (int i = 0; i < keywords.size(); ++i)
        items.append("{\"keyword\":" + JsonString(keywords[i]) + ",\"rank\":" + Int(i + 1) + '}');
    return "{\"status\":\"success\",\"data\":{\"keyword\":" + JsonString(keyword)
        + ",\"keywords\":[" + items.join(',') + "]}}";
}

QByteArray LinkedKeywordRecord(const QString &keyword, int position)
{
    // A quarter of the searches are PC, 25,000; the other 75,000 are mobile.
    const qint64 pc = LinkedSearches / 4;
    return "{\"keyword\":" + JsonString(keyword)
        + ",\"fitPredict\":{\"shopping\":0.5,\"search\":0.5},\"firstCategory\":"
        + Int(CategoryId(keyword)) + ",\"monthly\":{\"pc\":" + Int(pc)
        + ",\"mobile\":" + Int(LinkedSearches - pc) + ",\"total\":" + Int(LinkedSearches)
        + ",\"pc_click_r\":1.5,\"mobile_click_r\":2.5},\"prdCnt\":" + Int(LinkedProducts(position))
        + ",\"bid\":{\"pc_bid\":100,\"mobile_bid\":100}}";
}

QByteArray LinkedTableAnswer(const QStringList &keywords)
{
    QList<QByteArray> rows;
    for (int i = 0; i < keywords.size(); ++i)
        rows.append("[" + JsonString(keywords[i]) + ",[\"쇼핑\"],\"수납/정리용품\",\""
            + Grouped(LinkedSearches) + "\",\"" + Grouped(LinkedProducts(i)) + "\",\""
            + QByteArray::number(double(LinkedProducts(i)) / double(LinkedSearches), 'f', 3)
            + "\",\"1.5\"]");
    return "{\"success\":true,\"total\":" + Int(keywords.size()) + ",\"data\":[" + rows.join(',')
        + "]}";
}

QByteArray LinkedListAnswer(const QStringList &keywords)
{
    QList<QByteArray> rows;
    for (int i = 0; i < keywords.size(); ++i)
        rows.append("{\"keyword\":[" + JsonString(keywords[i])
            + "],\"categoryNm\":\"수납/정리용품\",\"searchCnt\":" + Int(LinkedSearches)
            + ",\"prodCnt\":" + Int(LinkedProducts(i))
            + ",\"comp\":" + Real(double(LinkedProducts(i)) / double(LinkedSearches), 3)
            + ",\"cvr\":1.5,\"bid\":\"1,000\",\"prodPrcAvg\":10000}");
    return "{\"success\":true,\"total\":" + Int(keywords.size()) + ",\"data\":[" + rows.join(',')
        + "]}";
}

} // namespace kwtest::synthetic
