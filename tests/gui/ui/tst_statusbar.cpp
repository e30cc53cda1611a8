/*
 * Checks the status bar class rg_ZhuangTaiTiao2, whose panes are read from a text of five-line
 * groups: a width, a second field, an index into the images given by SetPaneImages, the pane's
 * text and a fifth field. Each test sets that text with SetPanesText and usually creates the bar
 * under the shared m_parent widget. It then compares the right edges, the simple mode (no panes)
 * and the shown texts with what the text implies. SetPaneText rewrites one group's text field, and
 * the last test writes from two threads: the definition changes at once, while the shown texts
 * only catch up once events are processed.
 */
#include "gui/ui/StatusBar.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <thread>

using namespace Qt::StringLiterals;
using rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZhuangTaiTiao2;

namespace {
// Three panes, two 50 wide and a last one of width -1; the edges 50, 100 and -1 are the running
// sums, with -1 kept for the last pane.
const QString MainPanes = u"50\n0\n-1\n状态：\n\n50\n0\n-1\n运行中\n\n-1\n0\n-1\n具体内容\n"_s;
}

class tst_StatusBar : public QObject
{
    Q_OBJECT

private:
    // Shared parent of every bar the tests create; the bars are locals, so each is gone before the
    // next test makes its own.
    QWidget m_parent;

private Q_SLOTS:
    void initTestCase() { m_parent.resize(400, 60); }

    void rightEdges_data()
    {
        QTest::addColumn<QString>("panes");
        QTest::addColumn<QList<int>>("edges");
        QTest::newRow("main window") << MainPanes << QList<int>{50, 100, -1};
        // A -1 width on the first pane gives -1 for it and 0 for every later edge, whatever the
        // later widths are.
        QTest::newRow("first pane reaches the border")
            << u"-1\n0\n-1\na\n\n50\n0\n-1\nb\n\n50\n0\n-1\nc\n\n"_s << QList<int>{-1, 0, 0};
        // Only complete five-line groups count, so the trailing width 40 and its second field make
        // no pane.
        QTest::newRow("incomplete last group ignored")
            << u"30\n0\n-1\na\n\n40\n0"_s << QList<int>{30};
        QTest::newRow("no panes") << QString() << QList<int>{};
        // The running sum saturates: 2147483000 plus 99999999999 is clamped to 2147483647, and
        // adding 10 leaves it there.
        QTest::newRow("widths beyond the int range stop at its end")
            << u"2147483000\n0\n-1\na\n\n99999999999\n0\n-1\nb\n\n10\n0\n-1\nc\n\n"_s
            << QList<int>{2147483000, 2147483647, 2147483647};
    }

    void rightEdges()
    {
        QFETCH(QString, panes);
        QFETCH(QList<int>, edges);
        // The static parser and a created bar must agree on the same text.
        QCOMPARE(rg_ZhuangTaiTiao2::RightEdgesOf(panes), edges);

        rg_ZhuangTaiTiao2 bar;
        bar.SetPanesText(panes);
        QVERIFY(bar.Create(&m_parent, 0, 30, 400, 30, 105));
        QCOMPARE(bar.RightEdges(), edges);
        // Simple mode is expected exactly when no pane is parsed.
        QCOMPARE(bar.IsSimpleMode(), edges.isEmpty());
    }

    void mainWindowPanesShowTheirTexts()
    {
        rg_ZhuangTaiTiao2 bar;
        bar.SetPanesText(MainPanes);
        bar.Create(&m_parent, 0, 30, 400, 30, 105);
        QCOMPARE(bar.ShownTexts(), (QStringList{u"状态："_s, u"运行中"_s, u"具体内容"_s}));
        // On a live bar, clearing the panes switches to simple mode and setting them again leaves
        // it.
        bar.SetPanesText(QString());
        QVERIFY(bar.IsSimpleMode());
        bar.SetPanesText(MainPanes);
        QVERIFY(!bar.IsSimpleMode());
        QCOMPARE(bar.ShownTexts().size(), 3);
    }

