#include "core/results/SpreadsheetWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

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
QByteArray CellBytes(const QString &text)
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

// Closing a workbook writes its creation time through gmtime(), whose result is shared by the
// whole process: workbooks written on several threads at once (a batch's) close one at a time.
lxw_error CloseWorkbook(lxw_workbook *book)
{
    static std::mutex closing;
    std::lock_guard guard(closing);
    errno = 0;
    return workbook_close(book);
}

SpreadsheetStatus LibraryError(lxw_error error)
{
    return {SpreadsheetError::CannotWrite, QString::fromUtf8(lxw_strerror(error))};
}

} // namespace

struct TextWorkbookWriter::State
{
    QFileInfo target;
    ScratchFile temporary;
    QByteArray temporaryName;
    QByteArray scratch; // the library's scratch files go beside the target too
    lxw_workbook *book = nullptr; // owned until closed
    lxw_worksheet *sheet = nullptr; // inside book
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
        if (book) {
            CloseWorkbook(book);
            book = nullptr;
        }
        return failed;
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
    s.temporaryName = QFile::encodeName(s.temporary.Path());
    // Rows go out one after another and are not kept: the memory used does not grow with the
    // rows.
    s.scratch = QFile::encodeName(s.target.absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = s.scratch.data();
    options.use_zip64 = LXW_FALSE;
    s.book = workbook_new_opt(s.temporaryName.constData(), &options);
    if (!s.book)
        s.Fail({SpreadsheetError::CannotWrite, u"cannot start the workbook"_s});
}

TextWorkbookWriter::~TextWorkbookWriter()
{
    if (m_state->book)
        CloseWorkbook(m_state->book);
}

SpreadsheetStatus TextWorkbookWriter::AddSheet(const QString &name)
{
    State &s = *m_state;
    if (!s.failed.Ok())
        return s.failed;
    const QByteArray bytes = name.toUtf8();
    s.sheet = workbook_add_worksheet(s.book, bytes.constData());
    s.rows = 0;
    if (!s.sheet)
        return s.Fail({SpreadsheetError::CannotWrite, u"bad sheet name"_s});
    return {};
}

SpreadsheetStatus TextWorkbookWriter::WriteRow(const QStringList &cells)
{
    State &s = *m_state;
    if (!s.failed.Ok())
        return s.failed;
    if (!s.sheet)
        return s.Fail({SpreadsheetError::CannotWrite, u"no sheet"_s});
    if (s.rows >= SheetRowLimit)
        return s.Fail({SpreadsheetError::CannotWrite, u"行数超过 1048576"_s});
    const qsizetype columns = std::min<qsizetype>(cells.size(), 16384);
    for (qsizetype c = 0; c < columns; ++c) {
        if (cells[c].isEmpty())
            continue;
        const QByteArray bytes = CellBytes(cells[c]);
        const lxw_error error = worksheet_write_string(
            s.sheet, lxw_row_t(s.rows), lxw_col_t(c), bytes.constData(), nullptr);
        if (error != LXW_NO_ERROR)
            return s.Fail(LibraryError(error));
    }
    ++s.rows;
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
    errno = 0;
    const lxw_error error = CloseWorkbook(s.book);
    s.book = nullptr;
    if (error != LXW_NO_ERROR) {
        SpreadsheetStatus status = LibraryError(error);
        if (errno != 0)
            status.detail += u": "_s + QString::fromLocal8Bit(std::strerror(errno));
        return s.Fail(status);
    }
    // A file replaced keeps its permissions; a new one has those it was made with.
    if (s.target.exists())
        QFile::setPermissions(s.temporary.Path(), QFile::permissions(s.target.absoluteFilePath()));
    if (std::rename(s.temporaryName.constData(),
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
