/*
 * Turns the service records into the text cells of the result lists. The two summary columns are
 * built as (row, column, text) cells, and the keyword and PANDA rows as ordered text lists whose
 * first entry, the row number, is left empty. Competition texts are computed through
 * CompetitionText from the same formatted counts that are displayed. SummaryCompetitionColours and
 * ComparedFigures work on what the summary builders produce, through the shared row constants.
 */
#include "core/research/QueryRows.h"

#include "core/research/ValueFormat.h"
#include "core/results/ListSorting.h"
#include "core/runtime/NumberText.h"

namespace kw {
namespace {

const QString Dashes = QStringLiteral("--");

QString Percent(int value)
{
    // Appends the percent sign to the plain number text, so the value is taken as already a
    // percentage, not a fraction.
    return NumberText(value, Unlimited, false) + u'%';
}

} // namespace

QList<CellText> SummaryItemscoutCells(const StatsRecord &s, const TabSectionRecord &tab)
{
    constexpr int c = SummaryItemscoutColumn;
    // Both counts are formatted once and reused, so the competition cell is computed from the same
    // texts shown in rows 1 and 2.
    const QString searches = IntText(s.totalSearchCount);
    const QString products = IntText(s.totalProductCount);
    // This column leaves rows 4, 8, 10 to 13, 18 and 19 unwritten. Row 20 joins the section order
    // and the tab order with four dashes: 3 and 1 give "3----1".
    return {
        {0, c, s.keyword},
        {1, c, searches},
        {2, c, products},
        {3, c, CompetitionText(products, searches)},
        {5, c, NumberText(s.averagePrice, Unlimited, true)},
        {6, c, NumberText(s.salesAmount, Unlimited, true)},
        {7, c, IntText(s.saleCount)},
        {9, c, IntText(s.averageAdPrice)},
        {14, c, Percent(s.soldProductPercent)},
        {15, c, Percent(s.tieProductPercent)},
        {16, c, Percent(s.overseaProductPercent)},
        // No statistics field stands for the exposure rate.
        {17, c, Dashes},
        {20, c,
            IntText(tab.shoppingSectionOrder) + QStringLiteral("----")
                + IntText(tab.shoppingTabOrder)},
        {21, c, tab.quotientDescription + QStringLiteral("----") + IntText(tab.quotient)},
    };
}

QList<CellText> SummaryPandaCells(const RealtimeRecord &r)
{
    constexpr int c = SummaryPandaColumn;
    // The integer reading is preferred. When it is "0", either because the value is a real zero or
    // because keywordComp was written with a fraction such as 0.45, the real is written with two
    // decimals instead.
    QString competition = IntText(r.keywordCompInt);
    if (competition == u"0")
        competition = NumberText(r.keywordCompReal, 2, false);
    // totPurchaseAmt is in thousands. It is widened to 64 bits before the multiplication by 1000,
    // so 3000000 gives 3000000000 rather than overflowing int.
    return {
        {0, c, r.keyword},
        {1, c, IntText(r.searchCnt)},
        {2, c, IntText(r.prodCnt)},
        {3, c, competition},
        {5, c, NumberText(r.prodAvgPrc, Unlimited, true)},
        {6, c, NumberText(double(std::int64_t(r.totPurchaseAmt) * 1000), Unlimited, true)},
        {7, c, IntText(r.purchaseSum)},
        {9, c, IntText(r.firstBid)},
        {14, c, Dashes},
        {15, c, Dashes},
        {16, c, Dashes},
        {17, c, Dashes},
        {20, c, IntText(r.rival)},
        {21, c, Dashes},
    };
}

QList<ColouredCell> SummaryCompetitionColours(int column, const QString &competitionText)
{
    // The lists' own rule: dark green below 0.31, then blue between 0.3 and 1.
    QList<ColouredCell> cells;
    // One cell is added for each colour that CompetitionColours returns, all on the competition
    // row; an empty result gives an empty list.
    for (const CellColour &colour : CompetitionColours(competitionText))
        cells.append({SummaryCompetitionRow, column, colour});
    return cells;
}

ServiceFigures ComparedFigures(const QList<CellText> &column)
{
    ServiceFigures figures;
    // Only the search row and the competition row are taken. A row given twice keeps the later
    // cell, and a missing row leaves its figure at its default.
    for (const CellText &cell : column) {
        if (cell.row == SummarySearchRow)
            figures.searchVolume = cell.text;
        else if (cell.row == SummaryCompetitionRow)
            figures.competition = cell.text;
    }
    return figures;
}

QStringList KeywordRowTexts(const KeywordRecord &k, int fitDecimals)
{
    // total feeds both the visible total column and the competition text at position 10.
    const QString total = IntText(k.monthlyTotal);
    const QString products = IntText(k.prdCnt);
    // Positions 0, 2 and 4 stay empty. Position 5 is the first category, and 6 and 7 are the PC
    // and mobile monthly counts, the three texts that IsEmptyKeywordRow checks.
    return {
        QString(),
        k.keyword,
        QString(),
        NumberText(k.fitPredictShopping, fitDecimals, false),
        QString(),
        IntText(k.firstCategory),
        IntText(k.monthlyPc),
        IntText(k.monthlyMobile),
        total,
        products,
        CompetitionText(products, total),
        IntText(k.pcBid),
        IntText(k.mobileBid),
        NumberText(k.monthlyPcClickRate, 2, false),
        NumberText(k.monthlyMobileClickRate, 2, false),
    };
}

bool IsEmptyKeywordRow(const QStringList &rowTexts)
{
    // value() gives an empty text past the end of the list, so a row with fewer than 8 texts is
    // never judged empty.
    return rowTexts.value(5) == u"0" && rowTexts.value(6) == u"0" && rowTexts.value(7) == u"0";
}

QStringList PandaTableRowTexts(const TableRow &row)
{
    QString kinds;
    for (const QString &kind : row.field1)
        kinds += u' ' + kind;
    QString traffic = row.field3;
    // Must run before the ReadDecimal below, because the separator-free `traffic` is what gets
    // parsed.
    const QString trafficText = CompactNumberText(traffic); // leaves `traffic` without separators
    // These are copies because CompactNumberText changes the text it is given.
    QString products = row.field4;
    QString competition = row.field5;
    // The last column is traffic times the square of field6, written with 0 decimals: traffic
    // 1,200 and field6 0.5 give 1200 × 0.25 = 300.
    const double a = ReadDecimal(traffic);
    const double b = ReadDecimal(row.field6);
    return {
        QString(),
        row.field0,
        row.field2,
        kinds,
        CompactNumberText(products),
        trafficText,
        CompactNumberText(competition),
        row.field6,
        NumberText(a * b * b, 0, false),
    };
}

QStringList PandaListRowTexts(const ListRecord &r)
{
    const QString searches = IntText(r.searchCnt);
    const QString conversion = NumberText(r.cvr, Unlimited, false);
    // The searches and the conversion rate are read back from their own texts, so the score uses
    // the values as displayed: 1000 searches and cvr 0.2 give 1000 × 0.04 = 40.
    const double s = ReadDecimal(searches);
    const double v = ReadDecimal(conversion);
    return {
        QString(),
        r.keyword,
        r.categoryName,
        QString(),
        IntText(r.prodCnt),
        searches,
        NumberText(r.comp, Unlimited, false),
        conversion,
        r.bid,
        IntText(r.prodPrcAvg),
        NumberText(s * v * v, 0, false),
    };
}

QString FillStatusText(int counter, int total)
{
    // counter and total fill the two placeholders in that order, for example "3/10".
    return QStringLiteral("正在插入超级列表框......         %1/%2").arg(counter).arg(total);
}

} // namespace kw
