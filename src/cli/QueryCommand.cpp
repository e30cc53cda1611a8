#include "cli/QueryCommand.h"

#include "core/app/KeywordHistory.h"
#include "core/app/ProgramState.h"
#include "core/research/KeywordQuery.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/results/CellColours.h"
#include "core/storage/StartupDatabaseSteps.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace kw::cli {
namespace {

QByteArray Json(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray JsonTexts(const QStringList &texts)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < texts.size(); ++i)
        out += (i ? ", " : "") + Json(texts[i]);
    return out + ']';
}

// One list: its column titles, its rows as the list holds them, its cell colours.
QByteArray ListJson(const ResultTable &table, const QByteArray &indent)
{
    const int columns = table.ColumnCount();
    QStringList titles;
    for (int c = 0; c < columns; ++c)
        titles.append(table.GetColumnTitle(c));
    QByteArray out = "{\n" + indent + "  \"columns\": " + JsonTexts(titles) + ",\n" + indent
                     + "  \"rows\": [";
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList texts = table.RowTexts(r);
        texts.resize(columns);
        out += (r ? ",\n" : "\n") + indent + "    " + JsonTexts(texts);
    }
    out += (table.RowCount() ? "\n" + indent + "  ]" : QByteArray("]")) + ",\n" + indent
           + "  \"colours\": [";
    const QList<ColouredCell> cells = CellColourRegistry::Instance().CellsOf(&table);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const ColouredCell &c = cells[i];
        out += (i ? ", " : "") + QByteArray("[") + QByteArray::number(c.row) + ", "
               + QByteArray::number(c.column) + ", " + QByteArray::number(c.colour.text) + ", "
               + QByteArray::number(c.colour.back) + ']';
    }
    return out + "]\n" + indent + '}';
}

// The result document of a query whose workers have all ended.
QByteArray Document(const MemoryQueryTarget &target, const QString &keyword, bool cookieLoaded)
{
    static constexpr std::array<std::pair<ResultListKind, const char *>, 5> lists{{
        {ResultListKind::Summary, "summary"},
        {ResultListKind::ItemscoutRelated, "related"},
        {ResultListKind::ItemscoutCategory, "category"},
        {ResultListKind::PandaRelated, "pandaTable"},
        {ResultListKind::PandaCategory, "pandaList"},
    }};
    const std::optional<bool> inserted = target.HistoryInserted();
    QByteArray out = "{\n  \"keyword\": " + Json(keyword) + ",\n  \"categoryPath\": "
                     + Json(target.CategoryLabelText()) + ",\n  \"historyInsert\": "
                     + (inserted.value_or(false) ? "1" : "0") + ",\n  \"serviceCookie\": "
                     + (cookieLoaded ? "\"loaded\"" : "\"none\"") + ",\n  \"lists\": {";
    for (size_t i = 0; i < lists.size(); ++i)
        out += (i ? ",\n" : "\n") + QByteArray("    \"") + lists[i].second
               + "\": " + ListJson(target.Table(lists[i].first), "    ");
    out += "\n  },\n  \"images\": {";
    const std::array<std::pair<QueryPicture, const char *>, 2> pictures{
        {{QueryPicture::Itemscout, "itemscout"}, {QueryPicture::Panda, "panda"}}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto picture = target.PictureOf(pictures[i].first);
        out += (i ? ",\n" : "\n") + QByteArray("    \"") + pictures[i].second
               + "\": {\"url\": " + Json(picture.address)
               + ", \"bytes\": " + QByteArray::number(picture.bytes.size()) + '}';
    }
    const MemoryQueryTarget::TrendChart chart = target.SearchTrendChart();
    out += "\n  },\n  \"chart\": {\"startDate\": " + Json(chart.trend.startDate) + ", \"endDate\": "
        + Json(chart.trend.endDate) + ",\n    \"option\": " + Json(chart.option) + '}';
    return out + "\n}\n";
}

} // namespace

int RunQueryCommand(const QString &keyword, QTextStream &out, QTextStream &err)
{
    if (keyword.isEmpty()) {
        err << QStringLiteral("请输入关键词") << Qt::endl;
        return 2;
    }
    // As the window does at start-up: connect, then the day's cookie (no cookie is ever shown).
    RunStartupDatabaseSteps();
    const bool cookieLoaded = !ServiceCookieText().Get().isEmpty();

    auto target = std::make_shared<MemoryQueryTarget>();
    const auto query = KeywordQuery::Start(target, keyword);
    KeywordHistory::Default().Prepend(keyword);
    if (query) {
        query->DrawSearchTrend();
        query->Wait();
    }
    out << QString::fromUtf8(Document(*target, keyword, cookieLoaded));
    out.flush();
    if (out.status() != QTextStream::Ok) {
        err << QStringLiteral("kwdesk-cli: the result could not be written") << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace kw::cli
