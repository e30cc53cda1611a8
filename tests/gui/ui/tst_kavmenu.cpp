/*
 * Builds menus from a definition text and checks the result three ways: through a shape string of
 * the QMenuBar, through shortcuts and commands on a live form, and through a context menu popped
 * up at the cursor. Record and Text compose the definition: a leading 1, then, for each item,
 * newline-separated fields of level, caption twice, id, an empty field, a key and five flags.
 * TestMenu hands that text to rg_CaiChanLei through DefinitionText. openForm attaches a menu to a
 * created, active CKavWinForm and collects its MenuCommand ids in m_commands, which cleanup clears
 * along with the form.
 */
#include "core/app/MenuTexts.h"
#include "gui/ui/KavForm.h"
#include "gui/ui/KavMenu.h"

#include "support/MenuShape.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using rg_Kavel_MFCJieMian_JiBen::rg_CaiChanLei;

namespace {

// Going by the rows below, the flags read: first Ctrl on the key, second Shift, third a separator
// with an empty caption, fourth checked, fifth disabled. A fourth flag of 2 makes the whole text
// invalid.
QString Record(int level, const QString &caption, int id, const QString &key = {},
    const QString &flags = u"0,0,0,0,0"_s)
{
    QStringList fields {
        QString::number(level), caption, caption, QString::number(id), QString(), key};
    fields += flags.split(u',');
    return fields.join(u'\n');
}

QString Text(const QStringList &records)
{
    return (QStringList {u"1"_s} + records).join(u'\n');
}

class TestMenu final : public rg_CaiChanLei
{
public:
    explicit TestMenu(QString text)
        : m_text(std::move(text))
    { }
    QString DefinitionText() const override { return m_text; }

private:
    QString m_text;
};

} // namespace

class tst_KavMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CKavWinForm> m_form;
    QList<int> m_commands;

    // A shown, active form carrying `menu`; its menu commands land in m_commands.
    void openForm(rg_CaiChanLei *menu)
    {
        m_form = std::make_unique<CKavWinForm>();
        m_form->SetMenu(menu);
        m_form->MenuCommand.Bind(
            [this](CKavObject *, CKavObject *, std::int64_t, int id) { m_commands.append(id); });
        QVERIFY(m_form->Create());
        m_form->Show();
        // Shortcuts fire only for the active window, so the key clicks in
        // aShortcutRunsTheFirstItemsCommand need the form activated and waited for.
        QApplication::setActiveWindow(m_form->Window());
        QVERIFY(QTest::qWaitForWindowActive(m_form->Window()));
    }

