#include "cli/QueryCommand.h"

#include "cli/JsonOutput.h"
#include "core/app/KeywordHistory.h"
#include "core/app/ProgramState.h"
#include "core/research/KeywordQuery.h"
#include "core/research/MemoryQueryTarget.h"
#include "core/research/QueryWorkbooks.h"
#include "core/results/CellColours.h"
#include "core/storage/StartupDatabaseSteps.h"

#include <array>

namespace kw::cli {
namespace {

// One list: its column titles, its rows as the list holds them, its cell colours.
QByteArray ListJson(const ResultTable &table, const QByteArray &indent)
{
    const int columns = table.ColumnCount();
    QStringList titles;
    for (int c = 0; c < columns; ++c)
        titles.append(table.GetColumnTitle(c));
    QList<QStringList> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        rows.append(table.RowTexts(r));
        rows.last().resize(columns);
    }
    QByteArray out = "{\n" + indent + "  \"columns\": " + JsonTexts(titles) + ",\n" + indent
        + "  \"rows\": " + JsonRows(rows, indent) + ",\n" + indent + "  \"colours\": [";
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
    const std::optional<bool> inserted = target.HistoryInserted();
    QByteArray out = "{\n  \"keyword\": " + JsonText(keyword)
        + ",\n  \"categoryPath\": " + JsonText(target.CategoryLabelText())
        + ",\n  \"historyInsert\": " + (inserted.value_or(false) ? "1" : "0")
        + ",\n  \"serviceCookie\": " + (cookieLoaded ? "\"loaded\"" : "\"none\"")
        + ",\n  \"lists\": {";
    for (size_t i = 0; i < QueryListKinds.size(); ++i)
        out += (i ? ",\n" : "\n") + QByteArray("    \"") + ListKey(QueryListKinds[i]).toUtf8()
            + "\": " + ListJson(target.Table(QueryListKinds[i]), "    ");
    out += "\n  },\n  \"images\": {";
    const std::array<std::pair<QueryPicture, const char *>, 2> pictures {
        {{QueryPicture::Itemscout, "itemscout"}, {QueryPicture::Panda, "panda"}}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto picture = target.PictureOf(pictures[i].first);
        out += (i ? ",\n" : "\n") + QByteArray("    \"") + pictures[i].second
            + "\": {\"url\": " + JsonText(picture.address)
            + ", \"bytes\": " + QByteArray::number(picture.bytes.size()) + '}';
    }
    const MemoryQueryTarget::TrendChart chart = target.SearchTrendChart();
    out += "\n  },\n  \"chart\": {\"startDate\": " + JsonText(chart.trend.startDate) + ", \"endDate\": "
        + JsonText(chart.trend.endDate) + ",\n    \"option\": " + JsonText(chart.option) + '}';
    return out + "\n}\n";
}

} // namespace

int RunQueryCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString keyword;
    QString workbooks; // --xlsx DIR
    bool keywordSeen = false;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!optionsEnd && argument == u"--xlsx" && i + 1 < arguments.size() && !arguments[i + 1].isEmpty()) {
            workbooks = arguments[++i];
        } else if (!optionsEnd && argument == u"--") {
            optionsEnd = true;
        } else if (!optionsEnd && argument.startsWith(u"--")) {
            err << QStringLiteral("kwdesk-cli: query: unknown option or missing value: %1")
                       .arg(argument)
                << Qt::endl;
            return 2;
        } else if (!keywordSeen) {
            keyword = argument;
            keywordSeen = true;
        } else {
            err << QStringLiteral("kwdesk-cli: query takes one keyword") << Qt::endl;
            return 2;
        }
    }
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
    if (const int written = ResultWritten(out, err); written != 0)
        return written;
    if (!workbooks.isEmpty()) {
        QString failed;
        if (const SpreadsheetStatus status = SaveQueryWorkbooks(*target, workbooks, &failed);
            !status.Ok()) {
            err << QStringLiteral("kwdesk-cli: ") << SpreadsheetMessage(status, failed) << Qt::endl;
            return 1;
        }
    }
    return 0;
}

} // namespace kw::cli
