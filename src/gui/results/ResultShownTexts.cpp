// Texts of the result windows that the program keeps in Chinese, because files, the command
// line or other programs read them as they are, listed here for the translators: the windows
// show them through Shown (the titles of the windows, texts made in the program's core and
// the words of its patterns, which the windows fill with values). A text the core adds to
// what these windows show is added here too (a test finds any that is not translated).
#include <QtGlobal>

namespace {

// The result windows' titles (their tabs and the frame's caption).
[[maybe_unused]] const char *const WindowTitles[] = {
    QT_TRANSLATE_NOOP("kwdesk", "itemscout关联词"),
    QT_TRANSLATE_NOOP("kwdesk", "itemscout分类词"),
    QT_TRANSLATE_NOOP("kwdesk", "PANDA相关词"),
    QT_TRANSLATE_NOOP("kwdesk", "PANDA分类词"),
    QT_TRANSLATE_NOOP("kwdesk", "我的收藏"),
    QT_TRANSLATE_NOOP("kwdesk", "关键词历史"),
    QT_TRANSLATE_NOOP("kwdesk", "扩展关键词"),
    QT_TRANSLATE_NOOP("kwdesk", "提醒"),
};

// The summary's insight line and its tips, and the trend columns of the expansion's list.
[[maybe_unused]] const char *const InsightTexts[] = {
    QT_TRANSLATE_NOOP("kwdesk", "季节性：%1 · 年增长 %2 · 近3月增长 %3 · 下次旺季 %4"),
    QT_TRANSLATE_NOOP("kwdesk", "无"),
    QT_TRANSLATE_NOOP("kwdesk", "1月"),
    QT_TRANSLATE_NOOP("kwdesk", "2月"),
    QT_TRANSLATE_NOOP("kwdesk", "3月"),
    QT_TRANSLATE_NOOP("kwdesk", "4月"),
    QT_TRANSLATE_NOOP("kwdesk", "5月"),
    QT_TRANSLATE_NOOP("kwdesk", "6月"),
    QT_TRANSLATE_NOOP("kwdesk", "7月"),
    QT_TRANSLATE_NOOP("kwdesk", "8月"),
    QT_TRANSLATE_NOOP("kwdesk", "9月"),
    QT_TRANSLATE_NOOP("kwdesk", "10月"),
    QT_TRANSLATE_NOOP("kwdesk", "11月"),
    QT_TRANSLATE_NOOP("kwdesk", "12月"),
    QT_TRANSLATE_NOOP("kwdesk", "、"),
    QT_TRANSLATE_NOOP("kwdesk", "数据分歧：itemscout 与 PANDA 的搜索量相差两倍以上"),
    QT_TRANSLATE_NOOP("kwdesk", "数据分歧：itemscout 与 PANDA 的%1分级不同（颜色不同）"),
};

// The expansion's list: the titles of its columns beyond those of the other lists, and its
// 查询失败 cells.
[[maybe_unused]] const char *const ExpandTexts[] = {
    QT_TRANSLATE_NOOP("kwdesk", "深度"),
    QT_TRANSLATE_NOOP("kwdesk", "查询失败"),
    QT_TRANSLATE_NOOP("kwdesk", "年增长"),
    QT_TRANSLATE_NOOP("kwdesk", "近3月增长"),
    QT_TRANSLATE_NOOP("kwdesk", "季节性"),
    QT_TRANSLATE_NOOP("kwdesk", "旺季"),
    QT_TRANSLATE_NOOP("kwdesk", "下次旺季"),
    QT_TRANSLATE_NOOP("kwdesk", "数据分歧"),
    QT_TRANSLATE_NOOP("kwdesk", "是"),
    QT_TRANSLATE_NOOP("kwdesk", "否"),
    QT_TRANSLATE_NOOP("kwdesk", "%1 繁忙 (%2)，%3 秒后重试 (%4/%5)"),
};

// The keyword history's cells (where an entry came from, a rank not found) and the names in
// its chart; the alerts' kinds.
[[maybe_unused]] const char *const TimelineTexts[] = {
    QT_TRANSLATE_NOOP("kwdesk", "窗口查询"),
    QT_TRANSLATE_NOOP("kwdesk", "命令行查询"),
    QT_TRANSLATE_NOOP("kwdesk", "批量查询"),
    QT_TRANSLATE_NOOP("kwdesk", "跟踪"),
    QT_TRANSLATE_NOOP("kwdesk", "扩展"),
    QT_TRANSLATE_NOOP("kwdesk", "排名查询"),
    QT_TRANSLATE_NOOP("kwdesk", "无排名"),
    QT_TRANSLATE_NOOP("kwdesk", "排名上升"),
    QT_TRANSLATE_NOOP("kwdesk", "排名下降"),
    QT_TRANSLATE_NOOP("kwdesk", "排名丢失"),
    QT_TRANSLATE_NOOP("kwdesk", "排名出现"),
    QT_TRANSLATE_NOOP("kwdesk", "搜索量上升"),
    QT_TRANSLATE_NOOP("kwdesk", "搜索量下降"),
    QT_TRANSLATE_NOOP("kwdesk", "竞争率变化"),
};

// Saving and importing workbooks; the favourites' rank lookup.
[[maybe_unused]] const char *const FileTexts[] = {
    QT_TRANSLATE_NOOP("kwdesk", "无法写入文件 %1"),
    QT_TRANSLATE_NOOP("kwdesk", "无法读取文件 %1"),
    QT_TRANSLATE_NOOP("kwdesk", "%1 不是 Excel 工作簿 (.xlsx)"),
    QT_TRANSLATE_NOOP("kwdesk", "文件 %1 已损坏"),
    QT_TRANSLATE_NOOP("kwdesk", "文件 %1 解压后过大，未读取"),
    QT_TRANSLATE_NOOP("kwdesk", "已取消: %1"),
    QT_TRANSLATE_NOOP("kwdesk", "查询排名 %1/%2"),
    QT_TRANSLATE_NOOP("kwdesk", "没有可查询排名的收藏"),
    QT_TRANSLATE_NOOP("kwdesk", "查询排名完毕 %1/%2"),
    QT_TRANSLATE_NOOP("kwdesk", "，失败 %1 个"),
    QT_TRANSLATE_NOOP("kwdesk", "，%1 个已删除"),
    QT_TRANSLATE_NOOP("kwdesk", "，收藏文件正被其他程序使用，部分排名未保存"),
    QT_TRANSLATE_NOOP("kwdesk", "，收藏文件无法写入，部分排名未保存"),
};

} // namespace
