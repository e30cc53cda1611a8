/*
 * Reads the first worksheet of an .xlsx workbook into a SheetContent of sorted rows and cells.
 * ReadSheet follows the package relationships from _rels/.rels to the workbook part, takes the
 * first sheet's relationship id, resolves it to the sheet part, loads each shared-strings part the
 * workbook names, and hands their texts to SheetParser, which scans the sheet's rows and cells.
 * One ItemBudget is shared by the shared strings and the cells, and the zip's unpacked-byte limit
 * is set before any part is read. The public entry points clear the sheet first and again on
 * failure; ReadSheetXml parses given parts directly without a package.
 */
#include "core/results/SpreadsheetReader.h"

#include "core/results/XmlScanner.h"
#include "core/results/ZipPackage.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// Deeper than any part of a real workbook; beyond it a part is taken as built to hurt.
constexpr int DepthLimit = 128;

// Reads one part's XML start to end, refusing document type declarations and endless nesting.
class PartXml final
{
public:
    // Without namespaces elements are told apart by their local names alone, whatever prefix
    // a writer gave them: several times faster on the large parts, where nothing else needs
    // the namespaces.
    enum class Namespaces { Ignored, Processed };

    // Namespace processing is set before the first read; Processed is needed only where an
    // attribute must be matched by namespace URI, as in FirstSheetId.
    PartXml(const QByteArray &xml, QString part, Namespaces namespaces = Namespaces::Ignored)
        : m_xml(xml)
        , m_part(std::move(part))
    {
        m_xml.setNamespaceProcessing(namespaces == Namespaces::Processed);
    }

    // The current element's name without its prefix.
    QStringView Name() const
    {
        // Cuts at the last colon, so a prefixed "x:sheet" and a plain "sheet" compare equal.
        const QStringView name = m_xml.name();
        const qsizetype colon = name.lastIndexOf(u':');
        return colon < 0 ? name : name.mid(colon + 1);
    }

    // Moves to the next start element of the part; false at its end or on an error (see
    // Status). Depth() then tells how deep the element lies (the root is 1).
    bool NextStart() { return NextInside(1); }

    // Moves to the next start element inside the element that was read at depth `depth`;
    // false once that element has ended (its end element is consumed) or on an error.
    bool NextInside(int depth)
    {
        // m_depth counts open elements: a start raises it, an end lowers it. For NextStart (depth
        // 1) the root's end brings it to 0 and stops the walk; for NextInside(d) the end of the
        // element read at depth d brings it to d - 1.
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                // The start at level 129 records the refusal and ends the walk; Status then
                // reports it as Damaged.
                if (++m_depth > DepthLimit) {
                    m_refused = u"nests deeper than %1 levels"_s.arg(DepthLimit);
                    return false;
                }
                return true;
            case QXmlStreamReader::EndElement:
                if (--m_depth < depth)
                    return false;
                break;
            // A document type declaration ends the walk rather than being skipped.
            case QXmlStreamReader::DTD:
                m_refused = u"holds a document type declaration"_s;
                return false;
            default:
                break;
            }
        }
        // The reader reached its end or hit an error; Status tells the two apart.
        return false;
    }

    int Depth() const { return m_depth; }
    QXmlStreamReader &Xml() { return m_xml; }

    SpreadsheetStatus Status() const
    {
        // A refusal is reported before the reader's own error; both name the part.
        if (!m_refused.isEmpty())
            return {SpreadsheetError::Damaged, m_part + u": "_s + m_refused};
        if (m_xml.hasError())
            return {SpreadsheetError::Damaged, m_part + u": "_s + m_xml.errorString()};
        return {};
    }

private:
    QXmlStreamReader m_xml;
    QString m_part;
    QString m_refused;
    int m_depth = 0;
};

