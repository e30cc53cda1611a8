/*
 * Qt Test cases for the layouter's window list dialog. Each case gets a fresh kwtest::Workspace
 * from init, which cleanup drops, so no case sees another's forms. Helpers add forms to the
 * layouter and open the list, read row titles from column 1 and the checked rows, and toggle check
 * boxes with a Space key press on the item view. The cases cover the dialog's layout, activation
 * by button or by double-click, arranging two checked rows, the limit on checked rows, closing
 * one, the only, or all windows, and rows whose form closed after the list was built.
 */
#include "gui/workspace/MdiLayouter.h"
#include "gui/workspace/WindowListWindow.h"

#include "WorkspaceFixture.h"

#include <QAbstractItemView>
#include <QTest>

using namespace Qt::StringLiterals;
using rg_Kavel_Dravik::rg_ChuangKouLieBiaoChuang1;

class tst_WindowList : public QObject
{
    Q_OBJECT

private:
    // Recreated for each test by init, so the layouter, forms and window list start empty in every
    // case.
    std::unique_ptr<kwtest::Workspace> m_ws;

    // Returns the same layouter-owned object across closing and reopening, so IsCreated tells
    // whether its window currently exists.
    rg_ChuangKouLieBiaoChuang1 &list() { return m_ws->layouter().WindowList(); }
    // The list control's widget is cast to QAbstractItemView so tests can focus it, send keys to
    // it and map model indexes to viewport points.
    QAbstractItemView *view() { return static_cast<QAbstractItemView *>(list().List().Widget()); }

    // A layouter holding the forms named, the last in front, and its window list open.
    void open(const QStringList &titles)
    {
        // A failed QVERIFY here returns from open only, so the list is not shown; the failure is
        // already recorded for the calling test.
        for (const QString &title : titles)
            QVERIFY(m_ws->layouter().AddWindow(&m_ws->form(title), true));
        m_ws->layouter().ShowWindowList();
        QVERIFY(list().IsCreated());
    }

    // Column 1 holds the titles; column 0 is the check box column, whose text the first case
    // expects empty.
    QStringList rows()
    {
        QStringList titles;
        for (int row = 0; row < list().List().RowCount(); ++row)
            titles.append(list().List().GetCellText(row, 1));
        return titles;
    }

    // Toggles a row's check box from the keyboard, as the user would.
    void toggle(int row)
    {
        // Space goes to the view, so the row is selected and the view focused first for the toggle
        // to land on that row.
        list().List().SelectRow(row);
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Space);
    }

    // Rows come in ascending order, so comparisons with expected lists depend on that order.
    QList<int> checkedRows()
    {
        QList<int> checked;
        for (int row = 0; row < list().List().RowCount(); ++row)
            if (list().List().IsRowChecked(row))
                checked.append(row);
        return checked;
    }

