/*
 * Exercises the list class rg_ChaoJiLieBiaoKuang6 through its Qt item view. Each test gets a fresh
 * host window, a list built by makeList from the Columns and Rows texts, and a
 * QAbstractItemModelTester watching the model the view shows. The tests drive the view with QTest
 * mouse and key events and read cells back through the model's roles. Handlers bound by
 * recordEvents write the list's events into m_events in the order they are raised. Calls come from
 * worker threads too: RunOnWorker keeps the GUI thread serving events while the list is shown, and
 * plain joined threads are used while it is hidden or has no window.
 */
#include "core/results/ListDefinitions.h"
#include "core/results/ListSorting.h"
#include "gui/ui/SuperListModel.h"
#include "gui/ui/SuperListView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6;
using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu;

namespace {

// Three columns, 50, 200 and 90 wide; modelShowsTheTable expects the third, whose entry has the
// extra 2, to be right-aligned and the others left-aligned.
const QString Columns
    = kw::ColumnsTextOf({{u"序号"_s, 50}, {u"关键词"_s, 200}, {u"竞争率"_s, 90, 2}});
// Cells of seven lines each: a leading 0 starts a new row, a 1 adds the next cell to it, the sixth
// line is the text and the seventh a tip. This gives rows {1, 원피스, 0.5}, {2, 여성의류} and {3}, and
// the tests read "tip one" as row 0's tip and "tip three" as row 2's.
const QString Rows
    = u"0\n-1\n-1\n0\n0\n1\ntip one\n1\n-1\n-1\n0\n0\n원피스\n\n1\n-1\n-1\n0\n0\n0.5\n\n"
      "0\n-1\n-1\n0\n0\n2\n\n1\n-1\n-1\n0\n0\n여성의류\n\n"
      "0\n-1\n-1\n0\n0\n3\ntip three\n"_s;

// Runs f on a new thread while the GUI thread keeps serving its events.
template<typename F> void RunOnWorker(F f)
{
    // Atomic because the worker sets it while the GUI thread polls it.
    std::atomic<bool> done = false;
    std::thread worker([&] {
        f();
        done = true;
    });
    // Polling through QTRY processes events for up to 20 seconds, so calls the worker hands to the
    // GUI thread get served; a plain join here would stop the event loop those calls need.
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    worker.join();
}

} // namespace

