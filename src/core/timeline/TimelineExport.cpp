#include "core/timeline/TimelineExport.h"

#include "core/concurrency/BoundedQueue.h"
#include "core/results/SpreadsheetWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <functional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

const QString OtherFigures = u"其他数据"_s;

// The cells of a service's figures in the columns' order; figures under labels without a
// column go to `others`.
void AppendFigures(QStringList &cells, const ReadingFigures &figures, const QStringList &labels,
    const QString &service, QStringList &others)
{
    const qsizetype first = cells.size();
    cells.resize(first + labels.size());
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const ReadingFigure &figure = figures[i];
        // Readings of one program hold the labels in the columns' order.
        const qsizetype column
            = i < labels.size() && labels[i] == figure.label ? i : labels.indexOf(figure.label);
        if (column >= 0)
            cells[first + column] = figure.value.value_or(QString());
        else if (figure.value)
            others.append(service + u' ' + figure.label + u": "_s + *figure.value);
    }
}

QStringList ReadingTitles(const QStringList &itemscoutLabels, const QStringList &pandaLabels)
{
    QStringList titles {u"时间"_s, u"来源"_s, u"关键词"_s, u"分类"_s};
    for (const QString &label : itemscoutLabels)
        titles.append(u"itemscout "_s + label);
    for (const QString &label : pandaLabels)
        titles.append(u"PANDA "_s + label);
    return titles << u"失败原因"_s << OtherFigures;
}

QStringList ReadingCells(
    const TimelineReading &r, const QStringList &itemscoutLabels, const QStringList &pandaLabels)
{
    QStringList cells {ReadingTimeText(r.time), r.source, r.keyword, r.categoryPath};
    QStringList others;
    AppendFigures(cells, r.itemscout, itemscoutLabels, u"itemscout"_s, others);
    AppendFigures(cells, r.pandarank, pandaLabels, u"PANDA"_s, others);
    return cells << r.failedSteps << others.join(u"; "_s);
}

const QStringList RankTitles {
    u"时间"_s, u"关键词"_s, u"商城"_s, u"排名"_s, u"排名文字"_s, u"失败原因"_s};

QStringList RankCells(const RankReading &k)
{
    return {ReadingTimeText(k.time), k.keyword, k.mall, k.rank.value_or(QString()),
        k.rankText.value_or(QString()), k.error.value_or(QString())};
}

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes doubled.
void AppendCsvRow(QByteArray &out, std::span<const QStringView> cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out += ',';
        const QByteArray field = cells[i].toUtf8();
        if (field.contains(',') || field.contains('"') || field.contains('\n')
            || field.contains('\r')) {
            out += '"';
            out += QByteArray(field).replace("\"", "\"\"");
            out += '"';
        } else {
            out += field;
        }
    }
    out += "\r\n";
}

// Rows of cells in one text: a batch of them is made on one thread and written on another
// with a single block to hand over, where a list per row would be freed cell by cell by the
// thread that did not make it (and the two threads would wait on each other's allocator).
class CellRows final
{
public:
    void Add(const QStringList &cells)
    {
        for (const QString &cell : cells) {
            m_text += cell;
            m_cellEnds.push_back(m_text.size());
        }
        m_rowEnds.push_back(m_cellEnds.size());
    }
    std::size_t Rows() const { return m_rowEnds.size(); }
    // Calls `each` with every row's cells, in order, while it answers true.
    template<typename Each> bool ForEach(Each &&each) const
    {
        std::vector<QStringView> cells;
        std::size_t cell = 0;
        qsizetype begin = 0;
        for (const std::size_t rowEnd : m_rowEnds) {
            cells.clear();
            for (; cell < rowEnd; ++cell) {
                cells.push_back(QStringView(m_text).sliced(begin, m_cellEnds[cell] - begin));
                begin = m_cellEnds[cell];
            }
            if (!each(std::span<const QStringView>(cells)))
                return false;
        }
        return true;
    }

private:
    QString m_text;
    std::vector<qsizetype> m_cellEnds;
    std::vector<std::size_t> m_rowEnds;
};

using RowWriter = std::function<bool(std::span<const QStringView>)>;

// Reads rows with `read` (the store's thread calls back) and turns each into its cells there,
// while this thread hands the cells to `write`: the store's reading and the file's writing go
// on at once, each about half of an export's work. A write that fails ends the reading; the
// reading's failure is answered.
template<typename Row>
QString Pipelined(const std::function<QString(const std::function<bool(const Row &)> &)> &read,
    const std::function<QStringList(const Row &)> &cellsOf, const RowWriter &write)
{
    constexpr std::size_t BatchRows = 512;
    BoundedQueue<CellRows> batches(8);
    std::thread writer([&] {
        while (std::optional<CellRows> batch = batches.Pop())
            if (!batch->ForEach(write)) {
                batches.Stop();
                return;
            }
    });
    CellRows batch;
    QString error = read([&](const Row &row) {
        batch.Add(cellsOf(row));
        return batch.Rows() < BatchRows || batches.Push(std::exchange(batch, {}));
    });
    if (error.isEmpty() && batch.Rows())
        batches.Push(std::move(batch));
    batches.Close();
    writer.join();
    return error;
}

