/*
 * Tests the MDI layouter rg_MDIBuJuQi_n through the Workspace fixture, which init builds fresh for
 * every test: a shown frame holding the layouter and four sample forms. tabSequences runs rows of
 * Step actions through act, and after each step compares the registry, the caption, the selected
 * tab, the tab images, the front window and the tab captions. The other tests cover window
 * lifetime, sizes, painting of covered windows, the background, the close button and its
 * confirmation, dragging forms, and the layouter's checks when it is initialised. Message boxes
 * and the process end go to lambdas that record them.
 */
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/workspace/FormDragging.h"
#include "gui/workspace/MdiLayouter.h"

#include "WorkspaceFixture.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;
using rg_Kavel_Dravik::rg_MDIBuJuQi_n;

namespace {

// One user or program action on the workspace and what shows after it.
struct Step
{
    QString action; // "add 甲", "activate 甲", "click N", "dclick N", "x", "closeall", "destroy 甲"
    // Holds the title that follows the separator in the frame's caption.
    QString caption; // after the frame caption; empty: the frame caption alone
    // -1 means that no tab is selected.
    int selected = -1;
    // In every row the selected tab shows 2 and the others show 3, so "332" means three tabs with
    // the last one selected.
    QString images; // one digit per tab
    QString registry; // the forms' titles (one character each) in tab order
    QString front; // the form in front of the host area
};

} // namespace

// Declaring Step as a metatype lets QList<Step> serve as a test data column.
Q_DECLARE_METATYPE(Step)

