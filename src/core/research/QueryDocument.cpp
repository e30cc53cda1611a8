/*
 * Writes the JSON document of a finished query by hand as indented bytes, and converts failed
 * steps between QueryOutcomes, StepError records, a QJsonArray and display text. QueryDocumentJson
 * walks a MemoryQueryTarget in a fixed member order: keyword, category path, history flag, cookie
 * state, the lists, both pictures, the chart, the trend, then the errors. It hands each list to
 * ListJson and the errors to StepErrorsJson. StepErrorsArray and ReadStepErrors use the same six
 * member names, so an array written by one reads back through the other.
 */
#include "core/research/QueryDocument.h"

#include "core/insight/InsightTexts.h"
#include "core/json/JsonOutput.h"
#include "core/results/CellColours.h"

#include <QJsonObject>

#include <array>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// One list: its column titles, its rows as the list holds them, its cell colours.
QByteArray ListJson(const ResultTable &table, const QByteArray &indent)
{
    // Every row is cut or padded to the title count, so each entry of "rows" has as many texts as
    // "columns": a row of 3 texts under 5 titles gains two empty texts.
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
    // Colours come from the shared registry, looked up by the table's address. Each is written as
    // [row, column, text colour, back colour], and a table without colours gives an empty array.
    const QList<ColouredCell> cells = CellColourRegistry::Instance().CellsOf(&table);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const ColouredCell &c = cells[i];
        out += (i ? ", " : "") + QByteArray("[") + QByteArray::number(c.row) + ", "
            + QByteArray::number(c.column) + ", " + QByteArray::number(c.colour.text) + ", "
            + QByteArray::number(c.colour.back) + ']';
    }
    return out + "]\n" + indent + '}';
}

// Any key other than the Pandarank key, an empty or unknown one included, is named as itemscout.
QString ServiceNameOfKey(const QString &key)
{
    return ServiceName(key == ServiceKey(QueryService::Pandarank) ? QueryService::Pandarank
                                                                  : QueryService::Itemscout);
}

} // namespace

QList<StepError> StepErrors(const QueryOutcomes &outcomes)
{
    QList<StepError> errors;
    // Only failed steps appear, in QueryStep order, because Failures walks the steps in that
    // order.
    for (const StepFailure &failure : outcomes.Failures())
        errors.append(
            {ServiceKey(ServiceOf(failure.step)), StepKey(failure.step), StepName(failure.step),
                failure.outcome.KindName(), failure.outcome.httpStatus, failure.outcome.Text()});
    return errors;
}

QJsonArray StepErrorsArray(const QList<StepError> &errors)
{
    QJsonArray array;
    for (const StepError &e : errors)
        array.append(QJsonObject {{u"service"_s, e.service}, {u"step"_s, e.step},
            {u"stepName"_s, e.stepName}, {u"kind"_s, e.kind}, {u"httpStatus"_s, e.httpStatus},
            {u"error"_s, e.error}});
    return array;
}

QList<StepError> ReadStepErrors(const QJsonArray &errors)
{
    QList<StepError> read;
    for (const QJsonValue &value : errors) {
        const QJsonObject e = value.toObject();
        // Missing or mistyped members read as the empty text and httpStatus 0, so each array
        // element still gives one record; an element that is not an object gives a record of empty
        // values.
        read.append({e.value(u"service"_s).toString(), e.value(u"step"_s).toString(),
            e.value(u"stepName"_s).toString(), e.value(u"kind"_s).toString(),
            e.value(u"httpStatus"_s).toInt(), e.value(u"error"_s).toString()});
    }
    return read;
}

QString StepErrorsText(const QList<StepError> &errors)
{
    QStringList parts;
    for (const StepError &e : errors)
        parts.append(ServiceNameOfKey(e.service) + u' ' + e.stepName + u": "_s + e.error);
    // Joined with the full-width semicolon, the same separator QueryOutcomes::Describe uses.
    return parts.join(u"；");
}

QByteArray StepErrorsJson(const QList<StepError> &errors, const QByteArray &indent)
{
    if (errors.isEmpty())
        return "[]";
    QByteArray out = "[";
    for (qsizetype i = 0; i < errors.size(); ++i) {
        const StepError &e = errors[i];
        // The first element gets only a newline and later ones a comma and a newline, so no
        // trailing comma appears. Each element sits on its own line at `indent` plus two blanks.
        out += (i ? ",\n" : "\n") + indent + "  {\"service\": " + JsonText(e.service)
            + ", \"step\": " + JsonText(e.step) + ", \"stepName\": " + JsonText(e.stepName)
            + ", \"kind\": " + JsonText(e.kind) + ", \"httpStatus\": "
            + QByteArray::number(e.httpStatus) + ", \"error\": " + JsonText(e.error) + '}';
    }
    return out + '\n' + indent + ']';
}

QByteArray QueryDocumentJson(const MemoryQueryTarget &target, const QString &keyword,
    bool cookieLoaded, const QList<StepError> &errors)
{
    // An unknown history result (no value) is written as 0, the same as a failed insert.
    const std::optional<bool> inserted = target.HistoryInserted();
    QByteArray out = "{\n  \"keyword\": " + JsonText(keyword)
        + ",\n  \"categoryPath\": " + JsonText(target.CategoryLabelText())
        + ",\n  \"historyInsert\": " + (inserted.value_or(false) ? "1" : "0")
        + ",\n  \"serviceCookie\": " + (cookieLoaded ? "\"loaded\"" : "\"none\"")
        + ",\n  \"lists\": {";
    // Lists follow QueryListKinds order, each under its ListKey. ListJson gets a four-blank indent
    // so that its members line up under the key.
    for (size_t i = 0; i < QueryListKinds.size(); ++i)
        out += (i ? ",\n" : "\n") + QByteArray("    \"") + ListKey(QueryListKinds[i]).toUtf8()
            + "\": " + ListJson(target.Table(QueryListKinds[i]), "    ");
    out += "\n  },\n  \"images\": {";
    // Both pictures are written even when empty, each as its address and only the byte count,
    // never the bytes themselves.
    const std::array<std::pair<QueryPicture, const char *>, 2> pictures {
        {{QueryPicture::Itemscout, "itemscout"}, {QueryPicture::Panda, "panda"}}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto picture = target.PictureOf(pictures[i].first);
        out += (i ? ",\n" : "\n") + QByteArray("    \"") + pictures[i].second
            + "\": {\"url\": " + JsonText(picture.address)
            + ", \"bytes\": " + QByteArray::number(picture.bytes.size()) + '}';
    }
    const MemoryQueryTarget::TrendChart chart = target.SearchTrendChart();
    // chart.option is written as one JSON string, not embedded as an object.
    out += "\n  },\n  \"chart\": {\"startDate\": " + JsonText(chart.trend.startDate)
        + ", \"endDate\": " + JsonText(chart.trend.endDate)
        + ",\n    \"option\": " + JsonText(chart.option) + '}';
    out += ",\n  \"trend\": " + TrendInsightJson(target.Insight(), "  ");
    out += ",\n  \"errors\": " + StepErrorsJson(errors, "  ");
    // The document ends with a newline, so successive documents printed together start on fresh
    // lines.
    return out + "\n}\n";
}

} // namespace kw