// Text in the file format escapes characters XML cannot carry as _xHHHH_.
QString DecodeEscapes(const QString &text)
{
    // Text without "_x" cannot hold an escape and is returned as it is.
    if (!text.contains(u"_x"_s))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters from i: "_x", four hex digits and "_". "_x000D_"
        // becomes the character 0x000D and i moves past the closing underscore; four characters
        // that are not hex leave the underscore copied and scanning goes on at the next character.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                // Four hex digits give at most 0xFFFF, so the code fits one UTF-16 unit.
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The strings and cells a workbook has left to hold (WorkbookBudget::items).
class ItemBudget final
{
public:
    // One is taken per shared string and per stored cell; a budget of 2 lets two Takes succeed and
    // fails the third, and a budget of 0 fails the first.
    explicit ItemBudget(qint64 items)
        : m_left(items)
    { }

    // Takes one; false once none is left.
    bool Take() { return m_left-- > 0; }

    static SpreadsheetStatus Spent(const QString &part)
    {
        return {SpreadsheetError::Damaged, part + u": 字符串和单元格合计超出上限"_s};
    }

private:
    qint64 m_left;
};

struct Relationship
{
    QString type;
    QString target; // a part name in the package
};

// "worksheets/sheet1.xml" from xl/workbook.xml is xl/worksheets/sheet1.xml; "/xl/..." is from
// the package's root.
QString ResolveTarget(const QString &sourceFolder, const QString &target)
{
    // "/xl/worksheets/a.xml" gives "xl/worksheets/a.xml". A leading "../" that cleanPath leaves,
    // as from "xl/" + "../../a" giving "../a", is dropped so the path starts inside the package;
    // "xl/" + "../docProps/app.xml" gives "docProps/app.xml".
    QString path = target.startsWith(u'/') ? target.mid(1) : sourceFolder + target;
    path = QDir::cleanPath(path);
    while (path.startsWith(u"../"_s))
        path = path.mid(3);
    return path;
}

QString RelationshipsOf(const QString &part)
{
    // The package root is named by an empty part: slash is -1, giving "_rels/.rels";
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + u"_rels/"_s + part.mid(slash + 1) + u".rels"_s;
}

QString FolderOf(const QString &part)
{
    // With no slash the folder is empty, so targets resolve from the package root.
    return part.left(part.lastIndexOf(u'/') + 1);
}

SpreadsheetStatus ReadRelationships(
    ZipPackage &zip, const QString &part, QHash<QString, Relationship> *relationships)
{
    const QString name = RelationshipsOf(part);
    // A part without a relationships part is no error: the map stays as it was.
    if (!zip.Contains(name))
        return {};
    QByteArray content;
    if (SpreadsheetStatus status = zip.Read(name, &content); !status.Ok())
        return status;
    PartXml xml(content, name);
    while (xml.NextStart()) {
        if (xml.Name() != "Relationship"_L1)
            continue;
        const QXmlStreamAttributes attributes = xml.Xml().attributes();
        // External targets lie outside the package and are left out.
        if (attributes.value("TargetMode"_L1) == "External"_L1)
            continue;
        // A repeated Id replaces the earlier entry; targets resolve against the folder of the part
        // whose relationships these are.
        relationships->insert(attributes.value("Id"_L1).toString(),
                              {attributes.value("Type"_L1).toString(),
                               ResolveTarget(FolderOf(part), attributes.value("Target"_L1).toString())});
    }
    return xml.Status();
}

// The relationship id of the first sheet in the workbook's own order.
SpreadsheetStatus FirstSheetId(ZipPackage &zip, const QString &workbook, QString *id)
{
    QByteArray content;
    if (SpreadsheetStatus status = zip.Read(workbook, &content); !status.Ok())
        return status;
    // Namespaces are processed here because the sheet's id attribute is recognised by its
    // namespace URI, not by its prefix.
    PartXml xml(content, workbook, PartXml::Namespaces::Processed);
    // *id must be empty on entry; the loop stops at the first sheet that carries such an id, and
    // sheets without one are passed over.
    while (id->isEmpty() && xml.NextStart()) {
        if (xml.Name() != "sheet"_L1)
            continue;
        // r:id, in whichever relationships namespace the writer used.
        for (const QXmlStreamAttribute &attribute : xml.Xml().attributes())
            if (attribute.name() == "id"_L1 && attribute.namespaceUri().endsWith("/relationships"_L1))
                *id = attribute.value().toString();
    }
    if (SpreadsheetStatus status = xml.Status(); !status.Ok())
        return status;
    // A well-formed workbook part that names no sheet is reported as NotWorkbook, not Damaged.
    if (id->isEmpty())
        return {SpreadsheetError::NotWorkbook, u"没有工作表"_s};
    return {};
}

// From the start of a string item (<si>, <is>): the text of its <t> elements, leaving out
// phonetic runs (<rPh>), with the file format's escapes decoded.
QString StringItemText(XmlScanner &xml)
{
    QString text;
    // The item's own depth marks its end: the first end element that leaves the scanner shallower
    // closes it. Runs are joined in order, so runs "ab" and "c" give "abc", and phonetic runs are
    // skipped whole.
    const int depth = xml.Depth();
    while (true) {
        const XmlScanner::Token token = xml.Next();
        if (token == XmlScanner::Token::StartElement) {
            if (xml.Name() == "rPh")
                xml.SkipElement();
            else if (xml.Name() == "t")
                text += xml.ElementText();
        } else if ((token == XmlScanner::Token::EndElement && xml.Depth() < depth)
                   || token == XmlScanner::Token::End || token == XmlScanner::Token::Error) {
            // End and Error stop the walk as well, returning the text gathered so far.
            return DecodeEscapes(text);
        }
    }
}

SpreadsheetStatus ScanError(const XmlScanner &xml, const QString &part)
{
    return {SpreadsheetError::Damaged, part + u": "_s + xml.ErrorText()};
}

SpreadsheetStatus ParseSharedStrings(
    const QByteArray &content, const QString &part, QStringList *strings, ItemBudget &budget)
{
    XmlScanner xml(content);
    while (true) {
        const XmlScanner::Token token = xml.Next();
        if (token == XmlScanner::Token::End)
            return {};
        if (token == XmlScanner::Token::Error)
            return ScanError(xml, part);
        // Strings are appended in file order, so a string's position in the list is the index a
        // cell of type "s" gives; several parts append to one list.
        if (token == XmlScanner::Token::StartElement && xml.Name() == "si") {
            if (!budget.Take())
                return ItemBudget::Spent(part);
            strings->append(StringItemText(xml));
        }
    }
}

SpreadsheetStatus ReadSharedStrings(
    ZipPackage &zip, const QString &part, QStringList *strings, ItemBudget &budget)
{
    QByteArray content;
    if (SpreadsheetStatus status = zip.Read(part, &content); !status.Ok())
        return status;
    return ParseSharedStrings(content, part, strings, budget);
}

// "BC12" -> column 54 (0-based); -1 when the reference names no column.
int ReferenceColumn(QByteArrayView reference)
{
    int column = 0;
    qsizetype i = 0;
    // At most four letters are read, which bounds the result (ZZZZ gives 475253). Letters count in
    // bijective base 26, upper or lower case alike: "A1" gives 0, "AA1" 26, and "BC12" 2 * 26 + 3
    // = 55, less one.
    for (; i < reference.size() && i < 4; ++i) {
        const char c = reference[i];
        if (c >= 'A' && c <= 'Z')
            column = column * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            column = column * 26 + (c - 'a' + 1);
        else
            break;
    }
    // An empty reference, or one starting with a digit, names no column.
    return i == 0 ? -1 : column - 1;
}

class SheetParser final
{
public:
    // The strings list and the budget are held by reference and must outlive the parser; rows are
    // appended to *sheet.
    SheetParser(
        const QStringList &strings, int columnLimit, ItemBudget &budget, SheetContent *sheet)
        : m_strings(strings)
        , m_columnLimit(columnLimit)
        , m_budget(budget)
        , m_sheet(sheet)
    {
    }

    SpreadsheetStatus Parse(const QByteArray &content, const QString &part)
    {
        XmlScanner xml(content);
        int dataDepth = 0; // depth of <sheetData> while inside it
        while (true) {
            const XmlScanner::Token token = xml.Next();
            if (token == XmlScanner::Token::End)
                break;
            if (token == XmlScanner::Token::Error)
                return ScanError(xml, part);
            // Leaving <sheetData> goes back to looking for it, so rows outside it are never read.
            if (token == XmlScanner::Token::EndElement && xml.Depth() < dataDepth)
                dataDepth = 0;
            if (token != XmlScanner::Token::StartElement)
                continue;
            // Rows count only as direct children of <sheetData>, and cells only as direct children
            // of a row once a row has been started.
            if (!dataDepth) {
                if (xml.Name() == "sheetData")
                    dataDepth = xml.Depth();
            } else if (xml.Depth() == dataDepth + 1 && xml.Name() == "row") {
                if (!StartRow(xml))
                    return {SpreadsheetError::Damaged, part + u": row number out of range"_s};
            } else if (m_row && xml.Depth() == dataDepth + 2 && xml.Name() == "c") {
                // A false ReadCell with no scanner error means the column was past
                // SheetColumnLimit.
                if (!ReadCell(xml))
                    return xml.ErrorText().isEmpty()
                               ? SpreadsheetStatus{SpreadsheetError::Damaged,
                                                   part + u": cell reference out of range"_s}
                               : ScanError(xml, part);
                // The budget running out ends the whole read, not just this cell.
                if (m_budgetSpent)
                    return ItemBudget::Spent(part);
            }
        }
        // Sorting and merging wait for the end of the part, since rows and cells may come in any
        // order.
        Finish();
        return {};
    }

private:
    bool StartRow(XmlScanner &xml)
    {
        // The r attribute is 1-based; a missing or unparsable one takes the row after the last, so
        // a first row without it is row 0.
        const QByteArrayView number = xml.RawAttribute("r");
        int index = m_rowIndex + 1;
        if (!number.isEmpty()) {
            bool ok = false;
            index = number.toByteArray().toInt(&ok) - 1;
            if (!ok)
                index = m_rowIndex + 1;
        }
        // Returning false makes Parse end with a Damaged status.
        if (index < 0 || index >= SheetRowLimit)
            return false;
        m_rowIndex = index;
        // Cells without a reference start again at column 0 in each row.
        m_column = -1;
        m_sheet->rows.append(SheetRow{index, {}});
        // The pointer is taken after the append, which may move earlier rows; Finish clears it
        // before the rows are rearranged.
        m_row = &m_sheet->rows.last();
        return true;
    }

    bool ReadCell(XmlScanner &xml)
    {
        const int referenced = ReferenceColumn(xml.RawAttribute("r"));
        // Without a reference a cell takes the column after the previous one, so "A1", then no
        // reference, then "D1" give columns 0, 1 and 3.
        const int column = referenced >= 0 ? referenced : m_column + 1;
        if (column >= SheetColumnLimit)
            return false;
        m_column = column;
        const QByteArrayView type = xml.RawAttribute("t");

        QString value;
        QString inlineText;
        bool hasValue = false;
        bool hasInline = false;
        const int depth = xml.Depth();
        // Only direct children are looked at, and of those only <v> and <is>; others, such as <f>,
        // are passed over.
        while (true) {
            const XmlScanner::Token token = xml.Next();
            if (token == XmlScanner::Token::Error)
                return false;
            if (token == XmlScanner::Token::End
                || (token == XmlScanner::Token::EndElement && xml.Depth() < depth))
                break;
            if (token != XmlScanner::Token::StartElement || xml.Depth() != depth + 1)
                continue;
            if (xml.Name() == "v") {
                value = xml.ElementText();
                hasValue = true;
            } else if (xml.Name() == "is") {
                inlineText = StringItemText(xml);
                hasInline = true;
            }
        }
        if (!xml.ErrorText().isEmpty())
            return false;
        // No value and no inline text: nothing is stored and no budget is taken.
        if (!hasValue && !hasInline)
            return true; // a cell with a format only holds nothing
        // A spent budget returns true with the flag set, so Parse tells it apart from a range or
        // scan failure.
        if (!m_budget.Take()) {
            m_budgetSpent = true;
            return true;
        }
        // The extent counts every cell with content, also those past m_columnLimit that are not
        // stored, so lastColumn and lastRow report the sheet's full size.
        m_lastColumn = std::max(m_lastColumn, column + 1);
        m_lastRow = std::max(m_lastRow, m_rowIndex + 1);
        if (column >= m_columnLimit)
            return true;

        SheetCell cell{column, false, {}};
        // A shared-string index that is not a number, or lies outside the list, leaves the cell
        // without text.
        if (type == "s") {
            bool ok = false;
            const qsizetype index = value.trimmed().toLongLong(&ok);
            if (ok && index >= 0 && index < m_strings.size()) {
                cell.isText = true;
                cell.text = m_strings[index];
            }
        } else if (type == "inlineStr") {
            cell.isText = hasInline;
            cell.text = inlineText;
        } else if (type == "str") {
            cell.isText = hasValue;
            cell.text = DecodeEscapes(value);
        }
        m_row->cells.append(std::move(cell));
        return true;
    }

    // Rows in row order and cells in column order, whatever order the file had; of two cells
    // in one place the later wins.
    void Finish()
    {
        // m_row points into the list about to be moved, so it is dropped first.
        m_row = nullptr;
        QList<SheetRow> &rows = m_sheet->rows;
        std::stable_sort(rows.begin(), rows.end(),
                         [](const SheetRow &a, const SheetRow &b) { return a.index < b.index; });
        QList<SheetRow> merged;
        for (SheetRow &row : rows) {
            if (row.cells.isEmpty())
                continue;
            // Two row elements with one index become one row; rows with no stored cells are
            // dropped.
            if (!merged.isEmpty() && merged.last().index == row.index)
                merged.last().cells.append(row.cells);
            else
                merged.append(std::move(row));
        }
        for (SheetRow &row : merged) {
            // Stable sorting keeps file order among equal columns, so overwriting keeps the later:
            // columns 2 ("x"), 0, 2 ("y") end as 0 and 2 ("y").
            std::stable_sort(row.cells.begin(), row.cells.end(),
                             [](const SheetCell &a, const SheetCell &b) { return a.column < b.column; });
            QList<SheetCell> unique;
            for (SheetCell &cell : row.cells) {
                if (!unique.isEmpty() && unique.last().column == cell.column)
                    unique.last() = std::move(cell);
                else
                    unique.append(std::move(cell));
            }
            row.cells = std::move(unique);
        }
        rows = std::move(merged);
        // Both are counts, one past the highest 0-based index that held content.
        m_sheet->lastRow = m_lastRow;
        m_sheet->lastColumn = m_lastColumn;
    }

    const QStringList &m_strings;
    const int m_columnLimit;
    ItemBudget &m_budget;
    bool m_budgetSpent = false; // the budget had no item left for the last cell
    SheetContent *m_sheet;
    SheetRow *m_row = nullptr; // the row being read, in m_sheet->rows
    // Start at -1 so the first row and the first cell without a reference land at 0.
    int m_rowIndex = -1;
    int m_column = -1;
    int m_lastRow = 0;
    int m_lastColumn = 0;
};

SpreadsheetStatus ReadSheet(
    ZipPackage &zip, SheetContent *sheet, int columnLimit, const WorkbookBudget &budget)
{
    *sheet = {};
    // The limit is set before any part is read, so the relationships parts fall under it too.
    zip.SetUnpackedLimit(budget.unpackedBytes);
    ItemBudget items(budget.items);
    QHash<QString, Relationship> root;
    // An empty part name reads the package-level relationships.
    if (SpreadsheetStatus status = ReadRelationships(zip, QString(), &root); !status.Ok())
        return status;
    QString workbook = u"xl/workbook.xml"_s;
    // The officeDocument relationship names the workbook; without one, xl/workbook.xml is tried.
    for (const Relationship &relationship : std::as_const(root))
        if (relationship.type.endsWith("/officeDocument"_L1))
            workbook = relationship.target;
    if (!zip.Contains(workbook))
        return {SpreadsheetError::NotWorkbook, u"缺少 %1"_s.arg(workbook)};

    QString sheetId;
    if (SpreadsheetStatus status = FirstSheetId(zip, workbook, &sheetId); !status.Ok())
        return status;
    QHash<QString, Relationship> parts;
    if (SpreadsheetStatus status = ReadRelationships(zip, workbook, &parts); !status.Ok())
        return status;
    const auto found = parts.constFind(sheetId);
    if (found == parts.cend())
        return {SpreadsheetError::Damaged, u"%1: no part for sheet %2"_s.arg(workbook, sheetId)};

    // Each strings part once, however many relationships name it.
    QStringList strings;
    QSet<QString> stringParts;
    // Shared strings of every part go into one list, in the order the hash yields the
    // relationships; a named part missing from the package is passed over.
    for (const Relationship &relationship : std::as_const(parts))
        if (relationship.type.endsWith("/sharedStrings"_L1) && zip.Contains(relationship.target)
            && !stringParts.contains(relationship.target)) {
            stringParts.insert(relationship.target);
            if (SpreadsheetStatus status
                = ReadSharedStrings(zip, relationship.target, &strings, items);
                !status.Ok())
                return status;
        }

    QByteArray content;
    // The package has already shown a workbook, so a sheet part that reads as NotWorkbook is
    // reported as Damaged.
    if (SpreadsheetStatus status = zip.Read(found->target, &content); !status.Ok())
        return status.error == SpreadsheetError::NotWorkbook
                   ? SpreadsheetStatus{SpreadsheetError::Damaged, status.detail}
                   : status;
    return SheetParser(strings, columnLimit, items, sheet).Parse(content, found->target);
}

// What a failed read leaves: nothing, not the rows before the fault.
SpreadsheetStatus Cleared(SpreadsheetStatus status, SheetContent *sheet)
{
    if (!status.Ok())
        *sheet = {};
    return status;
}

} // namespace

