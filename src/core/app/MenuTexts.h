#pragma once

#include <QString>

namespace kw {

// Command ids of the main menu.
namespace MainMenuCommand {
inline constexpr int LoadWindow1 = 20001; // summary
inline constexpr int LoadWindow2 = 20002; // itemscout related keywords
inline constexpr int LoadWindow3 = 20008; // itemscout category keywords
inline constexpr int LoadWindow4 = 20009; // PANDA related keywords
inline constexpr int LoadWindow5 = 20013; // PANDA category keywords
inline constexpr int LoadWindow6 = 20003; // favourites
inline constexpr int LoadHistoryWindow = 20021; // a keyword's history
inline constexpr int LoadExpandWindow = 20022; // a keyword expanded
inline constexpr int LoadAlertsWindow = 20023; // the tracking rounds' alerts
inline constexpr int WindowList = 57663;
inline constexpr int CloseAll = 20014;
inline constexpr int BackgroundColour = 20105;
inline constexpr int BackgroundImage = 20106;
inline constexpr int WriteTitle = 20107;
inline constexpr int FindWindow = 20103;
inline constexpr int WorkWindow = 20101;
inline constexpr int OutputWindow = 20102;
inline constexpr int FileToolBar = 20108;
inline constexpr int EditToolBar = 20109;
inline constexpr int StatusBar = 20104;
inline constexpr int About = 20015;
// 帮助 > 语言: the window's language from the next start (setting ui/language).
inline constexpr int LanguageChinese = 20041;
inline constexpr int LanguageKorean = 20042;
inline constexpr int LanguageEnglish = 20043;
inline constexpr int LanguageSystem = 20044;
} // namespace MainMenuCommand

// Command ids of the two context menus of the result windows.
namespace RowCommand {
inline constexpr int MarkFavourite = 20004; // row menu
inline constexpr int DeleteKeyword = 20004; // favourites menu
inline constexpr int QueryKeyword = 20003;
inline constexpr int NaverSearch = 20006;
inline constexpr int PapagoTranslate = 20007;
inline constexpr int SaveData = 20005;
inline constexpr int ImportData = 20008;
inline constexpr int QueryRank = 20012;
inline constexpr int QueryAllRanks = 20010;
inline constexpr int ClearData = 20013;
inline constexpr int ShowHistory = 20030; // the keyword's readings over time
inline constexpr int ExpandKeyword = 20031; // the keywords around it, ranked
inline constexpr int TrackKeyword = 20032; // the daily round asks about it
inline constexpr int UntrackKeyword = 20033; // it no longer does
} // namespace RowCommand

// The definition texts of the program's three menus: the main window's menu bar, the row
// context menu of the five query windows and the context menu of the favourites window.
QString MainMenuText();
QString RowMenuText();
QString FavouritesMenuText();

} // namespace kw