class tst_MdiLayouter : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kwtest::Workspace> m_ws;

    // Splits the action at its first blank, so "click 1" gives the verb click and the object "1",
    // here a tab index.
    void act(const QString &action)
    {
        const QString verb = action.section(u' ', 0, 0);
        const QString object = action.section(u' ', 1);
        auto &layouter = m_ws->layouter();
        if (verb == u"add")
            QVERIFY(layouter.AddWindow(&m_ws->form(object), true));
        else if (verb == u"activate")
            layouter.ActivateWindow(&m_ws->form(object));
        else if (verb == u"click")
            QTest::mouseClick(m_ws->bar(), Qt::LeftButton, {}, m_ws->tabCentre(object.toInt()));
        else if (verb == u"dclick") {
            // A plain click comes first, and the tab it selects is the one the double-click
            // closes.
            const QPoint at = m_ws->tabCentre(object.toInt());
            QTest::mouseClick(m_ws->bar(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(m_ws->bar(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(m_ws->bar(), Qt::LeftButton, {}, at);
        } else if (verb == u"x") {
            QWidget *button = layouter.CloseButton().Widget();
            // The close button may become visible only after layout, so the test waits for it
            // before clicking.
            QTRY_VERIFY(button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (verb == u"closeall")
            layouter.CloseAllWindows();
        else if (verb == u"destroy")
            m_ws->form(object).Close(); // the form closes itself
        else
            QFAIL("unknown action");
    }

    // Presses the left button on a widget, moves the mouse by the offsets from there and
    // releases it. Moves go to the pressed widget, as they do while the button is held.
    static void drag(QWidget *target, QPoint start, const QList<QPoint> &offsets)
    {
        // The press point is kept in global coordinates and mapped again for each move, because
        // the widget moves with the form under the mouse. Each offset therefore stays relative to
        // the original press point.
        const QPoint origin = target->mapToGlobal(start);
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        for (const QPoint &offset : offsets)
            QTest::mouseMove(target, target->mapFromGlobal(origin + offset));
        // The release happens at the last offset, so offsets must not be empty.
        QTest::mouseRelease(
            target, Qt::LeftButton, {}, target->mapFromGlobal(origin + offsets.last()));
    }

private Q_SLOTS:
    void init() { m_ws = std::make_unique<kwtest::Workspace>(); }
    void cleanup() { m_ws.reset(); }

    void tabSequences_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        // Each added form becomes the selected tab, moves to the front and names the caption.
        const Step add1 {u"add 甲"_s, u"甲"_s, 0, u"2"_s, u"甲"_s, u"甲"_s};
        const Step add2 {u"add 乙"_s, u"乙"_s, 1, u"32"_s, u"甲乙"_s, u"乙"_s};
        const Step add3 {u"add 丙"_s, u"丙"_s, 2, u"332"_s, u"甲乙丙"_s, u"丙"_s};
        const Step empty {QString(), QString(), -1, QString(), QString(), QString()};
        auto emptyAfter = [&](const QString &action) {
            Step step = empty;
            step.action = action;
            return step;
        };
        // Adding 甲 again keeps two tabs and selects the existing 甲 tab.
        QTest::newRow("adding the same form twice keeps one tab")
            << QList<Step> {add1, add2, {u"add 甲"_s, u"甲"_s, 0, u"23"_s, u"甲乙"_s, u"甲"_s}};
        QTest::newRow("a click names the tab with its blanks, activation the bare title")
            << QList<Step> {add1, add2, add3,
                   {u"click 0"_s, u" 甲  "_s, 0, u"233"_s, u"甲乙丙"_s, u"甲"_s},
                   {u"activate 丙"_s, u"丙"_s, 2, u"332"_s, u"甲乙丙"_s, u"丙"_s}};
        QTest::newRow("closing the last tab shows the one before")
            << QList<Step> {add1, add2, add3, {u"x"_s, u" 乙  "_s, 1, u"32"_s, u"甲乙"_s, u"乙"_s}};
        // Once 乙 in the middle is closed, 丙 moves to index 1 and is selected.
        QTest::newRow("closing a middle tab shows the one after") << QList<Step> {add1, add2, add3,
            {u"click 1"_s, u" 乙  "_s, 1, u"323"_s, u"甲乙丙"_s, u"乙"_s},
            {u"x"_s, u" 丙  "_s, 1, u"32"_s, u"甲丙"_s, u"丙"_s}};
        // The double-click on tab 0 closes 甲, leaving 乙 selected at index 0.
        QTest::newRow("a double-click closes the tab it selects") << QList<Step> {
            add1, add2, add3, {u"dclick 0"_s, u" 乙  "_s, 0, u"23"_s, u"乙丙"_s, u"乙"_s}};
        // After the only tab closes, the caption is the frame caption alone, and adding the form
        // again works.
        QTest::newRow("closing the only tab gives the frame caption back")
            << QList<Step> {add1, emptyAfter(u"x"_s), add1};
        // A second close-all on an empty workspace changes nothing, and a later add starts again
        // at index 0.
        QTest::newRow("close all, with tabs and without")
            << QList<Step> {add1, add2, emptyAfter(u"closeall"_s), emptyAfter(u"closeall"_s),
                   {u"add 乙"_s, u"乙"_s, 0, u"2"_s, u"乙"_s, u"乙"_s}};
        // Destroying 丙, which is not selected, keeps 乙 selected; destroying the selected 乙 selects
        // 甲; destroying 甲 empties everything.
        QTest::newRow("forms that close themselves") << QList<Step> {add1, add2, add3,
            {u"activate 乙"_s, u"乙"_s, 1, u"323"_s, u"甲乙丙"_s, u"乙"_s},
            {u"destroy 丙"_s, u"乙"_s, 1, u"32"_s, u"甲乙"_s, u"乙"_s},
            {u"destroy 乙"_s, u"甲"_s, 0, u"2"_s, u"甲"_s, u"甲"_s}, emptyAfter(u"destroy 甲"_s)};
    }

    // After each step: the registry, the caption, the selected tab, the images and the form
    // in front.
    void tabSequences()
    {
        QFETCH(QList<Step>, steps);
        auto &layouter = m_ws->layouter();
        for (const Step &step : steps) {
            act(step.action);
            QStringList registry;
            for (const QChar title : step.registry)
                registry.append(title);
            // Closing may finish after the action returns, so the registry is waited for.
            QTRY_COMPARE(layouter.Titles(), registry);
            const QString where = u"after "_s + step.action;
            QVERIFY2(m_ws->caption()
                    == (step.caption.isEmpty() ? u"框架"_s : m_ws->captionWith(step.caption)),
                qPrintable(where + u": "_s + m_ws->caption()));
            QVERIFY2(layouter.TabStrip().Selected() == step.selected, qPrintable(where));
            QVERIFY2(m_ws->images() == step.images, qPrintable(where + u": "_s + m_ws->images()));
            QVERIFY2(m_ws->front() == step.front, qPrintable(where + u": "_s + m_ws->front()));
            QCOMPARE(layouter.WindowCount(), registry.size());
            QStringList captions;
            // Each tab caption is the title with one blank before it and two after it, for example
            // " 甲  ".
            for (const QString &title : registry)
                captions.append(u' ' + title + u"  "_s);
            QCOMPARE(m_ws->tabCaptions(), captions);
            if (!step.front.isEmpty())
                QCOMPARE(layouter.CurrentWindow(), m_ws->form(step.front).Window());
        }
    }

    void closedFormsLoseTheirWindowAndComeBackWithANewOne()
    {
        auto &layouter = m_ws->layouter();
        kwtest::SampleForm &form = m_ws->form(u"甲"_s);
        QVERIFY(layouter.AddWindow(&form, true));
        // The QPointer becomes null when the window is deleted, which shows that closing destroys
        // the window instead of hiding it.
        const QPointer<QMainWindow> first = form.Window();
        layouter.CloseCurrentWindow();
        QTRY_VERIFY(first.isNull());
        QVERIFY(!form.IsCreated());
        QVERIFY(layouter.AddWindow(&form, false));
        QVERIFY(form.IsCreated());
        QCOMPARE(form.Window()->parentWidget(), layouter.HostArea());
        // The new window is a child of the host area and fills it from the origin.
        QCOMPARE(form.Window()->geometry(), QRect(QPoint(0, 0), layouter.HostSize()));
    }

    // The workspace hears of a window's end from the window itself, at once: nothing waits
    // for a later look.
    void aFormThatGoesTakesItsTabAtOnce()
    {
        auto &layouter = m_ws->layouter();
        QVERIFY(layouter.AddWindow(&m_ws->form(u"甲"_s), true));
        QVERIFY(layouter.AddWindow(&m_ws->form(u"乙"_s), true));
        // Erasing the map entry destroys the form, and the checks that follow run without waiting.
        m_ws->forms.erase(u"乙"_s);
        QCOMPARE(layouter.Titles(), QStringList {u"甲"_s});
        QCOMPARE(m_ws->tabCaptions(), QStringList {u" 甲  "_s});
        QCOMPARE(m_ws->images(), u"2"_s);
        QCOMPARE(m_ws->caption(), m_ws->captionWith(u"甲"_s));
        QCOMPARE(layouter.CurrentWindow(), m_ws->form(u"甲"_s).Window());
    }

    void activatingAFormWithoutATabDoesNothing()
    {
        auto &layouter = m_ws->layouter();
        QVERIFY(layouter.AddWindow(&m_ws->form(u"甲"_s), true));
        kwtest::SampleForm &loose = m_ws->form(u"乙"_s);
        QVERIFY(loose.Create());
        // 乙 is created but never added, so activating it leaves it a top-level window and the
        // frame's caption and selection unchanged.
        layouter.ActivateWindow(&loose);
        QVERIFY(loose.Window()->isWindow());
        QCOMPARE(m_ws->caption(), m_ws->captionWith(u"甲"_s));
        QCOMPARE(layouter.TabStrip().Selected(), 0);
    }

    void layoutFollowsTheLayoutersSize()
    {
        auto &layouter = m_ws->layouter();
        QVERIFY(layouter.AddWindow(&m_ws->form(u"甲"_s), true));
        QVERIFY(layouter.AddWindow(&m_ws->form(u"乙"_s), true));
        layouter.Move(0, 0, 500, 300);
        // The strip takes the top 33 pixels: for a height of 300 the host area starts at y 33 and
        // is 267 high, while the strip is two pixels wider than the layouter.
        QTRY_COMPARE(layouter.HostSize(), QSize(500, 300 - 33));
        QCOMPARE(layouter.HostArea()->geometry(), QRect(0, 33, 500, 267));
        QCOMPARE(layouter.TabStrip().Geometry(), QRect(0, 0, 502, 33));
        for (const QString &title : {u"甲"_s, u"乙"_s})
            QCOMPARE(m_ws->form(title).Window()->geometry(), QRect(0, 0, 500, 267));
        QVERIFY(layouter.Background()->geometry().contains(QRect(0, 0, 500, 267)));
    }

    // The windows behind the one in front are not drawn while it covers them: with a few
    // long lists open, each change in front would otherwise draw every one of them again.
    void windowsBehindAreNotDrawn()
    {
        struct PaintCount final : QObject
        {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Only counts paint events and never filters them out.
                paints += event->type() == QEvent::Paint;
                return false;
            }
        };
        auto &layouter = m_ws->layouter();
        QVERIFY(layouter.AddWindow(&m_ws->form(u"甲"_s), true));
        QVERIFY(layouter.AddWindow(&m_ws->form(u"乙"_s), true));
        QVERIFY(QTest::qWaitForWindowExposed(m_ws->frame.Window()));
        PaintCount behind;
        m_ws->form(u"甲"_s).label->installEventFilter(&behind);
        QLabel *front = m_ws->form(u"乙"_s).label;
        // repaint paints synchronously, so five rounds on 乙's widgets would reach 甲's label if the
        // covered window were drawn.
        for (int i = 0; i < 5; ++i) {
            front->setText(u"标签 %1"_s.arg(i));
            front->repaint();
            m_ws->form(u"乙"_s).Client()->repaint();
        }
        QCOMPARE(behind.paints, 0);
        layouter.ActivateWindow(&m_ws->form(u"甲"_s));
        // Once 甲 comes to the front, it is painted again.
        QTRY_VERIFY(behind.paints > 0);
    }

    void backgroundShowsWithoutForms()
    {
        auto &layouter = m_ws->layouter();
        const QColor purple(0x80, 0x00, 0x80);
        QVERIFY(layouter.AddWindow(&m_ws->form(u"甲"_s), true));
        const QPoint inside = layouter.HostArea()->geometry().center();
        // With a form open, the centre of the host area shows the form rather than the purple
        // background.
        QVERIFY(layouter.Widget()->grab().toImage().pixelColor(inside) != purple);
        layouter.CloseAllWindows();
        QTRY_VERIFY(!m_ws->form(u"甲"_s).IsCreated());
        QCOMPARE(layouter.Widget()->grab().toImage().pixelColor(inside), purple);
    }

    void closeButtonPlacement()
    {
        auto &layouter = m_ws->layouter();
        QVERIFY(layouter.AddWindow(&m_ws->form(u"甲"_s), true));
        QVERIFY(layouter.AddWindow(&m_ws->form(u"乙"_s), true));
        QWidget *button = layouter.CloseButton().Widget();
        auto placeOf = [&](int tab) {
            const QRect item = m_ws->bar()->tabRect(tab);
            // The button is 16×16, placed 4 pixels from the tab's right edge and 6 below its top.
            // For example, a tab at x 100 that is 80 wide puts the button at x 160.
            return QPoint(item.x() + item.width() - 16 - 4, item.y() + 6);
        };
        QVERIFY(button->isVisible());
        QCOMPARE(button->pos(), placeOf(1));
        QCOMPARE(button->size(), QSize(16, 16));

        // It follows the tab the user picks.
        QTest::mouseClick(m_ws->bar(), Qt::LeftButton, {}, m_ws->tabCentre(0));
        QTRY_COMPARE(button->pos(), placeOf(0));
        QVERIFY(button->isVisible());

        // It hides when its left edge would come closer than 66 pixels to the right edge.
        const int left = placeOf(0).x();
        const int height = layouter.Geometry().height();
        layouter.Move(0, 0, left + 66, height);
        QTRY_COMPARE(layouter.Geometry().width(), left + 66);
        QVERIFY(button->isVisible());
        layouter.Move(0, 0, left + 65, height);
        QTRY_COMPARE(layouter.Geometry().width(), left + 65);
        QVERIFY(!button->isVisible());
    }

    void closeButtonAsks_data()
    {
        // The answer is stored as an int and cast back to StandardButton inside the answerer.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("ok") << int(QMessageBox::Ok) << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    }

    // The confirm-close option (off unless set) asks before the close button closes.
    void closeButtonAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        auto &layouter = m_ws->layouter();
        QList<kw::gui::MessageBoxRequest> asked;
        kw::gui::SetMessageBoxAnswerer([&](const kw::gui::MessageBoxRequest &request) {
            asked.append(request);
            return QMessageBox::StandardButton(answer);
        });
        QVERIFY(layouter.AddWindow(&m_ws->form(u"甲"_s), true));
        layouter.SetConfirmClose(true);
        QTest::mouseClick(layouter.CloseButton().Widget(), Qt::LeftButton);
        // The answerer is removed right after the click, so nothing later reaches it.
        kw::gui::SetMessageBoxAnswerer(nullptr);
        QCOMPARE(asked.size(), 1);
        // The question names the form's title between 【 and 】.
        QCOMPARE(asked[0].text, u"确定要关闭【甲】吗？"_s);
        QCOMPARE(asked[0].caption, u"询问？"_s);
        if (closes)
            QTRY_COMPARE(layouter.WindowCount(), 0);
        else {
            // Whatever was posted has run, and whatever was to be deleted is gone.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(layouter.WindowCount(), 1);
            QVERIFY(m_ws->form(u"甲"_s).IsCreated());
        }
    }

    void draggingMovesTheForm_data()
    {
        QTest::addColumn<bool>("draggable");
        QTest::addColumn<QString>("pressOn");
        QTest::addColumn<QPoint>("moved");
        // The press at (20, 15) moves by (15, 10) and then by (30, 20), so a draggable form ends
        // at (30, 20) from (0, 0).
        QTest::newRow("its own background") << true << u"client"_s << QPoint(30, 20);
        QTest::newRow("a label") << true << u"label"_s << QPoint(30, 20);
        // The push button takes the press, so the form stays where it is.
        QTest::newRow("a push button takes the press") << true << u"button"_s << QPoint();
        QTest::newRow("a form without the setting") << false << u"client"_s << QPoint();
    }

    void draggingMovesTheForm()
    {
        QFETCH(bool, draggable);
        QFETCH(QString, pressOn);
        QFETCH(QPoint, moved);
        auto &layouter = m_ws->layouter();
        kwtest::SampleForm &form = m_ws->form(u"甲"_s);
        QVERIFY(layouter.AddWindow(&form, draggable));
        // The flag passed to AddWindow is what HasMoveByDragging reports for the window.
        QCOMPARE(kw::gui::HasMoveByDragging(form.Window()), draggable);
        QWidget *target = pressOn == u"label" ? form.label
            : pressOn == u"button"            ? static_cast<QWidget *>(form.button)
                                              : form.Client();
        drag(target, QPoint(20, 15), {QPoint(15, 10), QPoint(30, 20)});
        QCOMPARE(form.Window()->pos(), moved);
    }

    void draggingKeepsTheMouseInsideTheHostArea()
    {
        auto &layouter = m_ws->layouter();
        kwtest::SampleForm &form = m_ws->form(u"甲"_s);
        QVERIFY(layouter.AddWindow(&form, true));
        QWidget *client = form.Client();
        // The press point in host coordinates, for example (110, 110).
        const QPoint pressInHost = client->mapTo(layouter.HostArea(), QPoint(100, 100));
        drag(client, QPoint(100, 100), {QPoint(-400, -400)});
        // The mouse is held inside the host area, so the form moves only until the press point
        // reaches the host's origin. A press at (110, 110) therefore leaves the window at (-110,
        // -110).
        QCOMPARE(form.Window()->pos(), -pressInHost);
    }

    void tabStripLiesUnderTheOwnersControls()
    {
        // The owner's controls on the layouter (the keyword box of the main window) were
        // there before Initialize made the strip.
        kwtest::FrameForm frame;
        QVERIFY(frame.Create());
        // The owner's control is created before Initialize.
        QWidget *control = new QWidget(frame.layouter.Widget());
        frame.layouter.Initialize(u"  》》"_s);
        const QObjectList siblings = frame.layouter.Widget()->children();
        // The strip comes earlier among the children than the control, so it lies beneath it in
        // stacking order.
        QVERIFY(siblings.indexOf(frame.layouter.TabStrip().Widget()) < siblings.indexOf(control));
    }

    // A layouter given no room is a fault of the program's make-up: it says so and ends.
    void aLayouterWithoutWidthEndsTheProgram()
    {
        QList<kw::gui::MessageBoxRequest> asked;
        QList<int> ends;
        kw::gui::SetMessageBoxAnswerer([&](const kw::gui::MessageBoxRequest &request) {
            asked.append(request);
            return QMessageBox::Ok;
        });
        kw::gui::SetProcessEnder([&](int code) { ends.append(code); });
        QWidget parent;
        rg_MDIBuJuQi_n layouter;
        // Create accepts a zero width; the complaint comes from Initialize.
        QVERIFY(layouter.Create(&parent, 0, 0, 0, 300, 101));
        layouter.Initialize(u"  》》"_s);
        kw::gui::SetMessageBoxAnswerer(nullptr);
        kw::gui::SetProcessEnder(nullptr);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(
            asked[0].text, u"请在：设计器－布局内容－选择MDI布局器－然后左侧调整该布局器大小"_s);
        QCOMPARE(asked[0].caption, u"温馨提示！"_s);
        QCOMPARE(asked[0].icon, QMessageBox::Information);
        // The end is requested once, with code 0. Because of the hook, the test process carries
        // on.
        QCOMPARE(ends, QList<int> {0});
    }

    void withoutSeparatorTheCaptionStays()
    {
        kwtest::FrameForm frame;
        QVERIFY(frame.Create());
        // With an empty separator, the frame caption stays 框架 both after an add and after
        // close-all.
        frame.layouter.Initialize(QString());
        kwtest::SampleForm form(u"甲"_s);
        QVERIFY(frame.layouter.AddWindow(&form, true));
        QCOMPARE(frame.Window()->windowTitle(), u"框架"_s);
        frame.layouter.CloseAllWindows();
        QCOMPARE(frame.Window()->windowTitle(), u"框架"_s);
    }
};

QTEST_MAIN(tst_MdiLayouter)
#include "tst_mdilayouter.moc"
