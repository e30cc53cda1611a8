/*
 * Tests the parser that turns a menu definition into popups, commands, separators and a sorted
 * accelerator table. A definition is a version line followed by records of eleven
 * newline-separated fields. Record, Separator and Text build such texts, and Shape flattens the
 * parsed tree into one line, so each row compares a whole menu at once. Rows cover validation of
 * the version, flags, ids, levels and shortcut names, how levels nest, how duplicate shortcuts are
 * settled, and the three menus the program itself defines.
 */
#include "core/app/MenuTexts.h"
#include "core/runtime/MenuDefinition.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kw::MenuEntry;

namespace {

// One record of eleven lines; `flags` are Ctrl, Shift, separator, checked, disabled.
QString Record(int level, const QString &caption, int id, const QString &key = {},
    const QString &flags = u"0,0,0,0,0"_s, const QString &tip = {})
{
    // The caption fills both the second and third fields. Id, tip and key follow, and the five
    // flags complete the eleven fields.
    QStringList fields {QString::number(level), caption, caption, QString::number(id), tip, key};
    fields += flags.split(u',');
    return fields.join(u'\n');
}

QString Separator(int level)
{
    // A separator has its level, id 0, no caption and only the separator flag set.
    return Record(level, QString(), 0, QString(), u"0,0,1,0,0"_s);
}

QString Text(const QStringList &records)
{
    // The leading "1" is the version line that the parser requires.
    return (QStringList {u"1"_s} + records).join(u'\n');
}

// A built menu in one line: popups as caption{entries}, commands as text#id with "!" when
// disabled and "*" when checked, separators as "-".
QString Shape(const QList<MenuEntry> &entries)
{
    QStringList parts;
    for (const MenuEntry &e : entries) {
        switch (e.kind) {
        case MenuEntry::Kind::Popup:
            parts.append(
                e.text + (e.record.disabled ? u"!"_s : QString()) + u'{' + Shape(e.entries) + u'}');
            break;
        case MenuEntry::Kind::Separator:
            parts.append(u"-"_s);
            break;
        case MenuEntry::Kind::Command:
            // The tab before a command's shortcut text becomes "|", so a caption with shortcut F5
            // shows as caption|F5.
            parts.append(QString(e.text).replace(u'\t', u'|') + u'#'
                + QString::number(e.record.commandId) + (e.record.disabled ? u"!"_s : QString())
                + (e.record.checked ? u"*"_s : QString()));
            break;
        }
    }
    return parts.join(u',');
}

QString ShapeOf(const QString &text)
{
    const auto menu = kw::ParseMenuDefinition(text);
    // A failed parse yields a value that tests false, shown as "invalid" to tell it apart from a
    // valid empty bar, which renders as "".
    return menu ? Shape(menu->popups) : u"invalid"_s;
}

} // namespace

