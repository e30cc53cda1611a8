#include "core/results/SpreadsheetWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <algorithm>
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

SpreadsheetStatus LibraryError(lxw_error error)
{
    return {SpreadsheetError::CannotWrite, QString::fromUtf8(lxw_strerror(error))};
}

} // namespace

SpreadsheetStatus WriteTextWorkbook(const QString &path, const QString &sheetName,
                                    const QList<QStringList> &rows,
                                    const SpreadsheetProgress &progress)
{
    const QFileInfo target(path);
    if (target.isDir())
        return {SpreadsheetError::CannotWrite, u"这是一个文件夹"_s};
    if (rows.size() > 1048576)
        return {SpreadsheetError::CannotWrite, u"行数超过 1048576"_s};

    // A name of our own beside the target: the rename over it is then atomic.
    ScratchFile temporary(target);
    if (temporary.Path().isEmpty())
        return {SpreadsheetError::CannotWrite, temporary.Error()};
    const QByteArray temporaryName = QFile::encodeName(temporary.Path());

    // Rows go out one after another and are not kept: the memory used does not grow with the
    // list. The library's own scratch files go beside the target too.
    const QByteArray scratch = QFile::encodeName(target.absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(scratch.constData());
    options.use_zip64 = LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(temporaryName.constData(), &options);
    if (!book)
        return {SpreadsheetError::CannotWrite, u"cannot start the workbook"_s};
    const QByteArray name = sheetName.toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
    if (!sheet) {
        workbook_close(book);
        return {SpreadsheetError::CannotWrite, u"bad sheet name"_s};
    }

    const qsizetype total = rows.size();
    for (qsizetype r = 0; r < total; ++r) {
        const QStringList &row = rows[r];
        const qsizetype columns = std::min<qsizetype>(row.size(), 16384);
        for (qsizetype c = 0; c < columns; ++c) {
            if (row[c].isEmpty())
                continue;
            const QByteArray bytes = CellBytes(row[c]);
            const lxw_error error
                = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), bytes.constData(), nullptr);
            if (error != LXW_NO_ERROR) {
                workbook_close(book);
                return LibraryError(error);
            }
        }
        if (progress && (r % 1000 == 999 || r + 1 == total) && !progress(r + 1, total)) {
            workbook_close(book);
            return {SpreadsheetError::Cancelled, {}};
        }
    }
    errno = 0;
    if (const lxw_error error = workbook_close(book); error != LXW_NO_ERROR) {
        SpreadsheetStatus status = LibraryError(error);
        if (errno != 0)
            status.detail += u": "_s + QString::fromLocal8Bit(std::strerror(errno));
        return status;
    }
    // A file replaced keeps its permissions; a new one has those it was made with.
    if (target.exists())
        QFile::setPermissions(temporary.Path(), QFile::permissions(target.absoluteFilePath()));
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return {SpreadsheetError::CannotWrite, QString::fromLocal8Bit(std::strerror(errno))};
    temporary.Keep(); // it is the target now
    return {};
}

} // namespace kw
