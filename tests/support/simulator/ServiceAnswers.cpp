/*
 * Turns a parsed simulator request into an HTTP answer. `Answer` picks the service; the
 * per-service methods match the method and path, decode the keyword and choose an answer source.
 * The usual order is keyword figures or links passed by the test, then the `generatedRecords`
 * override, then a fixture file, and last a synthetic answer. Answers may contain the `{{base}}`
 * placeholder, which `Answer` replaces with the simulator's address. Ids made up by `KeywordId`
 * are stored under `m_lock` so that `Stats` can map them back to their keyword.
 */
#include "support/simulator/ServiceAnswers.h"

#include "support/simulator/FixtureStore.h"
#include "support/simulator/ServiceSimulator.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace kwtest {
namespace {

using FormFields = QList<QPair<QByteArray, QString>>;

// Synthetic answers are built with this placeholder, and fixture files may contain it too.
// `Answer` substitutes it after the body is built.
const QByteArray BasePlaceholder = "{{base}}";
const QString MallWithFixtures = u"켈마른"_s;

QString Decode(const QByteArray &encoded)
{
    // Percent escapes are decoded first, then the bytes are read as UTF-8 into a QString.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

// Fields of a form body or query string, values decoded, in order (repeated names kept).
FormFields Fields(const QByteArray &text)
{
    // For example, "a=1&b&&c=" gives (a,"1"), (b, null text) and (c,""). Names are compared raw
    // and are not percent-decoded.
    FormFields fields;
    for (const QByteArray &pair : text.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            fields.append({pair, QString()});
        else
            fields.append({pair.left(equals), Decode(pair.mid(equals + 1))});
    }
    return fields;
}

QString Field(const FormFields &fields, const QByteArray &name)
{
    // Returns the first field with that name, or a null text when there is none.
    for (const auto &[key, value] : fields)
        if (key == name)
            return value;
    return {};
}

HttpResponse Json(const QByteArray &body, int status = 200)
{
    // Every JSON answer, including the "fail" bodies, uses status 200 unless a caller passes
    // another.
    HttpResponse response = HttpResponse::Text(body, "application/json; charset=utf-8");
    response.status = status;
    return response;
}

HttpResponse NotFound()
{
    return Json(R"({"status":"fail","message":"not found"})", 404);
}

// The keyword's fixture file if it has one, else the made-up answer.
QByteArray FixtureOr(const FixtureStore &fixtures, const QString &service, const QString &keyword,
    const QString &name, const std::function<QByteArray()> &madeUp)
{
    // The fallback runs only when the keyword is in the index and has this particular file as
    // well.
    if (const FixtureStore::Keyword *known = fixtures.FindKeyword(keyword))
        if (std::optional<QByteArray> answer = fixtures.Answer(service, *known, name))
            return *answer;
    return madeUp();
}

} // namespace

HttpResponse ServiceAnswers::Answer(const ServiceRequest &request, const QByteArray &base,
    int generatedRecords, const KeywordLinkMap &links, const KeywordFigureMap &figures)
{
    HttpResponse response;
    switch (request.service) {
    case SimulatedService::Itemscout:
        response = Itemscout(request, generatedRecords, links, figures);
        break;
    case SimulatedService::Pandarank:
        response = Pandarank(request, generatedRecords, links, figures);
        break;
    case SimulatedService::Images:
        // Returns early so the PNG bytes skip placeholder substitution.
        return Image(request);
    }
    // Substitution covers both fixture and synthetic bodies, including error answers, where it has
    // no effect.
    response.body.replace(BasePlaceholder, base);
    return response;
}

HttpResponse ServiceAnswers::Itemscout(const ServiceRequest &request, int generatedRecords,
    const KeywordLinkMap &links, const KeywordFigureMap &figures)
{
    const QByteArray path = request.Path();
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    const QString service = u"itemscout"_s;
    auto keywordAfter = [&](const QByteArray &prefix) { return Decode(path.mid(prefix.size())); };

    // Apart from the data-list and category branches, the keyword is read only from the form field
    // or the path.
    if (post && path == "/api/keyword")
        return KeywordId(Field(Fields(request.body), "keyword"));
    // 22 is the length of "/api/v2/keyword/stats/", so what remains is the id text.
    if (get && path.startsWith("/api/v2/keyword/stats/"))
        return Stats(path.mid(22), figures);
    if (get && path.startsWith("/api/v2/keyword/search_result_tab_section/")) {
        const QString keyword = keywordAfter("/api/v2/keyword/search_result_tab_section/");
        return Json(FixtureOr(m_fixtures, service, keyword, u"tab-section"_s,
            [&] { return synthetic::TabSectionAnswer(keyword); }));
    }
    if (get && path.startsWith("/api/v2/keyword/related_keywords/")) {
        const QString keyword = keywordAfter("/api/v2/keyword/related_keywords/");
        // A linked keyword takes precedence over both `generatedRecords` and fixtures.
        if (const auto linked = links.constFind(keyword); linked != links.cend())
            return Json(synthetic::LinkedRelatedKeywordsAnswer(keyword, linked->related));
        if (generatedRecords > 0)
            return Json(synthetic::RelatedKeywordsAnswer(keyword, generatedRecords));
        return Json(FixtureOr(m_fixtures, service, keyword, u"related-keywords"_s,
            [&] { return synthetic::RelatedKeywordsAnswer(keyword, synthetic::RelatedCount); }));
    }
    if (get && path.startsWith("/api/v2/keyword/open_market_keywords/")) {
        const QString keyword = keywordAfter("/api/v2/keyword/open_market_keywords/");
        // Linked keywords get an open-market list with zero entries, so their links come only from
        // the related-keyword answer.
        if (links.contains(keyword))
            return Json(synthetic::OpenMarketKeywordsAnswer(keyword, 0));
        if (generatedRecords > 0)
            return Json(synthetic::OpenMarketKeywordsAnswer(keyword, generatedRecords));
        return Json(FixtureOr(m_fixtures, service, keyword, u"open-market-keywords"_s, [&] {
            return synthetic::OpenMarketKeywordsAnswer(keyword, synthetic::OpenMarketCount);
        }));
    }
    if (post && path == "/api/keyword/data/list")
        return KeywordDataList(request.body, generatedRecords, links);
    if (post && path.startsWith("/api/category/") && path.endsWith("/data"))
        return Category(path.mid(14, path.size() - 14 - 5), generatedRecords);
    return NotFound();
}

HttpResponse ServiceAnswers::KeywordId(const QString &keyword)
{
    if (keyword.isEmpty())
        return Json(R"({"status":"fail","message":"keyword is required"})");
    if (const FixtureStore::Keyword *known = m_fixtures.FindKeyword(keyword))
        if (std::optional<QByteArray> answer
            = m_fixtures.Answer(u"itemscout"_s, *known, u"keyword-id"_s))
            return Json(*answer);
    const qint64 id = synthetic::KeywordId(keyword);
    // The lock is needed because `Stats` reads `m_madeUpIds` for later requests. Inserting the
    // same keyword again just rewrites its entry.
    QMutexLocker locker(&m_lock);
    m_madeUpIds.insert(id, keyword);
    return Json(synthetic::KeywordIdAnswer(id));
}

HttpResponse ServiceAnswers::Stats(const QByteArray &idText, const KeywordFigureMap &figures)
{
    bool isNumber = false;
    const qint64 id = Decode(idText).toLongLong(&isNumber);
    QString keyword;
    if (isNumber) {
        // A fixture id with its own stats file is answered from that file and ignores `figures`. A
        // fixture id without one falls through to the synthetic answer under its keyword.
        if (const FixtureStore::Keyword *known = m_fixtures.FindId(id)) {
            if (std::optional<QByteArray> answer
                = m_fixtures.Answer(u"itemscout"_s, *known, u"stats"_s))
                return Json(*answer);
            keyword = known->keyword;
        } else {
            QMutexLocker locker(&m_lock);
            keyword = m_madeUpIds.value(id);
        }
    }
    // Reached when the id is not a number, or when the id was neither in the fixtures nor made up
    // earlier.
    if (keyword.isEmpty())
        return Json(R"({"status":"fail","message":"keyword not found"})");
    const auto set = figures.constFind(keyword);
    // A null figures pointer lets the synthetic answer use its own figures.
    return Json(
        synthetic::StatsAnswer(keyword, BasePlaceholder, set != figures.cend() ? &*set : nullptr));
}

HttpResponse ServiceAnswers::KeywordDataList(
    const QByteArray &body, int generatedRecords, const KeywordLinkMap &links) const
{
    const FormFields fields = Fields(body);
    QList<QByteArray> records;
    // When the seed keyword is linked, each requested keyword gets a linked record numbered by its
    // position, and the list is not padded.
    if (links.contains(Field(fields, "keyword"))) {
        for (const auto &[name, value] : fields)
            if (name == "keywords" && !value.isEmpty())
                records.append(synthetic::LinkedKeywordRecord(value, int(records.size())));
        return Json(synthetic::KeywordDataListAnswer(records));
    }
    auto add = [&](const QString &keyword) {
        records.append(m_fixtures.KeywordRecord(keyword).value_or(
            synthetic::KeywordRecord(keyword, synthetic::CategoryId(keyword))));
    };
    for (const auto &[name, value] : fields)
        if (name == "keywords" && !value.isEmpty())
            add(value);
    const QString seed = Field(fields, "keyword");
    // Pads the list with related keywords of the seed until it reaches `generatedRecords`. For
    // example, 2 requested keywords and 5 records give i = 0, 1, 2. With 0 records nothing is
    // added.
    for (int i = 0; records.size() < generatedRecords; ++i)
        add(synthetic::RelatedKeyword(seed, i));
    return Json(synthetic::KeywordDataListAnswer(records));
}

HttpResponse ServiceAnswers::Category(const QByteArray &idText, int generatedRecords) const
{
    bool isNumber = false;
    const qint64 category = idText.toLongLong(&isNumber);
    // The upper bound is checked because the synthetic answer takes an int.
    if (!isNumber || category <= 0 || category > std::numeric_limits<int>::max())
        return Json(R"({"status":"fail","message":"invalid category"})");
    // A positive `generatedRecords` takes precedence over a category fixture.
    if (generatedRecords > 0)
        return Json(synthetic::CategoryAnswer(int(category), generatedRecords));
    return Json(m_fixtures.CategoryAnswer(category).value_or(
        synthetic::CategoryAnswer(int(category), synthetic::CategoryCount)));
}

HttpResponse ServiceAnswers::Pandarank(const ServiceRequest &request, int generatedRecords,
    const KeywordLinkMap &links, const KeywordFigureMap &figures)
{
    if (request.method != "GET")
        return NotFound();
    const QByteArray path = request.Path();
    const FormFields query = Fields(request.Query());
    const QString service = u"pandarank"_s;

    if (path == "/api/products/rank") {
        const QString keyword = Field(query, "keyword");
        const QString mall = Field(query, "mallNm");
        // Figures from the test come first. After that, only the mall named by `MallWithFixtures`
        // may use a rank fixture; every other mall gets a made-up rank.
        if (const auto set = figures.constFind(keyword); set != figures.cend())
            return Json(synthetic::ProductRankAnswer(keyword, mall, BasePlaceholder, &*set));
        auto madeUp = [&] { return synthetic::ProductRankAnswer(keyword, mall, BasePlaceholder); };
        if (mall != MallWithFixtures)
            return Json(madeUp());
        return Json(FixtureOr(m_fixtures, service, keyword, u"rank"_s, madeUp));
    }
    if (!path.startsWith("/api/keywords/"))
        return NotFound();
    // 14 is the length of "/api/keywords/". For example, "abc/table" gives keyword "abc" and part
    // "table", while "abc" alone gives an empty part, which means the list.
    const QByteArray rest = path.mid(14);
    const qsizetype slash = rest.indexOf('/');
    const QString keyword = Decode(slash < 0 ? rest : rest.left(slash));
    const QByteArray what = slash < 0 ? QByteArray() : rest.mid(slash + 1);
    if (keyword.isEmpty())
        return NotFound();

    if (what == "realtime") {
        if (const auto set = figures.constFind(keyword); set != figures.cend())
            return Json(synthetic::RealtimeAnswer(keyword, BasePlaceholder, &*set));
        return Json(FixtureOr(m_fixtures, service, keyword, u"realtime"_s,
            [&] { return synthetic::RealtimeAnswer(keyword, BasePlaceholder); }));
    }
    const auto linked = links.constFind(keyword);
    if (what == "table") {
        if (linked != links.cend())
            return Json(synthetic::LinkedTableAnswer(linked->related));
        if (generatedRecords > 0)
            return Json(synthetic::TableAnswer(keyword, generatedRecords));
        return Json(FixtureOr(m_fixtures, service, keyword, u"table"_s,
            [&] { return synthetic::TableAnswer(keyword, synthetic::TableCount); }));
    }
    if (what == "graph") {
        // `fromString` gives an invalid date for a missing or malformed value. Such dates reach
        // only the synthetic graph, because a graph fixture ignores the range.
        const QDate start = QDate::fromString(Field(query, "startDate"), u"yyyy.MM.dd"_s);
        const QDate end = QDate::fromString(Field(query, "endDate"), u"yyyy.MM.dd"_s);
        return Json(FixtureOr(m_fixtures, service, keyword, u"graph"_s,
            [&] { return synthetic::GraphAnswer(keyword, start, end); }));
    }
    if (what.isEmpty()) {
        if (linked != links.cend())
            return Json(synthetic::LinkedListAnswer(linked->category));
        if (generatedRecords > 0)
            return Json(synthetic::ListAnswer(keyword, generatedRecords));
        return Json(FixtureOr(m_fixtures, service, keyword, u"list"_s,
            [&] { return synthetic::ListAnswer(keyword, synthetic::ListCount); }));
    }
    // Any other part after the keyword, such as "abc/other", is answered with 404.
    return NotFound();
}

HttpResponse ServiceAnswers::Image(const ServiceRequest &request) const
{
    const QByteArray path = request.Path();
    if (request.method != "GET" || !path.startsWith("/images/"))
        return NotFound();
    // 8 is the length of "/images/". The decoded name must still pass the file-name check in
    // `FixtureStore::Image`, so a rejected or missing picture gives 404.
    const std::optional<QByteArray> png = m_fixtures.Image(Decode(path.mid(8)));
    if (!png)
        return NotFound();
    return HttpResponse::Text(*png, "image/png");
}

} // namespace kwtest
