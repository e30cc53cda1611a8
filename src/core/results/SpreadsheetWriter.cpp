#include "core/results/SpreadsheetWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

bool NeedsEscape(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// The cell's text as the file stores it: characters XML cannot carry (and a literal "_x"
// sequence that would read as one of them) escaped the file format's way (_xHHHH_), the
// text cut at the cell limit without splitting a character.
QByteArray CellBytes(const QString &text)
{
    QString cut = text;
    if (cut.size() > CellTextLimit) {
        // The limit counts characters; a pair of surrogates is one.
        qsizetype characters = 0;
        qsizetype i = 0;
        while (i < cut.size() && characters < CellTextLimit) {
            i += cut[i].isHighSurrogate() && i + 1 < cut.size() && cut[i + 1].isLowSurrogate() ? 2 : 1;
            ++characters;
        }
        cut.truncate(i);
    }
    bool plain = true;
    for (qsizetype i = 0; i < cut.size() && plain; ++i)
        plain = !NeedsEscape(cut[i].unicode()) && !(cut[i] == u'_' && i + 1 < cut.size() && cut[i + 1] == u'x');
    if (plain)
        return cut.toUtf8();
    QString escaped;
    escaped.reserve(cut.size() + 16);
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const char16_t c = cut[i].unicode();
        if (NeedsEscape(c))
            escaped += u"_x"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0') + u'_';
        else if (c == u'_' && i + 1 < cut.size() && cut[i + 1] == u'x')
            escaped += u"_x005F_"_s;
        else
            escaped += cut[i];
    }
    return escaped.toUtf8();
}

SpreadsheetStatus LibraryError(lxw_error error)
{
    return {SpreadsheetError::CannotWrite, QString::fromUtf8(lxw_strerror(error))};
}

} // namespace

struct TextWorkbookWriter::State
{
    QFileInfo target;
    QTemporaryFile temporary;
    QByteArray temporaryName;
    QByteArray scratch; // the library's scratch files go beside the target too
    lxw_workbook *book = nullptr; // owned until closed
    lxw_worksheet *sheet = nullptr; // inside book
    qsizetype rows = 0; // of the current sheet
    SpreadsheetStatus failed; // the first failure; every later call answers it

    explicit State(const QString &path)
        : target(path)
        // A name of our own beside the target: the rename over it is then atomic.
        , temporary(target.absolutePath() + u"/."_s + target.fileName() + u".XXXXXX"_s)
    { }

    SpreadsheetStatus Fail(SpreadsheetStatus status)
    {
        if (failed.Ok())
            failed = status;
        if (book) {
            workbook_close(book);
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
    s.temporary.setAutoRemove(true);
    if (!s.temporary.open()) {
        s.Fail({SpreadsheetError::CannotWrite, s.temporary.errorString()});
        return;
    }
    s.temporaryName = QFile::encodeName(s.temporary.fileName());
    s.temporary.close();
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
        workbook_close(m_state->book);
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
    const lxw_error error = workbook_close(s.book);
    s.book = nullptr;
    if (error != LXW_NO_ERROR) {
        SpreadsheetStatus status = LibraryError(error);
        if (errno != 0)
            status.detail += u": "_s + QString::fromLocal8Bit(std::strerror(errno));
        return s.Fail(status);
    }
    // The permissions a save gives: those of the file replaced, else the usual ones.
    QFile::setPermissions(s.temporary.fileName(),
                          s.target.exists() ? QFile::permissions(s.target.absoluteFilePath())
                                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                  | QFile::WriteUser | QFile::ReadGroup
                                                  | QFile::ReadOther);
    if (std::rename(s.temporaryName.constData(),
                    QFile::encodeName(s.target.absoluteFilePath()).constData())
        != 0)
        return s.Fail({SpreadsheetError::CannotWrite, QString::fromLocal8Bit(std::strerror(errno))});
    s.temporary.setAutoRemove(false); // it is the target now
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
