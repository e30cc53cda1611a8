/*
 * Helpers that build and inspect spreadsheet and zip files for tests by driving external programs:
 * a Debian-preferred python3 running the openpyxl tool script, and headless LibreOffice. Each
 * external run goes through RunTool, which gives up after five minutes and turns any failure into
 * an empty result. WritePackage builds a zip from in-memory parts with libzip. ClaimUnpackedSize
 * then rewrites one entry's declared unpacked size in place. LibreOffice output is read back
 * through a small CSV parser, so tests can compare cells as plain strings.
 */
#include "support/spreadsheets/SpreadsheetFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace kwtest {
namespace {

bool RunTool(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    // QStandardPaths::findExecutable answers an empty string when the program is absent, so a
    // missing tool fails here without starting a process.
    if (program.isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    // A timeout, crash or non-zero exit all count as failure; stderr is logged and the process is
    // killed so it cannot outlive the test.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}

// LibreOffice headless, with a profile of the test's own so that it neither reads nor locks
// the user's.
bool Soffice(const QString &folder, const QStringList &arguments)
{
    QDir().mkpath(folder);
    // The profile path must be a file URL, as -env:UserInstallation expects, and sits inside the
    // test's folder.
    const QString profile = QUrl::fromLocalFile(QDir(folder).filePath(u"profile"_s)).toString();
    return RunTool(QStandardPaths::findExecutable(u"soffice"_s),
                   QStringList{u"-env:UserInstallation="_s + profile, u"--headless"_s,
                               u"--norestore"_s}
                       + arguments);
}

QList<QStringList> ParseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, a doubled quote stands for one literal quote, while commas and newlines
        // are kept as field text. For example, a,"b""c"\r\n parses to one row ["a", "b\"c"].
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // A last line without a trailing newline is still kept, but a final newline adds no empty row.
    // A blank line in the middle yields a row holding one empty field.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

} // namespace

QString DebianPython()
{
    // The python3 in /usr/bin is tried first and the PATH only as a fallback.
    const QString debian = QStandardPaths::findExecutable(u"python3"_s, {u"/usr/bin"_s});
    return debian.isEmpty() ? QStandardPaths::findExecutable(u"python3"_s) : debian;
}

bool WritePackage(const QString &path, const QList<PackagePart> &parts)
{
    // Any earlier file is removed and the zip is opened with ZIP_TRUNCATE, so nothing from a
    // previous package survives.
    QFile::remove(path);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const PackagePart &part : parts) {
        // libzip frees the copy when it is done with it.
        void *copy = malloc(size_t(std::max<qsizetype>(part.content.size(), 1)));
        // At least one byte is allocated, so an empty part still hands libzip a real buffer. The
        // last argument of zip_source_buffer gives libzip ownership of that copy.
        memcpy(copy, part.content.constData(), size_t(part.content.size()));
        zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(part.content.size()), 1);
        if (!source || zip_file_add(zip, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            // One failed part discards the whole archive instead of writing a partial one.
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

bool ClaimUnpackedSize(const QString &path, const QString &part, quint32 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const QByteArray name = part.toUtf8();
    // Stores value little-endian, as zip headers do: size 1000 (0x3E8) becomes bytes E8 03 00 00.
    const auto put = [&bytes](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    int patched = 0;
    // Every "PK" occurrence is checked. A local header has its name at offset 30 and its unpacked
    // size at 22; a central header has them at 46 and 24.
    for (qsizetype at = 0; (at = bytes.indexOf("PK", at)) >= 0; ++at) {
        if (bytes.mid(at, 4) == QByteArrayLiteral("PK\x03\x04") && bytes.mid(at + 30, name.size()) == name) {
            put(at + 22, size);
            ++patched;
        } else if (bytes.mid(at, 4) == QByteArrayLiteral("PK\x01\x02")
                   && bytes.mid(at + 46, name.size()) == name) {
            put(at + 24, size);
            ++patched;
        }
    }
    file.seek(0);
    // Exactly one local and one central match are required, so a name that is also a prefix of
    // another entry's name fails. The file keeps its length, so writing over it from offset 0
    // needs no truncation.
    return patched == 2 && file.write(bytes) == bytes.size();
}

QString OpenpyxlWrite(const QString &folder)
{
    QDir().mkpath(folder);
    if (!RunTool(DebianPython(), {QStringLiteral(KWDESK_OPENPYXL_TOOL), u"write"_s, folder}))
        return {};
    // The path is answered from the name the tool is expected to write, without checking that the
    // file exists.
    return QDir(folder).filePath(u"other-program.xlsx"_s);
}

QJsonObject OpenpyxlRead(const QString &path)
{
    QByteArray out;
    if (!RunTool(DebianPython(), {QStringLiteral(KWDESK_OPENPYXL_TOOL), u"read"_s, path}, &out))
        return {};
    // Output that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(out).object();
}

QList<QStringList> LibreOfficeCsv(const QString &workbook, const QString &folder)
{
    // Comma, double quote, UTF-8 (76), from the first line.
    if (!Soffice(folder, {u"--convert-to"_s, u"csv:Text - txt - csv (StarCalc):44,34,76,1"_s,
                          u"--outdir"_s, folder, workbook}))
        return {};
    // LibreOffice names the CSV after the workbook's complete base name, so book.v2.xlsx becomes
    // book.v2.csv in the folder.
    QFile csv(QDir(folder).filePath(QFileInfo(workbook).completeBaseName() + u".csv"_s));
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    return ParseCsv(QString::fromUtf8(csv.readAll()));
}

QString LibreOfficeXlsx(const QString &csv, const QString &folder)
{
    QDir().mkpath(folder);
    const QString input = QDir(folder).filePath(u"input.csv"_s);
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.toUtf8()) < 0)
        return {};
    file.close();
    // Comma, double quote, UTF-8, from line 1, no column formats, default language, quoted
    // fields as text.
    if (!Soffice(folder, {u"--infilter=CSV:44,34,76,1,,0,true"_s, u"--convert-to"_s, u"xlsx"_s,
                          u"--outdir"_s, folder, input}))
        return {};
    const QString output = QDir(folder).filePath(u"input.xlsx"_s);
    // The output file is checked as well, so a zero exit status alone is not taken as success.
    return QFileInfo::exists(output) ? output : QString();
}

} // namespace kwtest
