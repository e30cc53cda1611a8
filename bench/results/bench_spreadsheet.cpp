// Saving lists as .xlsx and importing favourites: how long each takes for lists of the size
// sellers keep. Prints its figures (median of the rounds); never fails on time.
//
//   bench_spreadsheet [rounds=N] [import-only | hostile]
//
// `hostile` imports, once, a 4 kB workbook whose relationships name its 1 MB strings part 400
// times, and reports the time and how far the process's peak memory grew.
//
// KWDESK_BENCH_CPU=1 reports the thread's processor time instead of the wall time.

#include "core/results/ListSpreadsheet.h"
#include "core/results/ResultListTexts.h"
#include "core/results/ResultTable.h"

#include "bench/BenchFigures.h"
#include "support/spreadsheets/SpreadsheetFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// A list of `columns` columns holding `rows` rows of texts like a query's (keywords in Hangul,
// grouped numbers, ratios).
void Fill(kw::ResultTable &table, int rows, int columns)
{
    // Each column is named with its index from 0, and the other ListColumn fields are the same for
    // every column.
    QList<kw::ListColumn> list;
    for (int c = 0; c < columns; ++c)
        list.append({QStringLiteral("列%1").arg(c), 80, 0, -1, false});
    table.SetColumns(list);
    QList<QStringList> texts;
    texts.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        // Each row starts with a 1-based row number and a keyword text, so row 0 gives "1" and "여름
        // 원피스 0".
        QStringList row{QString::number(r + 1), QStringLiteral("여름 원피스 %1").arg(r)};
        // Where c is not a multiple of 3, the column holds the grouped integer (r+1)*37*c: row 0,
        // column 2 gives 74, and the largest value, 100000*37*17 = 62,900,000, still fits an int.
        // Multiples of 3 hold (r % 97) / 31 with two decimals, so row 40 gives "1.29".
        for (int c = 2; c < columns; ++c)
            row.append(c % 3 ? QStringLiteral("%L1").arg((r + 1) * 37 * c)
                             : QStringLiteral("%1").arg(double(r % 97) / 31.0, 0, 'f', 2));
        texts.append(row);
    }
    // All rows go in with one AppendRows call, and Fill runs before any timed section.
    table.AppendRows(texts);
}


// Wall time, unless KWDESK_BENCH_CPU=1 asks for the thread's processor time (steadier on a
// shared machine).
double TimeMs(const std::function<void()> &f)
{
    // The variable is read once, on the first call, and only the exact value 1 selects processor
    // time.
    static const bool cpu = qEnvironmentVariableIntValue("KWDESK_BENCH_CPU") == 1;
    timespec start{};
    timespec end{};
    QElapsedTimer clock;
    // Both clocks run around f every time, but only one of them is reported.
    clock.start();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond difference can be negative across a second boundary; the seconds term makes
    // up for it. For example, 1.2 s to 2.1 s gives 1000 + (-100) = 900 ms.
    if (cpu)
        return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
    return double(clock.nsecsElapsed()) / 1e6;
}