class tst_MenuDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");

        const QString file = Record(0, u"文件(&F)"_s, 100);
        QTest::newRow("popups with commands and a separator")
            << Text({file, Record(1, u"打开"_s, 101), Separator(1), Record(1, u"退出"_s, 102),
                   Record(0, u"帮助"_s, 200), Record(1, u"关于"_s, 201)})
            << u"文件(&F){打开#101,-,退出#102},帮助{关于#201}"_s;
        QTest::newRow("an empty text builds nothing") << QString() << u"invalid"_s;
        // Only version 1 is accepted.
        QTest::newRow("version 2 builds nothing")
            << u"2\n"_s + Record(0, u"A"_s, 1) << u"invalid"_s;
        // The version is read leniently, past blanks, a sign, a leading zero and trailing text, so
        // " +01x" counts as 1.
        QTest::newRow("version read as a number")
            << u" +01x\n"_s + Record(0, u"A"_s, 1) << u"A{}"_s;
        // A version line without records is a valid menu with no popups.
        QTest::newRow("version alone: an empty bar") << u"1"_s << QString();
        // Every level-0 record becomes a popup, even when it has no children.
        QTest::newRow("a top-level record without children: an empty popup")
            << Text({Record(0, u"A"_s, 1), Record(0, u"B"_s, 2), Record(1, u"b"_s, 3)})
            << u"A{},B{b#3}"_s;
        // Flags must be exactly "0" or "1". A word, a blank, "01" or an empty field each make the
        // whole menu invalid.
        QTest::newRow("checked flag as a word")
            << Text({file, Record(1, u"a"_s, 1, {}, u"0,0,0,yes,0"_s)}) << u"invalid"_s;
        QTest::newRow("checked flag blank")
            << Text({file, Record(1, u"a"_s, 1, {}, u"0,0,0, ,0"_s)}) << u"invalid"_s;
        QTest::newRow("checked flag 01")
            << Text({file, Record(1, u"a"_s, 1, {}, u"0,0,0,01,0"_s)}) << u"invalid"_s;
        QTest::newRow("flag field empty")
            << Text({file, Record(1, u"a"_s, 1, {}, u"0,,0,0,0"_s)}) << u"invalid"_s;
        QTest::newRow("checked and disabled items") << Text({file,
            Record(1, u"a"_s, 1, {}, u"0,0,0,1,0"_s), Record(1, u"b"_s, 2, {}, u"0,0,0,0,1"_s)})
                                                    << u"文件(&F){a#1*,b#2!}"_s;
        QTest::newRow("a disabled popup")
            << Text({Record(0, u"A"_s, 1, {}, u"0,0,0,0,1"_s), Record(1, u"a"_s, 2)})
            << u"A!{a#2}"_s;
        // Id 0 is allowed only for separators; commands and popups need an id from 1 to 65535.
        QTest::newRow("separator with id 0 and no caption is valid")
            << Text({file, Separator(1)}) << u"文件(&F){-}"_s;
        QTest::newRow("command with id 0") << Text({file, Record(1, u"a"_s, 0)}) << u"invalid"_s;
        QTest::newRow("command without caption")
            << Text({file, Record(1, QString(), 5)}) << u"invalid"_s;
        QTest::newRow("popup record with id 0") << Text({Record(0, u"A"_s, 0)}) << u"invalid"_s;
        QTest::newRow("id 65535 is the largest")
            << Text({file, Record(1, u"a"_s, 65535)}) << u"文件(&F){a#65535}"_s;
        QTest::newRow("id 65536") << Text({file, Record(1, u"a"_s, 65536)}) << u"invalid"_s;
        QTest::newRow("negative level") << Text({file, Record(-1, u"a"_s, 1)}) << u"invalid"_s;
        // One bad record anywhere invalidates the menu, even when it comes after valid ones.
        QTest::newRow("an invalid record after valid ones")
            << Text({file, Record(1, u"a"_s, 1), Record(0, u"B"_s, 2), Record(1, u"b"_s, 0)})
            << u"invalid"_s;
        // The four trailing fields do not complete an eleven-field record, so they are ignored
        // rather than rejected.
        QTest::newRow("a short last record is ignored")
            << Text({file, Record(1, u"a"_s, 1)}) + u"\n1\nb\nb\n0"_s << u"文件(&F){a#1}"_s;
        // Shortcut names match the key table in any case, and the shown text takes the table's
        // spelling: "f5" shows as F5 and "esc" as ESC, while "Del" stays Del.
        QTest::newRow("shortcut name in lower case")
            << Text({file, Record(1, u"刷新"_s, 1, u"f5"_s)}) << u"文件(&F){刷新|F5#1}"_s;
        // A name missing from the key table invalidates the menu.
        QTest::newRow("shortcut name not in the table")
            << Text({file, Record(1, u"a"_s, 1, u"F17"_s)}) << u"invalid"_s;
        QTest::newRow("shortcut with Ctrl")
            << Text({file, Record(1, u"a"_s, 1, u"a"_s, u"1,0,0,0,0"_s)})
            << u"文件(&F){a|Ctrl+A#1}"_s;
        QTest::newRow("shortcut with Shift")
            << Text({file, Record(1, u"a"_s, 1, u"Del"_s, u"0,1,0,0,0"_s)})
            << u"文件(&F){a|Shift+Del#1}"_s;
        QTest::newRow("shortcut with Ctrl and Shift")
            << Text({file, Record(1, u"a"_s, 1, u"esc"_s, u"1,1,0,0,0"_s)})
            << u"文件(&F){a|Ctrl+Shift+ESC#1}"_s;
        // Once the separator flag is set, the caption and shortcut are not checked, so "nokey"
        // passes.
        QTest::newRow("a separator's shortcut and caption are not looked at")
            << Text({file, Record(1, u"x"_s, 0, u"nokey"_s, u"0,0,1,0,0"_s)}) << u"文件(&F){-}"_s;
        // A record followed by a deeper one becomes a popup at any depth, and a level-0 record
        // closes every open popup.
        QTest::newRow("nested popups")
            << Text({file, Record(1, u"最近"_s, 110), Record(2, u"a"_s, 111),
                   Record(3, u"x"_s, 112), Record(1, u"退出"_s, 120), Record(0, u"B"_s, 200)})
            << u"文件(&F){最近{a{x#112}},退出#120},B{}"_s;
        // A level-2 record directly under a level-0 popup, with no level-1 popup between them,
        // still joins that popup as a command.
        QTest::newRow("a jump of two levels belongs to the popup above")
            << Text({file, Record(2, u"a"_s, 1), Record(1, u"b"_s, 2)}) << u"文件(&F){a#1,b#2}"_s;
        QTest::newRow("a top-level record after a deep one ends every popup")
            << Text({file, Record(1, u"m"_s, 1), Record(2, u"a"_s, 2), Record(0, u"B"_s, 3)})
            << u"文件(&F){m{a#2}},B{}"_s;
    }

    void build()
    {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        QCOMPARE(ShapeOf(text), shape);
    }

    void accelerators()
    {
        const auto menu = kw::ParseMenuDefinition(
            Text({Record(0, u"A"_s, 1), Record(1, u"second F5"_s, 20, u"F5"_s),
                Record(1, u"ctrl a"_s, 21, u"A"_s, u"1,0,0,0,0"_s),
                Record(1, u"plain a"_s, 22, u"A"_s), Record(1, u"again F5"_s, 23, u"f5"_s),
                Record(1, u"shift a"_s, 24, u"A"_s, u"0,1,0,0,0"_s)}));
        QVERIFY(menu);
        // First of equal combinations wins; ascending by key value (code | 0x2000 Ctrl | 0x8000
        // Shift).
        const QList<kw::MenuAccelerator> expected {{65, false, false, 22}, {116, false, false, 20},
            {65, true, false, 21}, {65, false, true, 24}};
        // A is 65, Ctrl+A is 65 | 0x2000 = 8257, and Shift+A is 65 | 0x8000 = 32833. F5's 116
        // therefore sorts between plain A and Ctrl+A. Item 23 repeats F5 and is left out of the
        // table, so item 20 keeps the key.
        QCOMPARE(menu->accelerators, expected);
        // The second item keeps its shortcut text.
        QCOMPARE(menu->popups[0].entries[3].text, u"again F5\tF5"_s);
    }

    void keyNameTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("Break") << u"Break"_s << 3;
        QTest::newRow("ESC in any case") << u"Esc"_s << 27;
        QTest::newRow("digit") << u"7"_s << 55;
        QTest::newRow("letter") << u"q"_s << 81;
        QTest::newRow("pad") << u"PadPlus"_s << 107;
        QTest::newRow("F16") << u"F16"_s << 127;
        QTest::newRow("semicolon") << u";"_s << 186;
        QTest::newRow("backslash") << u"\\"_s << 220;
        QTest::newRow("apostrophe") << u"'"_s << 222;
        QTest::newRow("unknown") << u"Menu"_s << 0;
        QTest::newRow("empty") << QString() << 0;
    }

    void keyNameTable()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        const kw::MenuKey *key = kw::FindMenuKey(name);
        // FindMenuKey returns null for names missing from the table, including the empty name; the
        // test shows that as code 0.
        QCOMPARE(key ? key->virtualKey : 0, code);
    }

    // The program's three menus, as their texts describe them.
    void programMenus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");
        QTest::newRow("main menu")
            << kw::MainMenuText()
            << u"打开(&O){载入窗口1#20001,载入窗口2#20002,载入窗口3#20008,载入窗口4#20009,"
               "载入窗口5#20013,载入窗口6#20003,关键词历史#20021,扩展关键词#20022,提醒#20023},窗口("
               "&W){窗口列表#57663,全部关闭#20014},"
               "背景(&B){设置背景色#20105,设置背景图#20106,写入标题#20107},"
               "其它(&E){查找窗口(&F)#20103,工作窗口(&W)#20101,输出窗口(&O)#20102,"
               "文件工具条(&T)#20108,编辑工具条(&E)#20109,状态条(&S)#20104},"
               "帮助(&H){语言{中文#20041,한국어#20042,English#20043,跟随系统#20044},"
               "关于(&A)#20015}"_s;
        QTest::newRow("row context menu")
            << kw::RowMenuText()
            << u"菜单{收藏关键词#20004,-,查询关键词#20003,-,去Naver搜索#20006,-,翻译Papago#20007,-,"
               "保存数据#20005,-,查看历史#20030,-,扩展关键词#20031,-,跟踪关键词#20032,-,"
               "取消跟踪#20033}"_s;
        QTest::newRow("favourites context menu")
            << kw::FavouritesMenuText()
            << u"菜单{删除关键词#20004,-,查询关键词#20003,-,去Naver搜索#20006,-,翻译Papago#20007,-,"
               "导入数据#20008,-,查询排名#20012,-,查询所有排名#20010,-,清空数据#20013,-,"
               "保存数据#20005,-,查看历史#20030,-,扩展关键词#20031,-,跟踪关键词#20032,-,"
               "取消跟踪#20033}"_s;
    }

    void programMenus()
    {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        QCOMPARE(ShapeOf(text), shape);
    }

    void mainMenuRecords()
    {
        // Names drop the access-key part; tips as given; no shortcuts or flags anywhere.
        const QStringList fields = kw::MainMenuText().split(u'\n');
        // The text holds one version field plus 31 records of eleven fields each.
        QCOMPARE(fields.size(), 1 + 31 * 11);
        QList<kw::MenuRecord> records;
        for (int r = 0; r < 31; ++r)
            records.append(*kw::ReadMenuRecord(fields.mid(1 + r * 11, 11)));
        QCOMPARE(records[0].name, u"打开"_s);
        QCOMPARE(records[1].name, u"载入窗口1"_s);
        QCOMPARE(records[16].tip, u"将当前剪贴板中的文本粘贴到当前光标位置"_s);
        QCOMPARE(records[23].name, u"状态条"_s);
        QCOMPARE(records[23].tip, u"显示或隐藏状态条"_s);
        QCOMPARE(records[25].name, u"语言"_s);
        // Record 26 is one level deeper than record 25, the popup it belongs to.
        QCOMPARE(records[26].level, 2);
        for (const kw::MenuRecord &record : records)
            QVERIFY(record.keyCode == 0 && !record.ctrl && !record.shift && !record.separator
                && !record.checked && !record.disabled);
    }
};

QTEST_GUILESS_MAIN(tst_MenuDefinition)
#include "tst_menudefinition.moc"
