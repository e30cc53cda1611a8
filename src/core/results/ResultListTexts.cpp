/*
 * Holds the column definitions and starting rows of each result list kind. MakeTexts builds one
 * columns text and one rows text per kind into an array indexed by the kind's value. TextsOf
 * builds that array once, on first use, and ColumnsTextFor and RowsTextFor read from it.
 * ColourColumnFor and ListKey map a kind to a column or a name without using the array.
 */
#include "core/results/ResultListTexts.h"

#include "core/results/ListDefinitions.h"

#include <array>
#include <initializer_list>

namespace kw {
namespace {

// One column as written in the tables below; its width and alignment go into the ListColumn
// unchanged.
struct Column
{
    const char16_t *title;
    int width;
    int alignment = 0; // 0 left, 2 right
};

QString ColumnsText(std::initializer_list<Column> columns)
{
    QList<ListColumn> list;
    for (const Column &c : columns)
        list.append({QString::fromUtf16(c.title), c.width, c.alignment, -1, false});
    return ColumnsTextOf(list);
}

// One new row per label: text in column 0, no icon, state, indent, data or tip.
QString LabelRowsText(std::initializer_list<const char16_t *> labels)
{
    QList<ListRowRecord> records;
    for (const char16_t *label : labels)
        records.append({0, -1, -1, 0, 0, QString::fromUtf16(label), QString()});
    return RowsTextOf(records);
}

struct ListTexts
{
    QString columns;
    QString rows;
};

std::array<ListTexts, ResultListKindCount> MakeTexts()
{
    // Shared by both itemscout lists, which have the same 18 columns.
    const QString itemscout = ColumnsText({{u"序号", 50}, {u"关键词", 200}, {u"出处", 50},
        {u"代表分类", 80}, {u"重复次数", 80}, {u"分类", 50}, {u"PC搜索量", 100},
        {u"手机搜索量", 100}, {u"总搜索量", 80}, {u"商品数", 80}, {u"竞争强度", 80},
        {u"PC广告单价", 80}, {u"手机广告单介", 100}, {u"PC点击率", 80}, {u"手机点击率", 100},
        {u"平均点击量", 100}, {u"广告竞争率", 100}, {u"点击广告比率", 100}});
    // The Expand entry is left default, with empty columns and rows texts.
    std::array<ListTexts, ResultListKindCount> texts;
    // The summary is the only kind with starting rows: 22 labels, where each empty label gives a
    // row without one. Its two service columns are right-aligned.
    texts[size_t(ResultListKind::Summary)]
        = {ColumnsText({{u"序号", 150}, {u"itemscout", 200, 2}, {u"PANDA", 200, 2}}),
            LabelRowsText({u"关键词", u"搜索量", u"商品数", u"竞争率", u"", u"平均单价",
                u"6个月销售额", u"6个月销售数量", u"", u"广告单价", u"", u"", u"", u"", u"动销率",
                u"捆绑销售", u"海外购", u"展现率", u"", u"", u"购物排名", u"购物评价"})};
    texts[size_t(ResultListKind::ItemscoutRelated)] = {itemscout, QString()};
    texts[size_t(ResultListKind::ItemscoutCategory)] = {itemscout, QString()};
    texts[size_t(ResultListKind::PandaRelated)]
        = {ColumnsText({{u"序号", 50}, {u"关键词", 200}, {u"分类", 100}, {u"类型", 100},
               {u"商品数", 100}, {u"流量", 100}, {u"竞争率", 100}, {u"购物转换率", 100},
               {u"参考数", 100}}),
            QString()};
    texts[size_t(ResultListKind::PandaCategory)]
        = {ColumnsText({{u"序号", 50}, {u"关键词", 200}, {u"分类", 100}, {u"prodPrcAvg", 50},
               {u"商品数", 150}, {u"流量", 150}, {u"竞争率", 100}, {u"转化率", 80},
               {u"广告费", 100}, {u"平均单价", 150}, {u"参数", 100}}),
            QString()};
    texts[size_t(ResultListKind::Favourites)]
        = {ColumnsText({{u"序号", 50}, {u"关键词", 200}, {u"分类", 150}, {u"prodPrcAvg", 100},
               {u"商品数", 150}, {u"流量", 150}, {u"竞争率", 100}, {u"转化率", 80},
               {u"广告费", 100}, {u"平均单价", 150}, {u"1", 50}, {u"2", 50}}),
            QString()};
    texts[size_t(ResultListKind::History)]
        = {ColumnsText({{u"序号", 50}, {u"时间", 220}, {u"来源", 110}, {u"itemscout 搜索量", 140},
               {u"itemscout 商品数", 140}, {u"itemscout 竞争率", 130}, {u"PANDA 搜索量", 130},
               {u"PANDA 商品数", 130}, {u"PANDA 竞争率", 120}, {u"排名", 120},
               {u"失败原因", 300}}),
            QString()};
    texts[size_t(ResultListKind::Alerts)]
        = {ColumnsText({{u"序号", 50}, {u"时间", 200}, {u"关键词", 220}, {u"提醒", 200},
               {u"之前", 150}, {u"之后", 150}}),
            QString()};
    return texts;
}

const ListTexts &TextsOf(ResultListKind kind)
{
    // A function-local static, built once on the first call and safely initialised even when
    // several threads call at once; every call returns a reference into it.
    static const std::array<ListTexts, ResultListKindCount> texts = MakeTexts();
    return texts[size_t(kind)];
}

} // namespace

QString ColumnsTextFor(ResultListKind kind)
{
    return TextsOf(kind).columns;
}

QString RowsTextFor(ResultListKind kind)
{
    return TextsOf(kind).rows;
}

int ColourColumnFor(ResultListKind kind)
{
    // In the itemscout columns, column 10 is the one titled 竞争强度.
    switch (kind) {
    case ResultListKind::Summary:
    case ResultListKind::ItemscoutRelated:
    case ResultListKind::ItemscoutCategory:
        return 10;
    // In the PANDA lists and the favourites, column 6 is the one titled 竞争率.
    case ResultListKind::PandaRelated:
    case ResultListKind::PandaCategory:
    case ResultListKind::Favourites:
    case ResultListKind::History:
    case ResultListKind::Expand:
    case ResultListKind::Alerts: // beyond its columns: only the current keyword's rows
        return 6;
    }
    // Reached only for a value outside the enumerators, which gets the same column as the second
    // group.
    return 6;
}

QString ListKey(ResultListKind kind)
{
    switch (kind) {
    case ResultListKind::Summary:
        return QStringLiteral("summary");
    case ResultListKind::ItemscoutRelated:
        return QStringLiteral("related");
    case ResultListKind::ItemscoutCategory:
        return QStringLiteral("category");
    case ResultListKind::PandaRelated:
        return QStringLiteral("pandaTable");
    case ResultListKind::PandaCategory:
        return QStringLiteral("pandaList");
    case ResultListKind::Favourites:
        return QStringLiteral("favourites");
    case ResultListKind::History:
        return QStringLiteral("history");
    case ResultListKind::Expand:
        return QStringLiteral("expand");
    case ResultListKind::Alerts:
        return QStringLiteral("alerts");
    }
    // A value outside the enumerators has no name.
    return {};
}

} // namespace kw