// A workbook built to make a reader work: 400 relationships to one strings part of 200,000
// empty strings (just under the size from which the packed-size ratio is checked).
bool WriteHostileWorkbook(const QString &path)
{
    const QByteArray relationships = "http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships";
    const QByteArray package = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    QByteArray workbookRelationships = "<Relationships xmlns=\"" + package
        + "\"><Relationship Id=\"rId1\" Type=\"" + relationships
        + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // All 400 relationships, rS0 to rS399, target the same sharedStrings.xml. A reader that loads
    // the part once per relationship therefore parses it 400 times.
    for (int i = 0; i < 400; ++i)
        workbookRelationships += "<Relationship Id=\"rS" + QByteArray::number(i) + "\" Type=\""
            + relationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    workbookRelationships += "</Relationships>";
    // The worksheet has a single row whose one cell holds an inline string and refers to no shared
    // string. The strings part is 199,990 copies of the five-byte "<si/>", about 1 MB, in a
    // package of about 4 kB.
    return kwtest::WritePackage(path,
        {{QStringLiteral("_rels/.rels"),
             "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" Type=\""
                 + relationships
                 + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
            {QStringLiteral("xl/workbook.xml"),
                "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships
                    + "\"><sheets><sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                      "</workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships},
            {QStringLiteral("xl/worksheets/sheet1.xml"),
                "<worksheet xmlns=\"" + main
                    + "\"><sheetData><row r=\"2\"><c r=\"B2\" "
                      "t=\"inlineStr\"><is><t>kw</t></is></c></row></sheetData></worksheet>"},
            {QStringLiteral("xl/sharedStrings.xml"),
                "<sst xmlns=\"" + main + "\">" + QByteArray("<si/>").repeated(199'990)
                    + "</sst>"}});
}

// Returns 1 only when the workbook cannot be written; a refused import is printed with its detail
// and still exits 0.
int RunHostile(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("hostile.xlsx"));
    if (!WriteHostileWorkbook(file)) {
        std::printf("could not write the workbook\n");
        return 1;
    }
    kw::ResultTable favourites;
    favourites.LoadColumnsText(kw::ColumnsTextFor(kw::ResultListKind::Favourites));
    // VmHWM is the process's peak, so the difference shows only how far the import raised it
    // beyond any earlier peak.
    const double peakBefore = kwbench::ProcessStatus("VmHWM");
    int added = 0;
    kw::SpreadsheetStatus status;
    // The lambda writes status and added by reference; the time includes the status assignment.
    const double ms = TimeMs([&] { status = kw::ImportWorkbook(file, favourites, &added); });
    std::printf("import of a %lld-byte workbook naming its strings part 400 times: %.1f ms, "
                "peak memory +%.1f MB, %d rows%s\n",
        QFileInfo(file).size(), ms, kwbench::ProcessStatus("VmHWM") - peakBefore, added,
        status.Ok() ? "" : qPrintable(QStringLiteral(", refused: ") + status.detail));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Defaults to 5 rounds; "rounds=0" or a non-number becomes 1.
    int rounds = 5;
    bool importOnly = false;
    for (const QString &arg : QCoreApplication::arguments().mid(1)) {
        if (arg.startsWith(QStringLiteral("rounds=")))
            rounds = std::max(1, arg.mid(7).toInt());
        // "import-only" may appear anywhere among the arguments. "hostile" is checked separately
        // and skips everything else, including rounds.
        importOnly |= arg == QStringLiteral("import-only");
    }
    QTemporaryDir dir;
    if (QCoreApplication::arguments().contains(QStringLiteral("hostile")))
        return RunHostile(dir);
    // These files live in the temporary directory, which is removed with its contents when dir
    // goes out of scope.
    const QString small = dir.filePath(QStringLiteral("10000.xlsx"));
    const QString large = dir.filePath(QStringLiteral("100000.xlsx"));

    kw::ResultTable table10k;
    Fill(table10k, 10000, 18);
    kw::ResultTable table100k;
    // In import-only mode the 100,000-row table stays empty, and the 10,000-row file is written
    // once here so that each round times only the import.
    if (!importOnly)
        Fill(table100k, 100000, 18);
    else
        kw::SaveListTexts(kw::ListSheetTexts(table10k), small);

    QList<double> read10k;
    QList<double> write10k;
    QList<double> read100k;
    QList<double> write100k;
    QList<double> import10k;
    // Writing must follow reading within a round, because each write saves the texts that the read
    // just before it produced.
    for (int i = 0; i < rounds; ++i) {
        QList<QStringList> texts;
        if (importOnly) {
            kw::ResultTable favourites;
            favourites.LoadColumnsText(kw::ColumnsTextFor(kw::ResultListKind::Favourites));
            import10k.append(TimeMs([&] { kw::ImportWorkbook(small, favourites); }));
            continue;
        }
        read10k.append(TimeMs([&] { texts = kw::ListSheetTexts(table10k); }));
        write10k.append(TimeMs([&] { kw::SaveListTexts(texts, small); }));
        // texts is overwritten by the 100,000-row read after the 10,000-row file is saved.
        read100k.append(TimeMs([&] { texts = kw::ListSheetTexts(table100k); }));
        write100k.append(TimeMs([&] { kw::SaveListTexts(texts, large); }));

        // A fresh favourites list each round means every import starts empty, so the full 10,000
        // rows are expected.
        kw::ResultTable favourites;
        favourites.LoadColumnsText(kw::ColumnsTextFor(kw::ResultListKind::Favourites));
        int added = 0;
        import10k.append(TimeMs([&] { kw::ImportWorkbook(small, favourites, &added); }));
        // A wrong row count is only printed; it does not change the exit status.
        if (added != 10000)
            std::printf("import gave %d rows\n", added);
    }
    if (importOnly) {
        // Only the import figure exists in this mode; the other lists are empty.
        std::printf("import 10,000 rows into the favourites: %.1f ms\n", kwbench::Median(import10k));
        return 0;
    }
    // The file sizes come from the last round's writes.
    std::printf("save 10,000 x 18: read the list %.1f ms, write the file %.1f ms (%lld bytes)\n",
                kwbench::Median(read10k), kwbench::Median(write10k), QFileInfo(small).size());
    std::printf("save 100,000 x 18: read the list %.1f ms, write the file %.1f ms (%lld bytes)\n",
                kwbench::Median(read100k), kwbench::Median(write100k), QFileInfo(large).size());
    std::printf("import 10,000 rows into the favourites: %.1f ms\n", kwbench::Median(import10k));
    return 0;
}