TimelineResult<TimelineExportCount> ExportCsv(TimelineStore &store, const QString &path,
    const ReadingFilter &filter, const QStringList &itemscoutLabels, const QStringList &pandaLabels)
{
    TimelineResult<TimelineExportCount> result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = path + u": "_s + file.errorString();
        return result;
    }
    QByteArray buffer = "\xEF\xBB\xBF";
    const QStringList titles = ReadingTitles(itemscoutLabels, pandaLabels);
    const std::vector<QStringView> titleViews(titles.cbegin(), titles.cend());
    AppendCsvRow(buffer, titleViews);
    bool written = true;
    result.error = Pipelined<TimelineReading>(
        [&](const auto &each) { return store.ForEachReading(filter, each); },
        [&](const TimelineReading &reading) {
            return ReadingCells(reading, itemscoutLabels, pandaLabels);
        },
        [&](std::span<const QStringView> cells) {
            AppendCsvRow(buffer, cells);
            ++result.value.readings;
            if (buffer.size() > (1 << 20)) {
                written = file.write(buffer) == buffer.size();
                buffer.clear();
            }
            return written;
        });
    if (result.Ok() && written)
        written = file.write(buffer) == buffer.size();
    if (result.Ok() && (!written || !file.commit()))
        result.error = path + u": "_s + file.errorString();
    return result;
}

TimelineResult<TimelineExportCount> ExportXlsx(TimelineStore &store, const QString &path,
    const ReadingFilter &filter, const QStringList &itemscoutLabels, const QStringList &pandaLabels)
{
    TimelineResult<TimelineExportCount> result;
    TextWorkbookWriter writer(path);
    SpreadsheetStatus status;
    // A sheet holds a million rows; more go on to 读数 2, 读数 3, ..., each with its titles.
    const auto writeRow = [&](const QString &sheet, int &sheets, const QStringList &titles,
                              std::span<const QStringView> cells) {
        if (sheets == 0 || writer.RowsInSheet() == TextWorkbookWriter::SheetRowLimit) {
            ++sheets;
            status = writer.AddSheet(sheets == 1 ? sheet : u"%1 %2"_s.arg(sheet).arg(sheets));
            if (status.Ok())
                status = writer.WriteRow(titles);
        }
        if (status.Ok() && !cells.empty())
            status = writer.WriteRow(cells);
        return status.Ok();
    };
    const QStringList readingTitles = ReadingTitles(itemscoutLabels, pandaLabels);
    int readingSheets = 0;
    int rankSheets = 0;
    writeRow(u"读数"_s, readingSheets, readingTitles, {});
    result.error = Pipelined<TimelineReading>(
        [&](const auto &each) { return store.ForEachReading(filter, each); },
        [&](const TimelineReading &reading) {
            return ReadingCells(reading, itemscoutLabels, pandaLabels);
        },
        [&](std::span<const QStringView> cells) {
            ++result.value.readings;
            return writeRow(u"读数"_s, readingSheets, readingTitles, cells);
        });
    if (result.Ok() && status.Ok()) {
        writeRow(u"排名"_s, rankSheets, RankTitles, {});
        result.error = Pipelined<RankReading>(
            [&](const auto &each) { return store.ForEachRank(filter, each); },
            &RankCells,
            [&](std::span<const QStringView> cells) {
                ++result.value.ranks;
                return writeRow(u"排名"_s, rankSheets, RankTitles, cells);
            });
    }
    if (result.Ok() && status.Ok())
        status = writer.Finish();
    if (result.Ok() && !status.Ok())
        result.error = SpreadsheetMessage(status, path);
    return result;
}

} // namespace

std::optional<TimelineExportFormat> TimelineExportFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return TimelineExportFormat::Xlsx;
    if (suffix == u"csv")
        return TimelineExportFormat::Csv;
    return std::nullopt;
}

TimelineResult<TimelineExportCount> ExportTimeline(TimelineStore &store, const QString &path,
    const ReadingFilter &filter, const QStringList &itemscoutLabels, const QStringList &pandaLabels)
{
    switch (TimelineExportFormatOf(path).value_or(TimelineExportFormat::Xlsx)) {
    case TimelineExportFormat::Csv:
        return ExportCsv(store, path, filter, itemscoutLabels, pandaLabels);
    case TimelineExportFormat::Xlsx:
        break;
    }
    return ExportXlsx(store, path, filter, itemscoutLabels, pandaLabels);
}

} // namespace kw