    void setPaneText_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("panesAfter");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::newRow("middle pane")
            << 1 << u"正在查询"_s
            << u"50\n0\n-1\n状态：\n\n50\n0\n-1\n正在查询\n\n-1\n0\n-1\n具体内容\n"_s
            << QStringList{u"状态："_s, u"正在查询"_s, u"具体内容"_s};
        QTest::newRow("empty text keeps the five fields")
            << 2 << QString() << u"50\n0\n-1\n状态：\n\n50\n0\n-1\n运行中\n\n-1\n0\n-1\n\n"_s
            << QStringList{u"状态："_s, u"运行中"_s, QString()};
        // Index 3 is one past the three panes; like -1 below, it leaves both the definition and
        // the display as they were.
        QTest::newRow("index past the panes changes nothing")
            << 3 << u"x"_s << MainPanes << QStringList{u"状态："_s, u"运行中"_s, u"具体内容"_s};
        // Each of \r\n, \n and a lone \r becomes one blank, so the three breaks give three blanks,
        // the last one trailing.
        QTest::newRow("line breaks become blanks, the panes after keep their fields")
            << 0 << u"连接失败\r\n主机\n不存在\r"_s
            << u"50\n0\n-1\n连接失败 主机 不存在 \n\n50\n0\n-1\n运行中\n\n-1\n0\n-1\n具体内容\n"_s
            << QStringList{u"连接失败 主机 不存在 "_s, u"运行中"_s, u"具体内容"_s};
        QTest::newRow("negative index changes nothing")
            << -1 << u"x"_s << MainPanes << QStringList{u"状态："_s, u"运行中"_s, u"具体内容"_s};
    }

    void setPaneText()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, panesAfter);
        QFETCH(QStringList, shownAfter);
        rg_ZhuangTaiTiao2 bar;
        bar.SetPanesText(MainPanes);
        bar.Create(&m_parent, 0, 30, 400, 30, 105);
        bar.SetPaneText(index, text);
        QCOMPARE(bar.PanesText(), panesAfter);
        QCOMPARE(bar.ShownTexts(), shownAfter);
    }

    void setPaneTextWithoutWindowChangesTheDefinition()
    {
        rg_ZhuangTaiTiao2 bar;
        bar.SetPanesText(MainPanes);
        bar.SetPaneText(0, u"x"_s);
        QCOMPARE(bar.PaneText(0), u"x"_s);
        // Without a window the definition still changes, but nothing is shown.
        QVERIFY(bar.ShownTexts().isEmpty());
    }

    void iconOutOfRangeGivesNoIcon()
    {
        rg_ZhuangTaiTiao2 bar;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        bar.SetPaneImages({QIcon(pixmap)});
        // One image only: pane indices 0 and 1 give one icon, because only index 0 names an image.
        bar.SetPanesText(u"50\n0\n0\na\ntip\n50\n0\n1\nb\n\n"_s);
        bar.Create(&m_parent, 0, 30, 400, 30, 105);
        QCOMPARE(bar.IconCount(), 1);
        // Indices 1 and 5 both lie past the single image, so the redefined panes carry no icon at
        // all.
        bar.SetPanesText(u"50\n0\n1\na\n\n50\n0\n5\nb\n\n"_s);
        QCOMPARE(bar.IconCount(), 0);
    }

    void workersWriteThroughTheGuiThread()
    {
        rg_ZhuangTaiTiao2 bar;
        bar.SetPanesText(MainPanes);
        bar.Create(&m_parent, 0, 30, 400, 30, 105);
        // Each thread writes its own pane 500 times, both running at the same time.
        std::thread a([&] {
            for (int i = 0; i < 500; ++i)
                bar.SetPaneText(2, u"a%1"_s.arg(i));
        });
        std::thread b([&] {
            for (int i = 0; i < 500; ++i)
                bar.SetPaneText(1, u"b%1"_s.arg(i));
        });
        a.join();
        b.join();
        // Right after the joins, the definition holds each thread's last write.
        QCOMPARE(bar.PaneText(1), u"b499"_s);
        QCOMPARE(bar.PaneText(2), u"a499"_s);
        // QTRY_COMPARE processes events while it polls, which the shown texts need before they
        // match the last writes.
        QTRY_COMPARE(bar.ShownTexts(), (QStringList{u"状态："_s, u"b499"_s, u"a499"_s}));
    }
};

QTEST_MAIN(tst_StatusBar)
#include "tst_statusbar.moc"