const SheetCell *SheetRow::Cell(int column) const
{
    // Binary search over the cells, which Finish leaves sorted by column with one cell per column;
    // a column with no stored cell, such as one past the column limit, gives nullptr.
    const auto it = std::lower_bound(cells.cbegin(), cells.cend(), column,
                                     [](const SheetCell &cell, int c) { return cell.column < c; });
    return it != cells.cend() && it->column == column ? &*it : nullptr;
}

SpreadsheetStatus ReadSheetXml(const QByteArray &sheetXml, const QByteArray &sharedStringsXml,
    SheetContent *sheet, int columnLimit, const WorkbookBudget &budget)
{
    *sheet = {};
    // The raw parts share one budget as in a package; budget.unpackedBytes is not used, since
    // nothing is unpacked.
    ItemBudget items(budget.items);
    QStringList strings;
    // Without shared strings every index is outside the list, so cells of type "s" get no text.
    if (!sharedStringsXml.isEmpty())
        if (SpreadsheetStatus status
            = ParseSharedStrings(sharedStringsXml, u"sharedStrings"_s, &strings, items);
            !status.Ok())
            return status;
    return Cleared(
        SheetParser(strings, columnLimit, items, sheet).Parse(sheetXml, u"sheet"_s), sheet);
}

SpreadsheetStatus ReadFirstSheet(
    const QString &path, SheetContent *sheet, int columnLimit, const WorkbookBudget &budget)
{
    *sheet = {};
    ZipPackage zip;
    // An open failure returns at once, with the sheet already empty.
    if (SpreadsheetStatus status = zip.OpenFile(path); !status.Ok())
        return status;
    return Cleared(ReadSheet(zip, sheet, columnLimit, budget), sheet);
}

SpreadsheetStatus ReadFirstSheetFromData(
    const QByteArray &data, SheetContent *sheet, int columnLimit, const WorkbookBudget &budget)
{
    *sheet = {};
    ZipPackage zip;
    if (SpreadsheetStatus status = zip.OpenData(data); !status.Ok())
        return status;
    return Cleared(ReadSheet(zip, sheet, columnLimit, budget), sheet);
}

} // namespace kw
