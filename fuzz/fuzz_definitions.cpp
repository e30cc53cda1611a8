// libFuzzer target for the definition texts: the first input byte picks what the rest (UTF-8)
// is read as: a menu definition, a list's column definition, a list's rows text (loaded into a
// result table whose column and image counts come from the second byte), or the plain records
// of a definition text (any field count; as status bar panes, also their right edges and a pane
// text replaced).
// Checked: no crash, texts written back read back the same, every record and row where the
// reader says it is.

#include "core/results/ListDefinitions.h"
#include "core/results/ResultTable.h"
#include "core/runtime/DefinitionText.h"
#include "core/runtime/MenuDefinition.h"
#include "core/runtime/StatusPanes.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The records of a built menu in the order of the text (a popup before its entries).
void CollectRecords(const QList<kw::MenuEntry> &entries, QList<kw::MenuRecord> &records)
{
    for (const kw::MenuEntry &entry : entries) {
        records.append(entry.record);
        Check(entry.kind == kw::MenuEntry::Kind::Popup || entry.entries.isEmpty(),
            "only popups hold entries");
        CollectRecords(entry.entries, records);
    }
}

void FuzzMenu(const QString &text)
{
    const std::optional<kw::MenuDefinition> menu = kw::ParseMenuDefinition(text);
    if (!menu)
        return;
    QList<kw::MenuRecord> records;
    CollectRecords(menu->popups, records);
    Check(records.size() == (text.count(u'\n')) / kw::MenuRecordFieldCount,
        "every record in the menu");
    for (qsizetype i = 1; i < menu->accelerators.size(); ++i)
        Check(menu->accelerators[i - 1].Value() < menu->accelerators[i].Value(),
            "one accelerator per key combination, ascending");
    for (const kw::MenuAccelerator &accelerator : menu->accelerators)
        Check(kw::MenuKeyOfCode(accelerator.keyCode) != nullptr, "accelerator on a named key");
    // Written back, the records build the same menu.
    const std::optional<kw::MenuDefinition> again
        = kw::ParseMenuDefinition(kw::MenuDefinitionText(records));
    Check(again.has_value(), "written menu reads");
    QList<kw::MenuRecord> againRecords;
    CollectRecords(again->popups, againRecords);
    Check(againRecords == records && again->accelerators == menu->accelerators,
        "written menu reads back the same");
}

void FuzzColumns(const QString &text)
{
    const QList<kw::ListColumn> columns = kw::ReadColumnsText(text);
    Check(columns.size() == (text.count(u'\n') + 1) / kw::ColumnFieldCount, "column count");
    Check(kw::ReadColumnsText(kw::ColumnsTextOf(columns)) == columns, "columns read back");
    kw::ResultTable table;
    table.LoadColumnsText(text);
    Check(table.ColumnCount() == columns.size(), "table columns");
}

void FuzzRows(const QString &text, std::uint8_t shape)
{
    const QList<kw::ListRowRecord> records = kw::ReadRowsText(text);
    Check(kw::ReadRowsText(kw::RowsTextOf(records)) == records, "rows read back");
    const QStringList storeFields = kw::SplitText(kw::TipStoreText(text), u"\n");
    Check(storeFields.size() == (records.isEmpty() ? 0 : 2 * records.size()), "tip store");

    kw::ResultTable table;
    QList<kw::ListColumn> columns(shape & 7);
    table.SetColumns(columns);
    const int images = (shape >> 3) & 3;
    const int states = (shape >> 5) & 3;
    table.LoadRowsText(text, images, states, (shape & 0x80) != 0);
    const QStringList tips = kw::RowTipsOf(records);
    Check(table.RowCount() == tips.size(), "one row per new-row record");
    const int cellsPerRow = std::max(1, table.ColumnCount());
    for (int row = 0; row < table.RowCount(); ++row) {
        Check(table.RowTexts(row).size() == cellsPerRow, "one cell per column");
        Check(table.RowTip(row) == tips[row], "row tip");
        const int state = table.RowState(row);
        Check(state >= 0 && state <= states, "state within the state images");
        for (int column = 0; column < cellsPerRow + 1; ++column) {
            const int icon = table.CellIcon(row, column);
            Check(icon >= -1 && icon < images, "icon within the images");
        }
    }
}

void FuzzRecords(const QString &text, std::uint8_t shape)
{
    // Fields joined again give the text back.
    const QStringList fields = kw::SplitText(text, u"\n");
    Check(kw::JoinDefinitionFields(fields) == text, "fields join back");
    // 1 to 12 fields a record: status bar panes have 5 (width, drawing type, icon, text, tip).
    const int perRecord = shape % 12 + 1;
    const QList<QStringList> records = kw::DefinitionRecords(text, perRecord);
    Check(records.size() == fields.size() / perRecord, "complete records only");
    for (const QStringList &record : records) {
        Check(record.size() == perRecord, "fields per record");
        for (const QString &field : record)
            (void)kw::ReadDefinitionInt(field);
    }
    const auto options = kw::SplitOption(shape & 3);
    for (const QString &field : kw::SplitText(text, u",;\t", options)) {
        if ((shape & 2) != 0)
            Check(!field.isEmpty(), "empty fields dropped");
        if ((shape & 1) != 0 && !field.isEmpty())
            Check(field.front().unicode() > 0x20 && field.back().unicode() > 0x20, "trimmed");
    }
}

void FuzzPanes(const QString &text, std::uint8_t shape)
{
    const QList<kw::StatusPane> panes = kw::ReadStatusPanes(text);
    Check(panes.size() == kw::SplitText(text, u"\n").size() / kw::StatusPaneFieldCount,
        "complete panes only");
    const QList<int> edges = kw::StatusPaneRightEdges(panes);
    Check(edges.size() == panes.size(), "one edge a pane");
    bool border = false;
    for (qsizetype i = 0; i < edges.size(); ++i) {
        if (border)
            Check(edges[i] == 0, "panes after the border pane are 0");
        else if (edges[i] == -1)
            border = true;
        else
            Check(edges[i] >= 0 && (i == 0 || edges[i] >= edges[i - 1]), "edges ascend");
    }
    // A pane's text replaced by a piece of the input (line breaks and all): the same panes,
    // that one with the text on one line.
    const int index = int(shape % (panes.size() + 2)) - 1;
    const QString paneText = text.left(shape);
    const std::optional<QString> changed = kw::WithStatusPaneText(text, index, paneText);
    Check(changed.has_value() == (index >= 0 && index < panes.size()), "only a pane's text");
    if (!changed)
        return;
    QList<kw::StatusPane> expected = panes;
    expected[index].text = kw::ReadStatusPanes(*changed).value(index).text;
    Check(kw::ReadStatusPanes(*changed) == expected, "other panes and fields kept");
    Check(!expected[index].text.contains(u'\n') && !expected[index].text.contains(u'\r'),
        "pane text on one line");
    QString withoutBreaks = paneText;
    withoutBreaks.remove(u'\n').remove(u'\r');
    QString shown = expected[index].text;
    Check(shown.remove(u' ').size() == QString(withoutBreaks).remove(u' ').size(),
        "only line breaks changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return -1;
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    switch (data[0] % 4) {
    case 0:
        FuzzMenu(text);
        break;
    case 1:
        FuzzColumns(text);
        break;
    case 2:
        FuzzRows(text, data[1]);
        break;
    default:
        FuzzRecords(text, data[1]);
        FuzzPanes(text, data[1]);
        break;
    }
    return 0;
}
