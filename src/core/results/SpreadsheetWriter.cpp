#include "core/results/SpreadsheetWriter.h"

#include "core/results/ZipStreamWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>


#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

bool NeedsEscape(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// The cell's text as the file stores it: characters XML cannot carry (and a literal "_x"
// sequence that would read as one of them) escaped the file format's way (_xHHHH_), cut so that
// the stored text, escapes included, stays within the cell limit, never inside a character or
// an escape. The limit counts characters; a pair of surrogates is one.
QByteArray CellBytes(QStringView text)
{
    constexpr qsizetype EscapeLength = 7; // _xHHHH_
    const auto underscoreEscaped = [&text](qsizetype i) {
        return text[i] == u'_' && i + 1 < text.size() && text[i + 1] == u'x';
    };
    bool plain = text.size() <= CellTextLimit;
    for (qsizetype i = 0; i < text.size() && plain; ++i)
        plain = !NeedsEscape(text[i].unicode()) && !underscoreEscaped(i);
    if (plain)
        return text.toUtf8();

    QString stored;
    stored.reserve(std::min<qsizetype>(text.size() + 16, CellTextLimit));
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (NeedsEscape(c) || underscoreEscaped(i)) {
            if (characters + EscapeLength > CellTextLimit) {
                // An "_" whose escape no longer fits may still end the text as it is: the "x"
                // that made it need one is cut off anyway.
                if (c == u'_' && characters < CellTextLimit)
                    stored += u'_';
                break;
            }
            stored
                += u"_x"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0') + u'_';
            characters += EscapeLength;
            ++i;
            continue;
        }
        if (characters + 1 > CellTextLimit)
            break;
        const bool pair
            = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        stored += QStringView(text).mid(i, pair ? 2 : 1);
        ++characters;
        i += pair ? 2 : 1;
    }
    return stored.toUtf8();
}

// A new empty file beside `target` that nobody else opened, made as any new file is made
// (with the umask's permissions, where a temporary file would get the owner's alone). Removed
// when this goes, unless kept.
class ScratchFile final
{
public:
    explicit ScratchFile(const QFileInfo &target)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = target.absolutePath() + u"/."_s + target.fileName() + u'.'
                + QString::number(QRandomGenerator::global()->generate(), 36);
            QFile file(name);
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_path = name;
                return;
            }
            m_error = file.errorString();
            if (!QFile::exists(name))
                return; // not a name taken: trying other names changes nothing
        }
    }
    ~ScratchFile()
    {
        if (!m_path.isEmpty() && !m_kept)
            QFile::remove(m_path);
    }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    QString Path() const { return m_path; } // empty when none could be made
    QString Error() const { return m_error; }
    void Keep() { m_kept = true; }

private:
    QString m_path;
    QString m_error;
    bool m_kept = false;
};

