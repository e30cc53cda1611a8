// libFuzzer target for the workbook reader: an input that begins like a zip is read as a whole
// .xlsx file; any other is a sheet part's XML (first byte even) or a shared strings part's XML
// read together with a sheet that refers to its strings (first byte odd).

#include "core/results/SpreadsheetReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    kw::SheetContent sheet;
    if (input.startsWith("PK")) {
        kw::ReadFirstSheetFromData(input, &sheet);
    } else if (size > 0 && (data[0] & 1) == 0) {
        kw::ReadSheetXml(input.mid(1), {}, &sheet, 12);
    } else if (size > 0) {
        static const QByteArray strings
            = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
              "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c></row></sheetData>"
              "</worksheet>";
        kw::ReadSheetXml(strings, input.mid(1), &sheet);
    }
    // Every cell the reader kept lies within what it reports.
    for (const kw::SheetRow &row : sheet.rows)
        for (const kw::SheetCell &cell : row.cells)
            if (row.index >= sheet.lastRow || cell.column >= sheet.lastColumn)
                __builtin_trap();
    return 0;
}
