/*
 * Builds the definition texts of the three menus by turning short Item literals into MenuRecord
 * values and passing the list to MenuDefinitionText. The main menu lists its records exactly in
 * the order written, with levels giving the nesting. Both context menus go through
 * ContextMenuText, which puts their commands under one top-level popup with a separator between
 * each pair. Every record's name is cut from its caption by NameOf.
 */
#include "core/app/MenuTexts.h"

#include "core/runtime/MenuDefinition.h"

#include <initializer_list>

namespace kw {
namespace {

// One menu row as written in the tables below: level 0 opens a top-level popup, 1 is an entry in
// it, 2 an entry in the submenu opened by the level-1 row just before; tip defaults to empty so
// most rows leave it out.
struct Item
{
    int level;
    const char16_t *caption;
    int id;
    const char16_t *tip = u"";
};

// The name of a main-menu entry is its caption without the access-key part in parentheses.
QString NameOf(const QString &caption)
{
    // Only the first "(&" counts and everything from it on is dropped: "打开(&O)" gives "打开", while
    // "载入窗口1", with none, stays whole.
    const qsizetype open = caption.indexOf(u"(&");
    return open < 0 ? caption : caption.left(open);
}

// Each field is copied as it stands except name, which is derived from the caption, so submenu
// entries get a name too.
MenuRecord RecordOf(const Item &item)
{
    MenuRecord record;
    record.level = item.level;
    record.caption = QString::fromUtf16(item.caption);
    record.name = NameOf(record.caption);
    record.commandId = item.id;
    record.tip = QString::fromUtf16(item.tip);
    return record;
}

// One popup "菜单" whose commands stand between separators.
QString ContextMenuText(std::initializer_list<Item> commands)
{
    // The popup record comes first, so records.size() > 1 is false only for the first command:
    // three commands give popup, c1, separator, c2, separator, c3, with no separator before the
    // first or after the last.
    QList<MenuRecord> records {RecordOf({0, u"菜单", 20000})};
    // One separator record is copied on each append; level 1 places it among the popup's commands.
    MenuRecord separator;
    separator.level = 1;
    separator.separator = true;
    for (const Item &command : commands) {
        if (records.size() > 1)
            records.append(separator);
        records.append(RecordOf(command));
    }
    return MenuDefinitionText(records);
}

} // namespace

QString MainMenuText()
{
    using namespace MainMenuCommand;
    QList<MenuRecord> records;
    // The list order is the menu order: each level-0 row starts a new top-level menu, and the
    // level-2 rows after "语言" form its submenu.
    for (const Item &item : std::initializer_list<Item> {
             {0, u"打开(&O)", 20000},
             {1, u"载入窗口1", LoadWindow1},
             {1, u"载入窗口2", LoadWindow2},
             {1, u"载入窗口3", LoadWindow3},
             {1, u"载入窗口4", LoadWindow4},
             {1, u"载入窗口5", LoadWindow5},
             {1, u"载入窗口6", LoadWindow6},
             {1, u"关键词历史", LoadHistoryWindow},
             {1, u"扩展关键词", LoadExpandWindow},
             {1, u"提醒", LoadAlertsWindow},
             {0, u"窗口(&W)", 20007},
             {1, u"窗口列表", WindowList},
             {1, u"全部关闭", CloseAll},
             {0, u"背景(&B)", 57664},
             {1, u"设置背景色", BackgroundColour},
             {1, u"设置背景图", BackgroundImage},
             {1, u"写入标题", WriteTitle, u"将当前剪贴板中的文本粘贴到当前光标位置"},
             {0, u"其它(&E)", 20100},
             {1, u"查找窗口(&F)", FindWindow, u"显示或隐藏查找窗口"},
             {1, u"工作窗口(&W)", WorkWindow, u"显示或隐藏工作窗口"},
             {1, u"输出窗口(&O)", OutputWindow, u"显示或隐藏输出窗口"},
             {1, u"文件工具条(&T)", FileToolBar, u"显示或隐藏文件操作工具条"},
             {1, u"编辑工具条(&E)", EditToolBar, u"显示或隐藏编辑操作工具条"},
             {1, u"状态条(&S)", StatusBar, u"显示或隐藏状态条"},
             {0, u"帮助(&H)", 57649},
             {1, u"语言", 20040},
             // Each language by its own name, in every language.
             {2, u"中文", LanguageChinese},
             {2, u"한국어", LanguageKorean},
             {2, u"English", LanguageEnglish},
             {2, u"跟随系统", LanguageSystem},
             {1, u"关于(&A)", About, u"显示关于对话框"},
         })
        records.append(RecordOf(item));
    return MenuDefinitionText(records);
}

QString RowMenuText()
{
    using namespace RowCommand;
    // A command has the same id in both context menus, and MarkFavourite and DeleteKeyword share
    // one value, so the id alone does not tell those two apart.
    return ContextMenuText({{1, u"收藏关键词", MarkFavourite}, {1, u"查询关键词", QueryKeyword},
        {1, u"去Naver搜索", NaverSearch}, {1, u"翻译Papago", PapagoTranslate},
        {1, u"保存数据", SaveData}, {1, u"查看历史", ShowHistory},
        {1, u"扩展关键词", ExpandKeyword}, {1, u"跟踪关键词", TrackKeyword},
        {1, u"取消跟踪", UntrackKeyword}});
}

QString FavouritesMenuText()
{
    using namespace RowCommand;
    return ContextMenuText({{1, u"删除关键词", DeleteKeyword}, {1, u"查询关键词", QueryKeyword},
        {1, u"去Naver搜索", NaverSearch}, {1, u"翻译Papago", PapagoTranslate},
        {1, u"导入数据", ImportData}, {1, u"查询排名", QueryRank},
        {1, u"查询所有排名", QueryAllRanks}, {1, u"清空数据", ClearData},
        {1, u"保存数据", SaveData}, {1, u"查看历史", ShowHistory},
        {1, u"扩展关键词", ExpandKeyword}, {1, u"跟踪关键词", TrackKeyword},
        {1, u"取消跟踪", UntrackKeyword}});
}

} // namespace kw