class tst_SuperListView : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for each test; tests that close the list's window reset it themselves.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<rg_ChaoJiLieBiaoKuang6> m_list;
    // Fails the running test on any inconsistency in the shown model; watchModel attaches a new
    // one after each Create.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Names of the list's events in the order they were raised, appended by the handlers that
    // recordEvents binds.
    QStringList m_events;

    // The list's widget is an item view in every view type, but only the report view is a
    // QTableView, so table() is null for the others.
    QAbstractItemView *view() const { return static_cast<QAbstractItemView *>(m_list->Widget()); }
    QTableView *table() const { return qobject_cast<QTableView *>(m_list->Widget()); }
    QModelIndex cell(int row, int column) const { return view()->model()->index(row, column); }
    // Cell centres in viewport coordinates, which is what QTest clicks on the viewport expect.
    QPoint centreOf(int row, int column) const
    {
        return view()->visualRect(cell(row, column)).center();
    }
    // The cell editor is found by its object name among the viewport's children.
    QLineEdit *editor() const
    {
        return view()->viewport()->findChild<QLineEdit *>(u"cellEditor"_s);
    }
    QVariant shown(int row, int column, int role = Qt::DisplayRole) const
    {
        return cell(row, column).data(role);
    }

    // A report list with three columns and three rows, in an active window.
    void makeList(const std::function<void(rg_ChaoJiLieBiaoKuang6 &)> &configure = {})
    {
        m_list = std::make_unique<rg_ChaoJiLieBiaoKuang6>();
        m_list->Properties().ViewType = rg_ChaoJiLieBiaoKuang6::ReportView;
        m_list->Properties().FullRowSelect = true;
        m_list->SetColumnsText(Columns);
        m_list->SetRowsText(Rows);
        // configure runs after the texts are set and before Create, so the property changes are in
        // place when the window is made.
        if (configure)
            configure(*m_list);
        QVERIFY(m_list->Create(m_host.get(), 0, 30, 500, 300, 102));
        watchModel();
        // The host is activated and awaited so that focus, key and hover events reach the list.
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }

    void watchModel()
    {
        // QtTest reporting makes a model fault fail the current test function.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void recordEvents()
    {
        rg_ChaoJiLieBiaoKuang6 &l = *m_list;
        // note builds one handler per event name, and each of them appends that name to m_events.
        auto note = [this](const QString &name) {
            return [this, name](CKavObject *, CKavObject *, std::int64_t) { m_events << name; };
        };
        l.Clicked.Bind(note(u"click"_s));
        l.RightClicked.Bind(note(u"right click"_s));
        l.DoubleClicked.Bind(note(u"double click"_s));
        l.FocusGained.Bind(note(u"focus in"_s));
        l.FocusLost.Bind(note(u"focus out"_s));
        l.FocusedRowChanged.Bind(note(u"focused row"_s));
        l.RowActivated.Bind(note(u"activated"_s));
        l.ColumnClicked.Bind([this](CKavObject *, CKavObject *, std::int64_t, int column) {
            m_events << u"column %1"_s.arg(column);
        });
        l.HotRowChanged.Bind([this](CKavObject *, CKavObject *, std::int64_t, int row) {
            m_events << u"hot %1"_s.arg(row);
        });
        l.CheckChanged.Bind([this](CKavObject *, CKavObject *, std::int64_t, int row, int state) {
            m_events << u"check %1 %2"_s.arg(row).arg(state);
        });
        l.LabelEditStarting.Bind([this](CKavObject *, CKavObject *, std::int64_t, int row) {
            m_events << u"label start %1"_s.arg(row);
            // Returns 0; with this, the label tests expect the edit to go ahead.
            return 0;
        });
        l.LabelEditEnded.Bind(
            [this](CKavObject *, CKavObject *, std::int64_t, int row, const QString &text) {
                m_events << u"label end %1 %2"_s.arg(row).arg(text);
                // Returning 1 for the text "rejected" is what the rejecting cellEditor row depends
                // on: the event is reported, but the cell keeps its old text "2".
                return text == u"rejected"_s ? 1 : 0;
            });
    }

    QPoint checkBoxOf(int row) const
    {
        // Builds a view item option for column 0 with a check indicator and the cell's text, then
        // asks the view's style where the indicator lies, so that clicks land on the box.
        QStyleOptionViewItem option;
        option.initFrom(view());
        option.rect = view()->visualRect(cell(row, 0));
        option.features
            = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = shown(row, 0).toString();
        return view()
            ->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view())
            .center();
    }

