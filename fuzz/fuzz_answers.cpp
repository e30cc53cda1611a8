// libFuzzer target for the readers of the service answers: the first input byte picks the
// reader, the rest is the answer (UTF-8, as the request functions decode it). Each answer goes
// on to the row texts the query writes from it, and what must always hold is checked: no
// crash, one record for each element the answer holds, no row with more cells than its list
// has columns, summary cells inside the summary.

#include "core/json/PointerJson.h"
#include "core/research/ItemscoutClient.h"
#include "core/research/PandaRankClient.h"
#include "core/research/QueryRows.h"
#include "core/research/SearchTrend.h"
#include "core/results/ListDefinitions.h"
#include "core/results/ResultListTexts.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei;

namespace {

// abort() ends the run as a crash, so libFuzzer reports it and keeps the input that caused it.
void Check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Counts the columns by parsing the list's own column definition text.
int ColumnCount(kw::ResultListKind kind)
{
    return int(kw::ReadColumnsText(kw::ColumnsTextFor(kind)).size());
}

void CheckRow(const QStringList &row, kw::ResultListKind kind)
{
    // Indexed by int(kind), so this order must follow the enum's values from Summary to
    // PandaCategory. It is static, so the definitions are parsed once per process.
    static const int counts[] = {ColumnCount(kw::ResultListKind::Summary),
        ColumnCount(kw::ResultListKind::ItemscoutRelated),
        ColumnCount(kw::ResultListKind::ItemscoutCategory),
        ColumnCount(kw::ResultListKind::PandaRelated),
        ColumnCount(kw::ResultListKind::PandaCategory)};
    Check(row.size() <= counts[int(kind)], "no cell beyond the last column");
    // The first cell of a row must stay empty.
    Check(row.first().isEmpty(), "column 0 is left for the row number");
}

void CheckSummaryCells(const QList<kw::CellText> &cells, int column)
{
    static const int rows
        = int(kw::ReadRowsText(kw::RowsTextFor(kw::ResultListKind::Summary)).size());
    static const int columns = ColumnCount(kw::ResultListKind::Summary);
    // Each cell must lie in a defined summary row and in the column given, and that column must be
    // one the summary defines.
    for (const kw::CellText &cell : cells)
        Check(cell.row >= 0 && cell.row < rows && cell.column == column && column < columns,
            "summary cell inside the summary");
    // cells.value(3) gives an empty cell when there are fewer than four, so the competition text
    // is then empty.
    const QString competition = cells.value(3).text;
    // Every colour returned must sit on the competition row of the same column.
    for (const kw::ColouredCell &coloured : kw::SummaryCompetitionColours(column, competition))
        Check(coloured.row == kw::SummaryCompetitionRow && coloured.column == column,
            "competition colour on the competition cell");
}

// One record for each element the answer holds, each making a row that fits its list.
template<typename Record, typename RowTexts>
void CheckRows(
    const QList<Record> &records, int elements, RowTexts rowTexts, kw::ResultListKind kind)
{
    // The element count comes from an independent parse of the answer, and the reader must match
    // it exactly.
    Check(records.size() == elements, "one record per element");
    for (const Record &record : records) {
        // Every record's row is checked against its list's column count. IsEmptyKeywordRow is only
        // called, to run it on these rows.
        const QStringList row = rowTexts(record);
        CheckRow(row, kind);
        (void)kw::IsEmptyKeywordRow(row);
    }
}

// The number of elements of the answer's "data" array, as the list readers see it.
int DataCount(const QString &answer)
{
    // An answer that does not parse counts as 0 elements, so the readers must then return no
    // records.
    rg_YYJSONZhiDouDuiXiangLei document;
    if (!document.Parse(answer))
        return 0;
    return document.GetArray(u"data").Count();
}

void ReadAnswer(int reader, const QString &answer)
{
    // The reader is data[0] % 12, so 0 to 11, and 11 falls to the default case.
    switch (reader) {
    case 0: {
        const QString id = kw::ReadKeywordId(answer);
        // A non-empty id must appear word for word in the answer.
        Check(!id.contains(u'}') && (id.isEmpty() || answer.contains(id)), "keyword id");
        break;
    }
    case 1: {
        const kw::StatsRecord stats = kw::ReadStatsRecord(answer);
        // The two readers must agree on the first category.
        Check(kw::ReadFirstCategory(answer) == stats.firstCategory, "first category both ways");
        CheckSummaryCells(kw::SummaryItemscoutCells(stats, kw::ReadTabSection(answer)),
            kw::SummaryItemscoutColumn);
        break;
    }
    case 2: {
        const QStringList path = kw::ReadCategoryPath(answer);
        // The path cannot have more entries than the answer has characters.
        Check(path.size() <= answer.size(), "category path");
        break;
    }
    case 3: {
        const kw::TabSectionRecord tab = kw::ReadTabSection(answer);
        CheckSummaryCells(
            kw::SummaryItemscoutCells(kw::StatsRecord(), tab), kw::SummaryItemscoutColumn);
        break;
    }
    case 4: {
        const QStringList keywords = kw::ReadKeywordTexts(answer);
        // No more texts than occurrences of the keyword":" marker. Each text must be free of
        // quotes and found in the answer.
        Check(keywords.size() <= answer.count(u"keyword\":\""_s), "one text per marker");
        for (const QString &keyword : keywords)
            Check(!keyword.contains(u'"') && answer.contains(keyword), "keyword text");
        break;
    }
    case 5:
        CheckRows(
            kw::ReadKeywordDataList(answer), DataCount(answer),
            [](const kw::KeywordRecord &record) { return kw::KeywordRowTexts(record, 3); },
            kw::ResultListKind::ItemscoutRelated);
        break;
    case 6: {
        rg_YYJSONZhiDouDuiXiangLei document;
        // This list's element count is the member count of the object at /data/data, not an array
        // length.
        const int members
            = document.Parse(answer) ? document.GetObjectAt(u"/data/data").MemberCount() : 0;
        CheckRows(
            kw::ReadCategoryKeywords(answer), members,
            [](const kw::KeywordRecord &record) { return kw::KeywordRowTexts(record, 2); },
            kw::ResultListKind::ItemscoutCategory);
        break;
    }
    case 7:
        CheckSummaryCells(kw::SummaryPandaCells(kw::ReadRealtime(answer)), kw::SummaryPandaColumn);
        break;
    case 8:
        CheckRows(kw::ReadKeywordTable(answer), DataCount(answer), kw::PandaTableRowTexts,
            kw::ResultListKind::PandaRelated);
        break;
    case 9:
        CheckRows(kw::ReadKeywordList(answer), DataCount(answer), kw::PandaListRowTexts,
            kw::ResultListKind::PandaCategory);
        break;
    case 10: {
        kw::SearchTrend trend;
        kw::ReadSearchGraph(answer, trend);
        // What the chart gets is JSON text of its own making, or nothing.
        rg_YYJSONZhiDouDuiXiangLei keys;
        rg_YYJSONZhiDouDuiXiangLei values;
        Check(trend.keysText.isEmpty() || keys.Parse(trend.keysText), "keys text is JSON");
        Check(trend.valuesText.isEmpty() || values.Parse(trend.valuesText), "values text is JSON");
        (void)kw::SearchTrendOptionText(trend);
        // The trend's figures hold together, and the season's mark is JSON.
        const kw::TrendInsight insight = kw::SearchTrendInsight(trend, true);
        // The month count drives both checks. For example, 15 months need last12 but no
        // previous12, and 24 months need both.
        const qsizetype months = insight.monthly.size();
        Check(insight.last12.has_value() == (months >= 12), "last12 once there are 12 months");
        Check(insight.previous12.has_value() == (months >= 24), "previous12 with 24 months");
        Check(insight.seasonal.has_value() && insight.season.has_value(), "seasonal answered");
        // seasonal is true exactly when season is non-empty. A season holds at most three months.
        Check(*insight.seasonal == !insight.season->isEmpty() && insight.season->size() <= 3,
            "season of one to three months");
        // months >= 12 is tested first, so cend() - 12 never goes before the start of monthly.
        for (const QString &month : *insight.season)
            Check(months >= 12
                    && std::any_of(insight.monthly.cend() - 12, insight.monthly.cend(),
                        [&](const kw::MonthSum &m) { return m.month == month; }),
                "season inside the last 12 months");
        Check(!insight.peakMonth || (*insight.peakMonth >= 1 && *insight.peakMonth <= 12),
            "peak month 1-12");
        // A peak month and a next peak are both set or both unset.
        Check(insight.peakMonth.has_value() == insight.nextPeak.has_value(), "next peak with peak");
        const QString mark = kw::SeasonMarkOption(trend, insight);
        rg_YYJSONZhiDouDuiXiangLei markJson;
        Check(mark.isEmpty() || markJson.Parse(mark), "season mark is JSON");
        break;
    }
    default: {
        // The default case takes reader 11. Any input, unparsable ones included, must leave a root
        // that is an array or an object.
        const auto items = kw::ReadProductRank(answer);
        const Json::Value &root = items.Root();
        Check(root.isArray() || root.isObject(), "product rank items are an array or object");
        (void)items.GetText(u"//[0].rank"_s);
        (void)items.GetText(u"//[0].rankStr"_s);
        (void)items.ToText();
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Returning -1 for empty input tells libFuzzer not to add it to the corpus.
    if (size == 0)
        return -1;
    // The selector byte is skipped, and the rest is decoded as the answer.
    const QString answer
        = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    ReadAnswer(data[0] % 12, answer);
    return 0;
}
