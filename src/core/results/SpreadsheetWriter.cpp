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
    QTemporaryFile temporary(target.absolutePath() + u"/."_s + target.fileName() + u".XXXXXX"_s);
    temporary.setAutoRemove(true);
    if (!temporary.open())
        return {SpreadsheetError::CannotWrite, temporary.errorString()};
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());
    temporary.close();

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
    // The permissions a save gives: those of the file replaced, else the usual ones.
    QFile::setPermissions(temporary.fileName(),
                          target.exists() ? QFile::permissions(target.absoluteFilePath())
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                | QFile::WriteUser | QFile::ReadGroup
                                                | QFile::ReadOther);
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return {SpreadsheetError::CannotWrite, QString::fromLocal8Bit(std::strerror(errno))};
    temporary.setAutoRemove(false); // it is the target now
    return {};
}

} // namespace kw