private Q_SLOTS:
    void init()
    {
        // A new, shown host for each test, so a window closed in one test does not carry over to
        // the next.
        m_host = std::make_unique<QWidget>();
        m_host->resize(520, 360);
        m_host->show();
        m_events.clear();
    }

    void cleanup()
    {
        // The tester goes first and the host last, so nothing watches the model after the widgets
        // behind it are gone.
        m_tester.reset();
        m_list.reset();
        m_host.reset();
    }

    void neutralBeforeTheFirstWindow()
    {
        rg_ChaoJiLieBiaoKuang6 list;
        list.Properties().ViewType = rg_ChaoJiLieBiaoKuang6::ReportView;
        // The selection set as a property is what GetSelectedRow reports before any window exists,
        // and still after Create.
        list.Properties().CurrentSelection = 1;
        list.SetColumnsText(Columns);
        list.SetRowsText(Rows);
        kw::ListOperations &ops = list;
        // Before a window, adding answers -1, and the writes and the deletion below leave no
        // trace.
        QCOMPARE(ops.AddRow(u"x"_s), -1);
        QCOMPARE(ops.AppendRows({{u"x"_s}}), -1);
        ops.SetCellText(0, 0, u"x"_s);
        ops.DeleteAllRows();
        QCOMPARE(ops.RowCount(), 0);
        QCOMPARE(ops.ColumnCount(), 0);
        QCOMPARE(ops.GetCellText(0, 0), QString());
        QCOMPARE(ops.GetColumnTitle(0), QString());
        QCOMPARE(ops.FindRow(u"1"_s, 0), -1);
        QCOMPARE(ops.RowTexts(0), QStringList());
        QCOMPARE(ops.GetSelectedRow(), 1);
        // The rows text stays exactly as given until the first window reads it.
        QCOMPARE(list.RowsText(), Rows);

        // The first window reads the texts; nothing done before it counts.
        QVERIFY(list.Create(m_host.get(), 0, 0, 400, 200, 102));
        QCOMPARE(ops.RowCount(), 3);
        QCOMPARE(ops.ColumnCount(), 3);
        QCOMPARE(ops.RowTexts(0), (QStringList {u"1"_s, u"원피스"_s, u"0.5"_s}));
        QCOMPARE(ops.GetSelectedRow(), 1);
        // After Create, the stored rows text equals kw::TipStoreText(Rows) rather than Rows.
        QCOMPARE(list.RowsText(), kw::TipStoreText(Rows));
        // A second Create on a list that already has a window fails.
        QVERIFY(!list.Create(m_host.get(), 0, 0, 400, 200, 102));
    }

    void rowsOutliveTheirWindow()
    {
        makeList();
        // Row 2 had only a column 0 cell in Rows; the write gives it a column 1 text, which must
        // survive the window.
        m_list->SetCellText(2, 1, u"kept"_s);
        // The tester is dropped before its model's window goes.
        m_tester.reset();
        m_host.reset(); // the window closes with its parent
        QVERIFY(!m_list->IsCreated());

        // While closed, the list still takes rows, from any thread.
        QCOMPARE(m_list->AddRow(u"4"_s), 3);
        std::thread worker([this] {
            m_list->SetCellText(3, 1, u"while closed"_s);
            m_list->AppendRows({{u"5"_s, u"worker"_s}});
        });
        worker.join();
        // The 3 rows, plus the one added here and the one the worker appended, make 5.
        QCOMPARE(m_list->RowCount(), 5);

        // Brought back, it shows all of them, and does not read its rows text again.
        init();
        QVERIFY(m_list->Create(m_host.get(), 0, 0, 500, 300, 102));
        // watchModel attaches a tester to the model of the new view.
        watchModel();
        QCOMPARE(view()->model()->rowCount(), 5);
        QCOMPARE(shown(2, 1).toString(), u"kept"_s);
        QCOMPARE(shown(3, 1).toString(), u"while closed"_s);
        QCOMPARE(shown(4, 1).toString(), u"worker"_s);
        // Column 1 keeps its width of 200 in the new window.
        QCOMPARE(table()->horizontalHeader()->sectionSize(1), 200);
        QCOMPARE(m_list->RowTip(2), u"tip three"_s);
    }

    void modelShowsTheTable()
    {
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) { l.Properties().CheckBoxes = true; });
        QHeaderView *header = table()->horizontalHeader();
        QCOMPARE(view()->model()->headerData(1, Qt::Horizontal).toString(), u"关键词"_s);
        QCOMPARE(header->sectionSize(0), 50);
        QCOMPARE(header->sectionSize(2), 90);
        QCOMPARE(shown(0, 1).toString(), u"원피스"_s);
        QCOMPARE(
            shown(0, 2, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(shown(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        // With CheckBoxes set, only column 0 has a check state.
        QCOMPARE(shown(0, 0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!shown(0, 1, Qt::CheckStateRole).isValid());
        // Row 0's tip is the tool tip of every cell in the row, here column 2; row 1 has no tip,
        // so the role is empty.
        QCOMPARE(shown(0, 2, Qt::ToolTipRole).toString(), u"tip one"_s);
        QVERIFY(!shown(1, 0, Qt::ToolTipRole).isValid());
        // Grid lines stay off unless GridLines is set, as headerSettings shows, and row heights
        // are fixed.
        QVERIFY(table()->showGrid() == false);
        QCOMPARE(table()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

        // Info tips appear as tool tips.
        QHelpEvent help(
            QEvent::ToolTip, centreOf(2, 1), view()->viewport()->mapToGlobal(centreOf(2, 1)));
        // A help event at the cell centre, with the matching global position, makes the view show
        // the tip.
        QApplication::sendEvent(view()->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), u"tip three"_s);
        QToolTip::hideText();
    }

    // A cell's own tip is its tool tip (before the row's) and puts a red corner on it.
    void cellTipsMarkTheirCells()
    {
        makeList();
        m_list->SetCellTip(0, 2, u"why this cell"_s);
        QCOMPARE(shown(0, 2, Qt::ToolTipRole).toString(), u"why this cell"_s);
        QCOMPARE(shown(0, 1, Qt::ToolTipRole).toString(), u"tip one"_s);
        QHelpEvent help(
            QEvent::ToolTip, centreOf(0, 2), view()->viewport()->mapToGlobal(centreOf(0, 2)));
        QApplication::sendEvent(view()->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), u"why this cell"_s);
        QToolTip::hideText();

        // Grabs the viewport as drawn and samples the pixel one in from the cell's top-right
        // corner, where the mark is expected.
        const auto cornerOf = [&](int row, int column) {
            const QImage image = view()->viewport()->grab().toImage();
            const QRect place = view()->visualRect(cell(row, column));
            return image.pixelColor(place.right() - 1, place.top() + 1);
        };
        const QColor marked = cornerOf(0, 2);
        QVERIFY2(marked.red() > 150 && marked.green() < 100 && marked.blue() < 100,
            qPrintable(marked.name()));
        // An unmarked cell in the same row stays white there, so the red comes from the cell tip
        // and not the row tip.
        QCOMPARE(cornerOf(0, 1), QColor(Qt::white));
        m_list->SetCellTip(0, 2, QString());
        QCOMPARE(cornerOf(0, 2), QColor(Qt::white));
        // Once the cell tip is cleared, the cell falls back to the row's tip.
        QCOMPARE(shown(0, 2, Qt::ToolTipRole).toString(), u"tip one"_s);
    }

    void cellDrawingColoursCells()
    {
        makeList();
        int raised = 0;
        // Colours are 0xBBGGRR: 0x123456 shows as red 0x56, green 0x34, blue 0x12; the handler's
        // 0x0000FF is pure red and 0xFF8800 is (0, 136, 255).
        m_list->SetTextColor(0x123456);
        m_list->CellDrawing.Bind([&](CKavObject *, CKavObject *sender, std::int64_t,
                                     rg_ChaoJiLieBiaoKuangHuiZhiCanShu &p) {
            ++raised;
            QCOMPARE(sender, static_cast<CKavObject *>(m_list.get()));
            // Each handler call starts from the list's text colour and a white background.
            QCOMPARE(p.TextColor, 0x123456u);
            QCOMPARE(p.BackColor, 0xFFFFFFu);
            if (p.Row == 1 && p.Column == 2) {
                p.TextColor = 0x0000FF;
                p.BackColor = 0xFF8800;
            }
        });
        QCOMPARE(shown(1, 2, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(shown(1, 2, Qt::BackgroundRole).value<QColor>(), QColor(0, 136, 255));
        QCOMPARE(raised, 1); // once for both colours of a cell
        // Cell (1,1) asks the handler once for its foreground and reuses the answer for its
        // background, so the count stops at 2.
        QCOMPARE(shown(1, 1, Qt::ForegroundRole).value<QColor>(), QColor(0x56, 0x34, 0x12));
        QCOMPARE(shown(1, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(raised, 2);
        // A background asked for alone asks the handler again.
        QCOMPARE(shown(1, 2, Qt::BackgroundRole).value<QColor>(), QColor(0, 136, 255));
        QCOMPARE(raised, 3);
    }

    void selectRow_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selected");
        // Each case starts with row 0 selected by a click. With single selection, SelectRow
        // selects the row and makes it current, -1 clears the selection, and 7 is past the 3 rows
        // so row 0 stays. With multiple selection, SelectRow changes nothing.
        QTest::newRow("single: selects and focuses") << true << 2 << 2;
        QTest::newRow("single: negative clears") << true << -1 << -1;
        QTest::newRow("single: beyond the rows changes nothing") << true << 7 << 0;
        QTest::newRow("multiple: changes nothing") << false << 2 << 0;
        QTest::newRow("multiple: negative changes nothing") << false << -1 << 0;
    }

    void selectRow()
    {
        QFETCH(bool, single);
        QFETCH(int, row);
        QFETCH(int, selected);
        makeList([single](rg_ChaoJiLieBiaoKuang6 &l) { l.Properties().SingleSelection = single; });
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(0, 1));
        QCOMPARE(m_list->GetSelectedRow(), 0);
        m_list->SelectRow(row);
        QCOMPARE(m_list->GetSelectedRow(), selected);
        if (selected >= 0)
            QCOMPARE(view()->currentIndex().row(), selected);
        // Starts at -2, which none of these cases answers, so an unset value would show.
        int fromWorker = -2;
        RunOnWorker([&] { fromWorker = m_list->GetSelectedRow(); });
        QCOMPARE(fromWorker, selected);
    }

    void selectionFollowsReorderAndSurvivesHiding()
    {
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) { l.Properties().CurrentSelection = 2; });
        QCOMPARE(m_list->GetSelectedRow(), 2);
        // The list gives old rows in their new order: old row 2 ("3") moves to the top, and the
        // selection set on it by CurrentSelection follows it to row 0.
        QVERIFY(m_list->ReorderRows({2, 0, 1}));
        QCOMPARE(m_list->GetSelectedRow(), 0);
        QCOMPARE(shown(0, 0).toString(), u"3"_s);

        m_list->SetVisible(false);
        QCOMPARE(m_list->GetSelectedRow(), 0);
        // A row added while hidden leaves the selection where it was, and the model shows 4 rows
        // once the list is visible.
        m_list->AddRow(u"4"_s);
        m_list->SetVisible(true);
        QCOMPARE(m_list->GetSelectedRow(), 0);
        QCOMPARE(view()->model()->rowCount(), 4);

        // A row deleted while hidden takes its selection with it; the others keep theirs.
        m_list->SetVisible(false);
        // Row 3 is the row added above, not the selected one.
        m_list->DeleteRow(3);
        m_list->SetVisible(true);
        QCOMPARE(m_list->GetSelectedRow(), 0);
        m_list->SetVisible(false);
        // Row 0 is the selected row, so no selection remains and the answer is -1.
        m_list->DeleteRow(0);
        m_list->SetVisible(true);
        QCOMPARE(m_list->GetSelectedRow(), -1);
    }

    // A header click hides the list, sorts it and shows it again: the selected rows and the
    // current row are the same rows afterwards, wherever the sort put them, and row actions
    // asking meanwhile find the selected row where it is.
    void selectionFollowsItsRowsThroughHiddenSorts()
    {
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) { l.Properties().SingleSelection = false; });
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(0, 1));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(2, 1));
        QCOMPARE(view()->currentIndex().row(), 2);
        auto selectedLabels = [this] {
            QStringList labels;
            for (const QModelIndex &index : view()->selectionModel()->selectedRows())
                labels.append(index.data().toString());
            labels.sort();
            return labels;
        };
        QCOMPARE(selectedLabels(), (QStringList {u"1"_s, u"3"_s}));

        kw::HeaderClick(*m_list, 0, 1, 2, QString()); // descending: 3, 2, 1
        QCOMPARE(m_list->ColumnTexts(0), (QStringList {u"3"_s, u"2"_s, u"1"_s}));
        QVERIFY(m_list->IsVisible());
        QCOMPARE(selectedLabels(), (QStringList {u"1"_s, u"3"_s}));
        QCOMPARE(view()->currentIndex().data().toString(), u"3"_s);
        // The selected rows "3" and "1" now sit at 0 and 2, and GetSelectedRow answers 0, where
        // "3" is.
        QCOMPARE(m_list->GetSelectedRow(), 0);

        m_list->SetVisible(false);
        // Row "3" has no column 1 text, so it sorts first and the order stays 3, 2, 1.
        kw::SortByColumn(*m_list, 1, kw::SortOrder::Ascending); // "", 여성의류, 원피스
        QCOMPARE(m_list->GetSelectedRow(), 0);
        m_list->DeleteRow(0);
        // Deleting row 0 removes "3"; the remaining selected row "1" is now at 1, and
        // GetSelectedRow finds it there while the list is still hidden.
        QCOMPARE(m_list->GetSelectedRow(), 1);
        m_list->SetVisible(true);
        QCOMPARE(m_list->ColumnTexts(0), (QStringList {u"2"_s, u"1"_s}));
        // Showing the list again restores the selection only for rows that still exist.
        QCOMPARE(selectedLabels(), (QStringList {u"1"_s}));
        QCOMPARE(m_list->GetSelectedRow(), 1);
        kw::ClearCellColours(*m_list);
    }

    void hidingKeepsTheScrollPosition()
    {
        makeList();
        m_list->AppendRows(QList<QStringList>(300, QStringList {u"r"_s}));
        QScrollBar *bar = view()->verticalScrollBar();
        // QTRY waits until the appended rows have widened the scroll range.
        QTRY_VERIFY(bar->maximum() > 120);
        bar->setValue(120);
        m_list->SetVisible(false);
        // Row 150 is written while hidden; showing the list again must not move the scroll bar.
        m_list->SetCellText(150, 1, u"written while hidden"_s);
        m_list->SetVisible(true);

        QCOMPARE(bar->value(), 120);
    }

    void cellEditor_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");

        // old1 is row 1's column 1 text, which escaping a sub-item edit must leave in place.
        const QString old1 = u"여성의류"_s;
        QTest::newRow("enter commits")
            << 1 << u"enter"_s << u"new"_s << QStringList {u"double click"_s};
        QTest::newRow("escape cancels")
            << 1 << u"escape"_s << old1 << QStringList {u"double click"_s};
        QTest::newRow("focus loss commits")
            << 1 << u"focus"_s << u"new"_s << QStringList {u"double click"_s};
        // Column 0 is the label: editing it raises LabelEditStarting and LabelEditEnded with row 1
        // and the final text.
        QTest::newRow("label: enter commits")
            << 0 << u"enter"_s << u"new"_s
            << QStringList {u"double click"_s, u"label start 1"_s, u"label end 1 new"_s};
        // On escape, the end event carries the old label "2", and the cell keeps it.
        QTest::newRow("label: escape reports the old text")
            << 0 << u"escape"_s << u"2"_s
            << QStringList {u"double click"_s, u"label start 1"_s, u"label end 1 2"_s};
        QTest::newRow("label: focus loss commits")
            << 0 << u"focus"_s << u"new"_s
            << QStringList {u"double click"_s, u"label start 1"_s, u"label end 1 new"_s};
        // The handler rejects "rejected" by returning 1, so the event reports the typed text but
        // the cell keeps "2".
        QTest::newRow("label: a handler rejects the text")
            << 0 << u"enter rejected"_s << u"2"_s
            << QStringList {u"double click"_s, u"label start 1"_s, u"label end 1 rejected"_s};
    }

    void cellEditor()
    {
        QFETCH(int, column);
        QFETCH(QString, ending);
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) {
            l.Properties().EditLabels = true;
            l.Properties().EditSubItems = true;
        });
        QLineEdit other(m_host.get());
        other.setGeometry(0, 0, 100, 25);
        other.show();
        recordEvents();

        const QPoint at = centreOf(1, column);
        // A first click selects row 1; its events are cleared so that only those of the
        // double-click remain.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        m_events.clear();
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->hasFocus());
        QCOMPARE(m_list->EditingRow(), 1);
        QCOMPARE(m_list->EditingColumn(), column);
        const QRect place = view()->visualRect(cell(1, column));
        if (column > 0) {
            // Just right of the cell's text, the caret where the click was.
            QVERIFY(editor()->geometry().left() >= place.left() + 5);
            QVERIFY(editor()->cursorPosition() > 0);
        } else {
            // In the label column the editor opens with the whole old text "2" selected.
            QCOMPARE(editor()->selectedText(), u"2"_s);
        }
        QVERIFY(place.contains(editor()->geometry().center()));

        editor()->setText(ending.endsWith(u"rejected"_s) ? u"rejected"_s : u"new"_s);
        // The three endings are Return, Escape, and moving the focus to another widget, which
        // commits the edit.
        if (ending.startsWith(u"enter"_s))
            QTest::keyClick(editor(), Qt::Key_Return);
        else if (ending == u"escape"_s)
            QTest::keyClick(editor(), Qt::Key_Escape);
        else
            other.setFocus(Qt::MouseFocusReason);

        QTRY_VERIFY(!editor()->isVisible());
        QCOMPARE(m_list->EditingRow(), -1);
        QCOMPARE(m_list->GetCellText(1, column), text);
        // Focus, click and activation events depend on how each ending moves the focus, so they
        // are dropped before comparing the double-click and label events.
        events.removeAll(u"focus out"_s);
        m_events.removeAll(u"focus out"_s);
        m_events.removeAll(u"focus in"_s);
        m_events.removeAll(u"click"_s);
        m_events.removeAll(u"activated"_s);
        QCOMPARE(m_events, events);
        // Enter and Escape give the list the focus back; a focus lost elsewhere stays there.
        QCOMPARE(view()->hasFocus(), ending != u"focus"_s);
    }

    void closingTheWindowWhileEditing()
    {
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) {
            l.Properties().EditLabels = true;
            l.Properties().EditSubItems = true;
        });
        recordEvents();
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, centreOf(0, 0));
        QVERIFY(editor()->hasFocus());
        editor()->setText(u"typed"_s);
        // Resetting the host destroys the window while the editor still has the focus.
        m_tester.reset();
        m_host.reset();
        // The editor lost the focus with its window: what was typed is kept.
        QCOMPARE(m_list->EditingRow(), -1);
        QCOMPARE(m_list->GetCellText(0, 0), u"typed"_s);
        QCOMPARE(m_events.filter(u"label end"_s), QStringList {u"label end 0 typed"_s});
        // Closing the window while editing removes no rows.
        QCOMPARE(m_list->RowCount(), 3);
    }

    void doubleClickEditsOnlyWithBothEditFlags_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("subItems");
        QTest::newRow("neither") << false << false;
        QTest::newRow("labels only") << true << false;
        QTest::newRow("sub-items only") << false << true;
    }

    void doubleClickEditsOnlyWithBothEditFlags()
    {
        QFETCH(bool, labels);
        QFETCH(bool, subItems);
        makeList([=](rg_ChaoJiLieBiaoKuang6 &l) {
            l.Properties().EditLabels = labels;
            l.Properties().EditSubItems = subItems;
        });
        // Both the label column and a sub-item column are tried; with either flag missing, neither
        // double-click opens the editor.
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, centreOf(1, 0));
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, centreOf(1, 1));
        QVERIFY(!editor()->isVisible());
        QCOMPARE(m_list->EditingRow(), -1);
    }

    void checkBoxes()
    {
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) {
            l.Properties().CheckBoxes = true;
            // Both edit flags are on, so a double-click would open an editor anywhere but on the
            // box.
            l.Properties().EditLabels = true;
            l.Properties().EditSubItems = true;
        });
        recordEvents();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, checkBoxOf(1));
        QVERIFY(m_list->IsRowChecked(1));
        QCOMPARE(shown(1, 0, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m_events.filter(u"check"_s), QStringList {u"check 1 1"_s});
        // Reported after the click.
        QVERIFY(m_events.indexOf(u"click"_s) < m_events.indexOf(u"check 1 1"_s));

        // A click beside the box toggles nothing.
        m_events.clear();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(1, 1));
        QVERIFY(m_list->IsRowChecked(1));
        QVERIFY(m_events.filter(u"check"_s).isEmpty());

        // A double-click on the box toggles and never opens the editor.
        m_events.clear();
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, checkBoxOf(1));
        // A double-click holds two clicks, so one or more toggles are accepted; only the last one
        // is checked against the final state.
        QVERIFY(!m_events.filter(u"check 1"_s).isEmpty());
        QVERIFY(m_events.contains(u"double click"_s));
        QVERIFY(m_events.filter(u"label"_s).isEmpty());
        QVERIFY(!editor()->isVisible());
        QCOMPARE(m_list->EditingRow(), -1);
        QCOMPARE(m_events.filter(u"check"_s).constLast(),
            m_list->IsRowChecked(1) ? u"check 1 1"_s : u"check 1 0"_s);

        // Space toggles the focused row; setting a state from code raises nothing.
        m_events.clear();
        m_list->SelectRow(2);
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Space);
        QCOMPARE(m_events.filter(u"check"_s), QStringList {u"check 2 1"_s});
        // A state set from code raises no CheckChanged, so the count stays at 1.
        m_list->SetRowChecked(2, false);
        QCOMPARE(m_events.filter(u"check"_s).size(), 1);
        QCOMPARE(shown(2, 0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void mouseKeyboardAndFocusEvents()
    {
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) { l.Properties().HotTracking = true; });
        QLineEdit other(m_host.get());
        other.setGeometry(0, 0, 100, 25);
        other.show();
        // The focus starts in another widget, so the first click raises focus in.
        other.setFocus();
        recordEvents();

        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(1, 1));
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, centreOf(2, 1));
        QTest::keyClick(view(), Qt::Key_Return);
        other.setFocus();
        QHeaderView *header = table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        // The column is reported as given: column 10, though there are only 3 columns.
        m_list->RaiseColumnClicked(10);
        // Two moves inside row 0 raise one hot event and the move into row 1 another, so hot
        // tracking reports rows, not cells.
        QTest::mouseMove(view()->viewport(), centreOf(0, 1));
        QTest::mouseMove(view()->viewport(), centreOf(0, 2));
        QTest::mouseMove(view()->viewport(), centreOf(1, 2));
        // The click on row 1 brings focus in, the focused row change and the click. The right
        // click on row 2 moves the focused row again, and Return activates it. Focusing the other
        // edit gives focus out, and the header click brings the focus back before column 2.
        QCOMPARE(m_events,
            (QStringList {u"focus in"_s, u"focused row"_s, u"click"_s, u"focused row"_s,
                u"right click"_s, u"activated"_s, u"focus out"_s, u"focus in"_s, u"column 2"_s,
                u"column 10"_s, u"hot 0"_s, u"hot 1"_s}));
        QCOMPARE(view()->viewport()->cursor().shape(), Qt::PointingHandCursor);
        // The right click left row 2 selected.
        QCOMPARE(m_list->GetSelectedRow(), 2);
    }

    void headerSettings()
    {
        makeList([](rg_ChaoJiLieBiaoKuang6 &l) {
            l.Properties().HeaderClickable = false;
            l.Properties().GridLines = true;
        });
        recordEvents();
        QHeaderView *header = table()->horizontalHeader();
        // With HeaderClickable off, a header click raises no ColumnClicked.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
        QVERIFY(m_events.isEmpty());
        QVERIFY(table()->showGrid());

        // What the user does to the columns survives a reset of the rows.
        header->resizeSection(1, 333);
        // The batch is exactly SuperListModel::ResetThreshold rows long; the row count shows the 3
        // original rows kept in front of it.
        QList<QStringList> many(kw::gui::SuperListModel::ResetThreshold, QStringList {u"r"_s});
        m_list->AppendRows(many);
        QCOMPARE(view()->model()->rowCount(), 3 + many.size());
        QCOMPARE(header->sectionSize(1), 333);
    }

    void viewTypes_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<bool>("isTable");
        QTest::addColumn<int>("columns");
        // Types 0 to 2 are list views with no columns, 0 in icon mode and 1 and 2 in list mode; 3
        // is the report table, and the unknown 9 gives a table without columns.
        QTest::newRow("large icons") << 0 << false << 0;
        QTest::newRow("small icons") << 1 << false << 0;
        QTest::newRow("list") << 2 << false << 0;
        QTest::newRow("report") << 3 << true << 3;
        QTest::newRow("unknown: a report without columns") << 9 << true << 0;
    }

    void viewTypes()
    {
        QFETCH(int, viewType);
        QFETCH(bool, isTable);
        QFETCH(int, columns);
        makeList([viewType](rg_ChaoJiLieBiaoKuang6 &l) { l.Properties().ViewType = viewType; });
        QCOMPARE(table() != nullptr, isTable);
        if (auto *list = qobject_cast<QListView *>(view()))
            QCOMPARE(list->viewMode(), viewType == 0 ? QListView::IconMode : QListView::ListMode);
        QCOMPARE(m_list->ColumnCount(), columns);
        QCOMPARE(m_list->RowCount(), 3);
        QCOMPARE(m_list->GetCellText(2, 0), u"3"_s);
        // Outside the report view every search is a label search.
        QCOMPARE(m_list->FindRow(u"3"_s, 1), viewType == 3 ? -1 : 2);
    }

    void workerCalls()
    {
        makeList();
        // Shown: each call is carried to the GUI thread and answers from there.
        QStringList answers;
        RunOnWorker([&] {
            const int row = m_list->AddRow(u"4"_s);
            m_list->SetCellText(row, 1, u"worker"_s);
            // Starting from 3 rows: AddRow gives 3 and the count becomes 4. FindRow finds the new
            // row at 3, and AppendRows gives 4, the index of the first appended row. After row 0
            // is deleted, the count is 5.
            answers << QString::number(row) << m_list->GetCellText(row, 1)
                    << QString::number(m_list->RowCount())
                    << QString::number(m_list->FindRow(u"worker"_s, 1))
                    << QString::number(m_list->AppendRows({{u"5"_s}, {u"6"_s}}));
            m_list->DeleteRow(0);
            answers << QString::number(m_list->RowCount()) << m_list->GetColumnTitle(1);
        });
        QCOMPARE(answers,
            (QStringList {u"3"_s, u"worker"_s, u"4"_s, u"3"_s, u"4"_s, u"5"_s, u"关键词"_s}));
        QCOMPARE(view()->model()->rowCount(), 5);
        // After row 0 was deleted, the worker's row sits at 2.
        QCOMPARE(shown(2, 1).toString(), u"worker"_s);

        // Hidden: a worker fills the list without the GUI thread (which waits here, serving
        // nothing), and showing it draws the rows.
        RunOnWorker([&] { m_list->SetVisible(false); });
        QVERIFY(!m_list->IsVisible());
        // A plain thread with a join: while the list is hidden, these calls must not need the GUI
        // thread.
        std::thread filler([&] {
            m_list->DeleteAllRows();
            for (int i = 0; i < 100; ++i) {
                const int row = m_list->AddRow(QString::number(i + 1));
                m_list->SetCellText(row, 1, u"k%1"_s.arg(i));
            }
            m_list->SetCellTexts({{0, 2, u"0.3"_s}, {99, 2, u"1.5"_s}});
        });
        filler.join();
        // The model still shows no rows; the hundred added while hidden only appear once the list
        // is shown.
        QCOMPARE(view()->model()->rowCount(), 0);
        // Showing is also requested from a worker, while the GUI thread serves events.
        RunOnWorker([&] { m_list->SetVisible(true); });
        QVERIFY(m_list->IsVisible());
        QCOMPARE(view()->model()->rowCount(), 100);
        QCOMPARE(shown(99, 1).toString(), u"k99"_s);
        QCOMPARE(shown(99, 2).toString(), u"1.5"_s);

        // Shown is the list's own state, whether or not its window is on screen.
        m_host->hide();
        QVERIFY(m_list->IsVisible());
    }
};

QTEST_MAIN(tst_SuperListView)
#include "tst_superlistview.moc"