private Q_SLOTS:
    void init() { m_ws = std::make_unique<kwtest::Workspace>(); }
    void cleanup() { m_ws.reset(); }

    // Beside the exact geometry of the dialog and its buttons, this checks that the first row
    // starts selected and that no row is checked.
    void listsTheWorkspaceWhenItOpens()
    {
        open({u"甲"_s, u"乙"_s, u"丙"_s});
        QCOMPARE(list().Window()->windowTitle(), u"窗口"_s);
        QCOMPARE(list().ClientSize(), QSize(493, 286));
        QCOMPARE(list().List().Geometry(), QRect(18, 40, 344, 232));
        QCOMPARE(list().ActivateButton().Geometry(), QRect(380, 40, 96, 28));
        QCOMPARE(list().CloseAllButton().Geometry(), QRect(381, 239, 96, 28));
        QCOMPARE(list().CloseAllButton().Text(), u"关闭所有窗口"_s);
        QCOMPARE(rows(), (QStringList {u"甲"_s, u"乙"_s, u"丙"_s}));
        QCOMPARE(list().List().GetCellText(0, 0), QString());
        QCOMPARE(list().List().GetSelectedRow(), 0);
        QVERIFY(checkedRows().isEmpty());

        // Not refreshed while open; made afresh when opened again.
        QVERIFY(m_ws->layouter().AddWindow(&m_ws->form(u"丁"_s), true));
        // The form added after opening does not appear: the list still has three rows.
        QCOMPARE(rows().size(), 3);
        list().Close();
        // Polled, because the dialog's window goes away only after events are processed.
        QTRY_VERIFY(!list().IsCreated());
        m_ws->layouter().ShowWindowList();
        QCOMPARE(rows(), (QStringList {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s}));
    }

    void activation_data()
    {
        // Each row of data runs activation once, by the activate button or by double-click.
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("激活") << false;
        QTest::newRow("double-click") << true;
    }

    void activation()
    {
        QFETCH(bool, byDoubleClick);
        open({u"甲"_s, u"乙"_s, u"丙"_s});
        // The double-click path selects row 0 but clicks on row 1, so the result shows that the
        // clicked row is activated, not the selected one; the button path selects row 1 and relies
        // on the selection.
        list().List().SelectRow(byDoubleClick ? 0 : 1);
        if (byDoubleClick) {
            const QPoint at = view()->visualRect(view()->model()->index(1, 1)).center();
            // The click before and the release after give the viewport a full press and release
            // sequence around the double-click event.
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        } else
            QTest::mouseClick(list().ActivateButton().Widget(), Qt::LeftButton);
        // Either way 乙 comes to the front, its tab at index 1 is selected, and the frame caption
        // names it.
        QCOMPARE(m_ws->front(), u"乙"_s);
        QCOMPARE(m_ws->layouter().CurrentWindow(), m_ws->form(u"乙"_s).Window());
        QCOMPARE(m_ws->layouter().TabStrip().Selected(), 1);
        QCOMPARE(m_ws->images(), u"323"_s);
        QCOMPARE(m_ws->caption(), m_ws->captionWith(u"乙"_s));
        const QRect tab = m_ws->bar()->tabRect(1);
        // The layouter's close button sits on the selected tab, 20 pixels in from its right edge
        // and 6 down from its top.
        QCOMPARE(m_ws->layouter().CloseButton().Widget()->pos(),
            QPoint(tab.x() + tab.width() - 20, tab.y() + 6));
    }

    void arrangement_data()
    {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<int>("button"); // 1 横向排列, 2 纵向排列
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        // Host 663 x 399: both sides odd. The first takes half rounded down, the second the
        // rest, so that the two fill the host area exactly.
        QTest::newRow("one above the other")
            << QList<int> {0, 2} << 1 << QRect(0, 0, 663, 199) << QRect(0, 199, 663, 200);
        QTest::newRow("side by side")
            << QList<int> {0, 2} << 2 << QRect(0, 0, 331, 399) << QRect(331, 0, 332, 399);
        // With a single checked row the buttons arrange nothing, so 甲 and 丙 keep the full host
        // rect.
        QTest::newRow("one checked row changes nothing")
            << QList<int> {2} << 2 << QRect(0, 0, 663, 399) << QRect(0, 0, 663, 399);
    }

    void arrangement()
    {
        QFETCH(QList<int>, checked);
        QFETCH(int, button);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        // The host area the test waits for is 33 pixels shorter than the layouter; polled, because
        // the resize takes effect only after events are processed.
        m_ws->layouter().Move(0, 0, 663, 432);
        QTRY_COMPARE(m_ws->layouter().HostSize(), QSize(663, 399));
        open({u"甲"_s, u"乙"_s, u"丙"_s});
        for (const int row : checked)
            toggle(row);
        QCOMPARE(checkedRows(), checked);
        // Row 1 is selected but not checked: only the checked forms are arranged, and 乙 keeps the
        // full host rect.
        list().List().SelectRow(1);
        auto &press = button == 1 ? list().AboveButton() : list().SideBySideButton();
        QTest::mouseClick(press.Widget(), Qt::LeftButton);
        QCOMPARE(m_ws->form(u"甲"_s).Window()->geometry(), first);
        QCOMPARE(m_ws->form(u"丙"_s).Window()->geometry(), second);
        QCOMPARE(m_ws->form(u"乙"_s).Window()->geometry(), QRect(0, 0, 663, 399));
        if (checked.size() == 2) {
            QVERIFY(m_ws->form(u"甲"_s).Window()->isVisible());
            QVERIFY(m_ws->form(u"丙"_s).Window()->isVisible());
            // The tab of the list's selected row is selected.
            QCOMPARE(m_ws->layouter().TabStrip().Selected(), 1);
            QCOMPARE(m_ws->images(), u"323"_s);
        } else {
            // Nothing was arranged, so 丙, added last, stays the selected tab.
            QCOMPARE(m_ws->layouter().TabStrip().Selected(), 2);
        }
    }

    // Trace: rows 1 and 3 are checked; toggling row 0 leaves only row 3 checked, so row 1 is
    // cleared and row 0 does not become checked, though it stays selected; toggling row 3 then
    // clears the last.
    void atMostTwoRowsStayChecked()
    {
        open({u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s});
        toggle(1);
        toggle(3);
        QCOMPARE(checkedRows(), (QList<int> {1, 3}));
        toggle(0);
        QCOMPARE(checkedRows(), QList<int> {3});
        QCOMPARE(list().List().GetSelectedRow(), 0);
        toggle(3);
        QVERIFY(checkedRows().isEmpty());
    }

    // Closing the selected last row removes both its list row and its tab, and the row and tab
    // before it, 乙 at index 1, become selected and current.
    void closingTheLastRowsWindow()
    {
        open({u"甲"_s, u"乙"_s, u"丙"_s});
        QPointer<QMainWindow> closing = m_ws->form(u"丙"_s).Window();
        list().List().SelectRow(2);
        QTest::mouseClick(list().CloseButton().Widget(), Qt::LeftButton);
        QCOMPARE(rows(), (QStringList {u"甲"_s, u"乙"_s}));
        QCOMPARE(m_ws->layouter().Titles(), (QStringList {u"甲"_s, u"乙"_s}));
        QCOMPARE(m_ws->tabCaptions(), (QStringList {u" 甲  "_s, u" 乙  "_s}));
        QCOMPARE(m_ws->layouter().TabStrip().Selected(), 1);
        QCOMPARE(m_ws->images(), u"32"_s);
        QCOMPARE(m_ws->layouter().CurrentWindow(), m_ws->form(u"乙"_s).Window());
        QCOMPARE(list().List().GetSelectedRow(), 1);
        // The form's window is deleted later, so a QPointer is polled until it goes null.
        QTRY_VERIFY(closing.isNull());
        QCOMPARE(m_ws->front(), u"乙"_s);
        // The caption names the form now in front, no longer the closed one.
        QCOMPARE(m_ws->caption(), m_ws->captionWith(u"乙"_s));
        QCOMPARE(m_ws->layouter().Titles().size(), 2);
    }

    void closingTheOnlyWindow()
    {
        open({u"甲"_s});
        QTest::mouseClick(list().CloseButton().Widget(), Qt::LeftButton);
        QVERIFY(rows().isEmpty());
        QCOMPARE(m_ws->layouter().WindowCount(), 0);
        QCOMPARE(m_ws->layouter().TabStrip().TabCount(), 0);
        QTRY_VERIFY(!m_ws->form(u"甲"_s).IsCreated());
        // Nothing is in front: the caption is the frame's own again.
        QCOMPARE(m_ws->caption(), u"框架"_s);
        // The layouter's close button is hidden once no tab is left.
        QVERIFY(!m_ws->layouter().CloseButton().Widget()->isVisible());
        // Nothing is left to act on.
        QTest::mouseClick(list().CloseButton().Widget(), Qt::LeftButton);
        QTest::mouseClick(list().ActivateButton().Widget(), Qt::LeftButton);
        QCOMPARE(m_ws->caption(), u"框架"_s);
    }

    // Close all empties both the list and the layouter and restores the frame's caption; the forms
    // go away later, hence the polled check.
    void closingAll()
    {
        open({u"甲"_s, u"乙"_s});
        QTest::mouseClick(list().CloseAllButton().Widget(), Qt::LeftButton);
        QVERIFY(rows().isEmpty());
        QCOMPARE(m_ws->layouter().WindowCount(), 0);
        QCOMPARE(m_ws->caption(), u"框架"_s);
        QTRY_VERIFY(!m_ws->form(u"乙"_s).IsCreated());
    }

    // Each row keeps its own window: a row whose form went meanwhile acts on nothing else.
    void rowsWhoseFormWentDoNothing()
    {
        open({u"甲"_s, u"乙"_s, u"丙"_s});
        m_ws->form(u"乙"_s).Close();
        // Closing 乙 directly updates the layouter's titles, but the open list keeps its three
        // rows.
        QTRY_COMPARE(m_ws->layouter().Titles(), (QStringList {u"甲"_s, u"丙"_s}));
        QCOMPARE(rows().size(), 3);
        list().List().SelectRow(1);
        // Row 1 still names the closed 乙; activating it brings no other form forward, so 丙, at tab
        // 1 now that 乙 is gone, stays in front.
        QTest::mouseClick(list().ActivateButton().Widget(), Qt::LeftButton);
        QCOMPARE(m_ws->front(), u"丙"_s);
        QCOMPARE(m_ws->layouter().TabStrip().Selected(), 1);
        // Rows 0 and 1 pair 甲 with the closed form, so side by side leaves 甲 at the full host
        // width.
        toggle(0);
        toggle(1);
        QTest::mouseClick(list().SideBySideButton().Widget(), Qt::LeftButton);
        QCOMPARE(m_ws->form(u"甲"_s).Window()->width(), m_ws->layouter().HostSize().width());
    }
};

QTEST_MAIN(tst_WindowList)
#include "tst_windowlist.moc"