// The cell's stored text (CellBytes) as the text of an XML element: "&", "<" and ">" as
// entities, and a carriage return as a character reference, since XML readers turn a bare one
// into a line feed.
void AppendXmlText(QByteArray &out, const QByteArray &text)
{
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char *entity = nullptr;
        switch (text[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '\r':
            entity = "&#13;";
            break;
        default:
            continue;
        }
        out.append(text.constData() + plainFrom, i - plainFrom);
        out.append(entity);
        plainFrom = i + 1;
    }
    out.append(text.constData() + plainFrom, text.size() - plainFrom);
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The element holding a cell's stored text (CellBytes), blanks at either end kept.
void AppendTextElement(QByteArray &out, const QByteArray &stored)
{
    out += !stored.isEmpty() && (IsBlank(stored.front()) || IsBlank(stored.back()))
        ? "<t xml:space=\"preserve\">"
        : "<t>";
    AppendXmlText(out, stored);
    out += "</t>";
}

// As AppendTextElement(out, CellBytes(text)), in one pass for the usual text, which needs none
// of the format's escapes and no cut.
void AppendCellText(QByteArray &out, QStringView text)
{
    const qsizetype size = text.size();
    if (size == 0 || size > CellTextLimit) {
        AppendTextElement(out, CellBytes(text));
        return;
    }
    const qsizetype begin = out.size();
    out += IsBlank(text.front().unicode()) || IsBlank(text.back().unicode())
        ? "<t xml:space=\"preserve\">"
        : "<t>";
    const qsizetype start = out.size();
    out.resize(start + 5 * size); // the longest a unit becomes: "&amp;" or "&#13;"
    char *to = out.data() + start;
    const char16_t *from = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = from[i];
        if (c < 0x80) {
            if (NeedsEscape(c) || (c == u'_' && i + 1 < size && from[i + 1] == u'x')) {
                out.resize(begin);
                AppendTextElement(out, CellBytes(text));
                return;
            }
            const char *entity = c == u'&' ? "&amp;"
                : c == u'<'                ? "&lt;"
                : c == u'>'                ? "&gt;"
                : c == u'\r'               ? "&#13;"
                                           : nullptr;
            if (entity)
                while (*entity)
                    *to++ = *entity++;
            else
                *to++ = char(c);
        } else if (c < 0x800) {
            *to++ = char(0xC0 | (c >> 6));
            *to++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(from[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, from[++i]);
            *to++ = char(0xF0 | (u >> 18));
            *to++ = char(0x80 | ((u >> 12) & 0x3F));
            *to++ = char(0x80 | ((u >> 6) & 0x3F));
            *to++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            out.resize(begin);
            AppendTextElement(out, CellBytes(text));
            return;
        } else {
            *to++ = char(0xE0 | (c >> 12));
            *to++ = char(0x80 | ((c >> 6) & 0x3F));
            *to++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(to - out.constData());
    out += "</t>";
}



// "A", "B", ..., "Z", "AA", ... for columns 0, 1, ...
QByteArray ColumnName(qsizetype column)
{
    QByteArray name;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(char('A' + (n - 1) % 26));
    return name;
}

// The file format's rules for a sheet's name: 1 to 31 characters, none of []:*?/\, no
// apostrophe at either end, and no two sheets of a workbook named alike (case folded).
bool IsSheetName(const QString &name, const QStringList &taken)
{
    if (name.isEmpty() || name.toUcs4().size() > 31)
        return false;
    for (const QChar c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            return false;
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    return !taken.contains(name, Qt::CaseInsensitive);
}

constexpr char XmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char MainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char RelationshipsNamespace[]
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char PackageRelationshipsNamespace[]
    = "http://schemas.openxmlformats.org/package/2006/relationships";

QByteArray SheetPartName(qsizetype index)
{
    return "xl/worksheets/sheet" + QByteArray::number(index + 1) + ".xml";
}

QByteArray ContentTypesXml(qsizetype sheets)
{
    QByteArray xml = XmlDeclaration;
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    for (qsizetype i = 0; i < sheets; ++i)
        xml += "<Override PartName=\"/" + SheetPartName(i)
            + "\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    return xml + "</Types>";
}

QByteArray PackageRelationshipsXml()
{
    return QByteArray(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationshipsNamespace
        + "\"><Relationship Id=\"rId1\" Type=\"" + RelationshipsNamespace
        + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

QByteArray WorkbookXml(const QStringList &sheets)
{
    QByteArray xml = XmlDeclaration;
    xml += QByteArray("<workbook xmlns=\"") + MainNamespace + "\" xmlns:r=\""
        + RelationshipsNamespace + "\"><sheets>";
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        xml += "<sheet name=\"";
        AppendXmlText(xml, sheets[i].toUtf8().replace('"', "&quot;"));
        xml += "\" sheetId=\"" + QByteArray::number(i + 1) + "\" r:id=\"rId"
            + QByteArray::number(i + 1) + "\"/>";
    }
    return xml + "</sheets></workbook>";
}

QByteArray WorkbookRelationshipsXml(qsizetype sheets)
{
    QByteArray xml = QByteArray(XmlDeclaration) + "<Relationships xmlns=\""
        + PackageRelationshipsNamespace + "\">";
    for (qsizetype i = 0; i < sheets; ++i)
        xml += "<Relationship Id=\"rId" + QByteArray::number(i + 1) + "\" Type=\""
            + RelationshipsNamespace + "/worksheet\" Target=\"worksheets/sheet"
            + QByteArray::number(i + 1) + ".xml\"/>";
    xml += "<Relationship Id=\"rId" + QByteArray::number(sheets + 1) + "\" Type=\""
        + RelationshipsNamespace + "/styles\" Target=\"styles.xml\"/>";
    return xml + "</Relationships>";
}

QByteArray StylesXml()
{
    return QByteArray(XmlDeclaration) + "<styleSheet xmlns=\"" + MainNamespace
        + "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
          "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
          "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
          "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
          "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
          "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
          "fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs><cellStyles count=\"1\">"
          "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
}

constexpr qsizetype SheetBufferSize = 256 * 1024;

} // namespace

// The package is written as the rows come: each sheet's XML goes through a buffer into the
// zip stream, deflated on the way; the parts that list the sheets follow the last sheet.
struct TextWorkbookWriter::State
{
    QFileInfo target;
    ScratchFile temporary;
    QFile file;
    std::unique_ptr<ZipStreamWriter> zip;
    QStringList sheets;
    bool sheetOpen = false;
    QByteArray xml; // of the open sheet, not yet handed to the zip stream
    QList<QByteArray> columnNames; // "A", "B", ... as far as rows have needed them
    qsizetype rows = 0; // of the current sheet
    SpreadsheetStatus failed; // the first failure; every later call answers it

    explicit State(const QString &path)
        : target(path)
        // A name of our own beside the target: the rename over it is then atomic.
        , temporary(target)
    { }

    SpreadsheetStatus Fail(SpreadsheetStatus status)
    {
        if (failed.Ok())
            failed = status;
        if (file.isOpen())
            file.close();
        return failed;
    }

    SpreadsheetStatus WriteFailed()
    {
        QString detail = zip && !zip->Ok() ? zip->Error() : file.errorString();
        return Fail({SpreadsheetError::CannotWrite, detail});
    }

    bool FlushXml()
    {
        const bool written = zip->Write(xml);
        xml.clear();
        return written;
    }

    bool EndSheet()
    {
        if (!sheetOpen)
            return true;
        sheetOpen = false;
        xml += "</sheetData></worksheet>";
        return FlushXml() && zip->EndPart();
    }

    const QByteArray &ColumnNameOf(qsizetype column)
    {
        while (columnNames.size() <= column)
            columnNames.append(ColumnName(columnNames.size()));
        return columnNames[column];
    }
};

TextWorkbookWriter::TextWorkbookWriter(const QString &path)
    : m_state(std::make_unique<State>(path))
{
    State &s = *m_state;
    if (s.target.isDir()) {
        s.Fail({SpreadsheetError::CannotWrite, u"这是一个文件夹"_s});
        return;
    }
    if (s.temporary.Path().isEmpty()) {
        s.Fail({SpreadsheetError::CannotWrite, s.temporary.Error()});
        return;
    }
    s.file.setFileName(s.temporary.Path());
    if (!s.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        s.Fail({SpreadsheetError::CannotWrite, s.file.errorString()});
        return;
    }
    s.zip = std::make_unique<ZipStreamWriter>(s.file);
    s.xml.reserve(SheetBufferSize + 64 * 1024);
}

TextWorkbookWriter::~TextWorkbookWriter() = default;

SpreadsheetStatus TextWorkbookWriter::AddSheet(const QString &name)
{
    State &s = *m_state;
    if (!s.failed.Ok())
        return s.failed;
    if (!IsSheetName(name, s.sheets))
        return s.Fail({SpreadsheetError::CannotWrite, u"bad sheet name"_s});
    if (!s.EndSheet() || !s.zip->BeginPart(SheetPartName(s.sheets.size())))
        return s.WriteFailed();
    s.sheets.append(name);
    s.sheetOpen = true;
    s.rows = 0;
    s.xml += XmlDeclaration;
    s.xml += QByteArray("<worksheet xmlns=\"") + MainNamespace + "\" xmlns:r=\""
        + RelationshipsNamespace + "\"><sheetData>";
    return {};
}

SpreadsheetStatus TextWorkbookWriter::WriteRow(const QStringList &cells)
{
    std::vector<QStringView> views(cells.cbegin(), cells.cend());
    return WriteRow(std::span<const QStringView>(views));
}

SpreadsheetStatus TextWorkbookWriter::WriteRow(std::span<const QStringView> cells)
{
    State &s = *m_state;
    if (!s.failed.Ok())
        return s.failed;
    if (!s.sheetOpen)
        return s.Fail({SpreadsheetError::CannotWrite, u"no sheet"_s});
    if (s.rows >= SheetRowLimit)
        return s.Fail({SpreadsheetError::CannotWrite, u"行数超过 1048576"_s});
    const QByteArray rowNumber = QByteArray::number(s.rows + 1);
    const qsizetype columns = std::min<qsizetype>(qsizetype(cells.size()), 16384);
    bool rowOpen = false;
    for (qsizetype c = 0; c < columns; ++c) {
        if (cells[c].isEmpty())
            continue;
        if (!rowOpen) {
            s.xml += "<row r=\"" + rowNumber + "\">";
            rowOpen = true;
        }
        s.xml += "<c r=\"";
        s.xml += s.ColumnNameOf(c);
        s.xml += rowNumber;
        s.xml += "\" t=\"inlineStr\"><is>";
        AppendCellText(s.xml, cells[c]);
        s.xml += "</is></c>";
    }
    if (rowOpen)
        s.xml += "</row>";
    ++s.rows;
    if (s.xml.size() >= SheetBufferSize && !s.FlushXml())
        return s.WriteFailed();
    return {};
}

qsizetype TextWorkbookWriter::RowsInSheet() const
{
    return m_state->rows;
}

SpreadsheetStatus TextWorkbookWriter::Finish()
{
    State &s = *m_state;
    if (!s.failed.Ok())
        return s.failed;
    if (s.sheets.isEmpty())
        return s.Fail({SpreadsheetError::CannotWrite, u"no sheet"_s});
    if (!s.EndSheet() || !s.zip->AddPart("[Content_Types].xml", ContentTypesXml(s.sheets.size()))
        || !s.zip->AddPart("_rels/.rels", PackageRelationshipsXml())
        || !s.zip->AddPart("xl/workbook.xml", WorkbookXml(s.sheets))
        || !s.zip->AddPart(
            "xl/_rels/workbook.xml.rels", WorkbookRelationshipsXml(s.sheets.size()))
        || !s.zip->AddPart("xl/styles.xml", StylesXml()) || !s.zip->Finish() || !s.file.flush())
        return s.WriteFailed();
    s.file.close();
    if (s.file.error() != QFileDevice::NoError)
        return s.WriteFailed();
    // A file replaced keeps its permissions; a new one has those it was made with.
    if (s.target.exists())
        QFile::setPermissions(s.temporary.Path(), QFile::permissions(s.target.absoluteFilePath()));
    if (std::rename(QFile::encodeName(s.temporary.Path()).constData(),
                    QFile::encodeName(s.target.absoluteFilePath()).constData())
        != 0)
        return s.Fail({SpreadsheetError::CannotWrite, QString::fromLocal8Bit(std::strerror(errno))});
    s.temporary.Keep(); // it is the target now
    return {};
}

SpreadsheetStatus WriteTextWorkbook(const QString &path, const QString &sheetName,
                                    const QList<QStringList> &rows,
                                    const SpreadsheetProgress &progress)
{
    if (QFileInfo(path).isDir())
        return {SpreadsheetError::CannotWrite, u"这是一个文件夹"_s};
    if (rows.size() > TextWorkbookWriter::SheetRowLimit)
        return {SpreadsheetError::CannotWrite, u"行数超过 1048576"_s};
    TextWorkbookWriter writer(path);
    if (SpreadsheetStatus status = writer.AddSheet(sheetName); !status.Ok())
        return status;
    const qsizetype total = rows.size();
    for (qsizetype r = 0; r < total; ++r) {
        if (SpreadsheetStatus status = writer.WriteRow(rows[r]); !status.Ok())
            return status;
        if (progress && (r % 1000 == 999 || r + 1 == total) && !progress(r + 1, total))
            return {SpreadsheetError::Cancelled, {}};
    }
    return writer.Finish();
}

} // namespace kw