private Q_SLOTS:
    void cleanup()
    {
        m_form.reset();
        m_commands.clear();
    }

    void builtAsTheTextSays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");
        // In the shape, braces hold a popup's items, |key is the shortcut shown, #id the command,
        // @key the shortcut owned, - a separator, * checked and ! disabled. Level-0 records become
        // the bar's entries, and the level-2 record nests under 最近.
        QTest::newRow("popups, nesting, flags and shortcuts")
            << Text({Record(0, u"文件(&F)"_s, 1), Record(1, u"打开"_s, 10, u"o"_s, u"1,0,0,0,0"_s),
                   Record(1, QString(), 0, {}, u"0,0,1,0,0"_s), Record(1, u"最近"_s, 11),
                   Record(2, u"a"_s, 12, {}, u"0,0,0,1,0"_s),
                   Record(1, u"退出"_s, 13, {}, u"0,0,0,0,1"_s),
                   Record(0, u"帮助"_s, 2, {}, u"0,0,0,0,1"_s)})
            << u"文件(&F){打开|Ctrl+O#10@Ctrl+O,-,最近{a#12*},退出#13!},帮助!{}"_s;
        // a already owns F5, so b's lower-case f5 is shown as F5 but gets no @. c's Shift flag
        // turns PadPlus into Shift+PadPlus, owned as Shift+Num++.
        QTest::newRow("the second item with a shortcut shows it but does not own it")
            << Text({Record(0, u"A"_s, 1), Record(1, u"a"_s, 10, u"F5"_s),
                   Record(1, u"b"_s, 11, u"f5"_s),
                   Record(1, u"c"_s, 12, u"PadPlus"_s, u"0,1,0,0,0"_s)})
            << u"A{a|F5#10@F5,b|F5#11,c|Shift+PadPlus#12@Shift+Num++}"_s;
        QTest::newRow("row context menu")
            << kw::RowMenuText()
            << u"菜单{收藏关键词#20004,-,查询关键词#20003,-,去Naver搜索#20006,-,翻译Papago#20007,-,"
               "保存数据#20005,-,查看历史#20030,-,扩展关键词#20031,-,跟踪关键词#20032,-,"
               "取消跟踪#20033}"_s;
    }

    void builtAsTheTextSays()
    {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        TestMenu menu(text);
        const QMenuBar *bar = menu.Build();
        QVERIFY(bar);
        QCOMPARE(kwtest::MenuShape(bar->actions()), shape);
        QCOMPARE(menu.Menu()->DefinitionText(), text);
    }

    void anInvalidTextBuildsNoMenu()
    {
        // A fourth flag of 2 is neither 0 nor 1, so Build returns null, Menu() stays null and the
        // form gets no bar at all.
        TestMenu menu(Text({Record(0, u"A"_s, 1), Record(1, u"a"_s, 10, {}, u"0,0,0,2,0"_s)}));
        QVERIFY(!menu.Build());
        QVERIFY(!menu.Menu());
        openForm(&menu);
        QVERIFY(!m_form->Window()->menuWidget()); // the window has no menu bar
    }

    void buildingAgainReplacesTheMenu()
    {
        TestMenu menu(Text({Record(0, u"A"_s, 1), Record(1, u"a"_s, 10)}));
        // The QPointer turns null once the first bar is deleted, which shows that a rebuild
        // discards the old bar rather than keeping both.
        QPointer<QMenuBar> first = menu.Build();
        QVERIFY(first);
        QVERIFY(menu.Build());
        QVERIFY(!first);
        menu.Destroy();
        QVERIFY(!menu.Menu());
    }

    void aShortcutRunsTheFirstItemsCommand()
    {
        // F5 belongs to a alone, c owns Ctrl+Shift+A through its first two flags, and d's plain A
        // is disabled, so the three clicks yield only 10 and 12.
        TestMenu menu(Text({Record(0, u"A"_s, 1), Record(1, u"a"_s, 10, u"F5"_s),
            Record(1, u"b"_s, 11, u"F5"_s), Record(1, u"c"_s, 12, u"A"_s, u"1,1,0,0,0"_s),
            Record(1, u"d"_s, 13, u"A"_s, u"0,0,0,0,1"_s)}));
        openForm(&menu);
        QVERIFY(m_form->Window()->menuWidget());
        QTest::keyClick(m_form->Window(), Qt::Key_F5);
        QTest::keyClick(m_form->Window(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(m_form->Window(), Qt::Key_A); // its item is disabled
        QCOMPARE(m_commands, (QList<int> {10, 12}));
    }

    void aCheckedMarkIsTheProgramsToSet()
    {
        TestMenu menu(Text({Record(0, u"A"_s, 1), Record(1, u"a"_s, 10, {}, u"0,0,0,1,0"_s),
            Record(1, u"b"_s, 11)}));
        openForm(&menu);
        QVERIFY(menu.IsItemChecked(10));
        const QList<QAction *> items
            = m_form->Window()->menuWidget()->actions().first()->menu()->actions();
        // Triggering emits the command but leaves the check state alone; only SetItemChecked
        // changes it. 11 is counted because it was triggered before it was disabled.
        items[0]->trigger();
        QVERIFY(menu.IsItemChecked(10)); // choosing it does not take the mark away
        menu.SetItemChecked(10, false);
        QVERIFY(!menu.IsItemChecked(10));
        menu.SetItemChecked(11, true);
        items[1]->trigger();
        QVERIFY(menu.IsItemChecked(11));
        menu.SetItemEnabled(11, false);
        QVERIFY(!menu.IsItemEnabled(11));
        QCOMPARE(m_commands, (QList<int> {10, 11}));
    }

    void theContextMenuOpensBesideTheCursor()
    {
        openForm(nullptr);
        const QPoint cursor = m_form->Window()->geometry().center();
        QCursor::setPos(cursor);
        TestMenu menu(Text({Record(0, u"菜单"_s, 20000), Record(1, u"甲"_s, 20004),
            Record(1, QString(), 0, {}, u"0,0,1,0,0"_s), Record(1, u"乙"_s, 20003),
            Record(1, u"丙"_s, 20006)}));
        QPoint shownAt;
        QString shown;
        // ShowContextMenu returns only after the popup closes, so the popup is inspected and
        // clicked from a zero timer that runs inside the popup's loop. Index 2 skips 甲 and the
        // separator and picks 乙.
        QTimer::singleShot(0, this, [&] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup)
                return;
            shownAt = popup->pos();
            shown = kwtest::MenuShape(popup->actions());
            QAction *chosen = popup->actions().at(2);
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
        });
        // The prepare callback runs on the built menu before it shows, which is why 丙 appears
        // disabled. The level-0 record is the popup itself, not an item in it.
        rg_Kavel_MFCJieMian_JiBen::ShowContextMenu(
            *m_form, menu, [](rg_CaiChanLei &built) { built.SetItemEnabled(20006, false); });
        QCOMPARE(shown, u"甲#20004,-,乙#20003,丙#20006!"_s);
        QCOMPARE(shownAt, cursor + QPoint(3, 3));
        QCOMPARE(m_commands, QList<int> {20003});
        QVERIFY(!menu.Menu()); // destroyed once the popup closed
    }

    void noContextMenuWithoutWindowOrValidText()
    {
        // This form is never created, so it has no window, and the valid menu must not pop up.
        CKavWinForm windowless;
        TestMenu valid(Text({Record(0, u"菜单"_s, 20000), Record(1, u"甲"_s, 20004)}));
        bool prepared = false;
        rg_Kavel_MFCJieMian_JiBen::ShowContextMenu(
            windowless, valid, [&](rg_CaiChanLei &) { prepared = true; });
        openForm(nullptr);
        // An item with id 0 that is not a separator makes the text invalid, so the prepare
        // callback is never reached.
        TestMenu invalid(Text({Record(0, u"菜单"_s, 20000), Record(1, u"甲"_s, 0)}));
        rg_Kavel_MFCJieMian_JiBen::ShowContextMenu(
            *m_form, invalid, [&](rg_CaiChanLei &) { prepared = true; });
        QVERIFY(!prepared);
        QVERIFY(m_commands.isEmpty());
    }
};

QTEST_MAIN(tst_KavMenu)
#include "tst_kavmenu.moc"
