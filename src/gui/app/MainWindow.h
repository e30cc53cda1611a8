#pragma once

#include "core/research/KeywordQuery.h"
#include "gui/app/MainMenu.h"
#include "gui/app/MainWindowQueryTarget.h"
#include "gui/results/ExpandWindow.h"
#include "gui/results/ResultWindows.h"
#include "gui/timeline/AlertsWindow.h"
#include "gui/timeline/KeywordHistoryWindow.h"
#include "gui/ui/BasicControls.h"
#include "gui/ui/KavForm.h"
#include "gui/ui/StatusBar.h"
#include "gui/workspace/MdiLayouter.h"

namespace kw::gui {
class SpreadsheetTasks;
}

namespace rg_Kavel_ChengXu {

// The frame of the program: result windows as tabs of the MDI layouter, the keyword box, the
// query button and the category label on the right of the tab strip, and a three-pane status
// bar at the bottom.
class rg_WoDeZhuChuangKou final : public CKavWinForm
{
public:
    // The status bar's pane of texts for the user.
    static constexpr int DetailPane = 2;

    rg_WoDeZhuChuangKou();
    ~rg_WoDeZhuChuangKou() override;

    rg_Kavel_Dravik::rg_MDIBuJuQi_n &Workspace() { return m_workspace; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZuGeKuang1 &KeywordBox() { return m_keywordBox; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiAnNiu1 &QueryButton() { return m_queryButton; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 &CategoryLabel() { return m_categoryLabel; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZhuangTaiTiao2 &StatusBar() { return m_statusBar; }
    // The result windows filled by the query (the favourites window is FavouritesWindow()).
    rg_ChuangKou6 &SummaryWindow() { return m_summaryWindow; }
    rg_ChuangKou7 &ItemscoutRelatedWindow() { return m_itemscoutRelatedWindow; }
    rg_ChuangKou9 &ItemscoutCategoryWindow() { return m_itemscoutCategoryWindow; }
    rg_ChuangKou11 &PandaRelatedWindow() { return m_pandaRelatedWindow; }
    rg_ChuangKou13 &PandaCategoryWindow() { return m_pandaCategoryWindow; }
    // 关键词历史 and 扩展关键词, opened from the context menus (and brought back by 打开).
    kw::gui::KeywordHistoryWindow &HistoryWindow() { return m_historyWindow; }
    kw::gui::ExpandWindow &ExpansionWindow() { return m_expandWindow; }
    // 提醒: the tracking rounds' alerts not shown before (打开 › 提醒).
    kw::gui::AlertsWindow &TrackAlertsWindow() { return m_alertsWindow; }
    // The window that shows a result list.
    kw::gui::ResultForm &ResultWindow(kw::ResultListKind list);
    // "查看历史": the keyword's history in its window, in front.
    void ShowHistory(const QString &keyword);
    // "扩展关键词": the keyword expanded in its window, in front.
    void ExpandKeyword(const QString &keyword);
    // "跟踪关键词" / "取消跟踪": the keyword added to the tracked set or taken out of it, off the
    // GUI thread; the status bar says what was done and the favourites' marks follow.
    void ChangeTracking(const QString &keyword, bool track);
    // Reads the tracked set again (off the GUI thread) for the favourites' marks.
    void ReadTrackedKeywords();
    // Brings the 提醒 window to the front; its alerts are shown from now on.
    void ShowAlerts();

    // The query button's click (and Enter in the keyword box): starts a query for the keyword
    // box's text. A query still running is superseded: nothing of it reaches the window again.
    void StartQuery();
    // The query started last (null before the first).
    std::shared_ptr<kw::KeywordQuery> LastQuery() const { return m_lastQuery; }
    // Counts the queries started; a query's writes count only while it is the newest.
    quint64 QueryGeneration() const { return m_queryLink->generation.load(); }
    // Refills the keyword box's drop-down from the history file, newest first.
    void RefillHistoryDropDown();
    // Copies the deepest category name of the label to the clipboard.
    void CopyDeepestCategoryName();
    // Keeps the workspace filling the client area above the status bar.
    void ApplyLayout();
    // The close confirmation; true keeps the window open. With a save or import running, asks
    // whether to finish it first or to stop it.
    bool ConfirmClose();

    rg_ZhuCaiChan &MainMenu() { return m_mainMenu; }
    // The main menu's commands.
    void OnMenuCommand(int commandId);

protected:
    void CreateControls(QWidget *client) override;

private:
    void OnCreated();
    void BindResultWindow(kw::gui::ResultForm &window);
    void BringBack(CKavWinForm &window, bool draggable);
    void FollowAlerts();
    void NewAlertsCame(int count);
    void ShowStatusBar(bool shown);
    void ShowAbout();
    // 帮助 > 语言: the setting ui/language written (off the GUI thread) for the next start.
    void ChooseLanguage(const QString &code);
    void CheckLanguage(const QString &code);
    void EndWhenWorkIsDone(const QList<kw::gui::SpreadsheetTasks *> &running);
    void EndProgram();

    rg_ZhuCaiChan m_mainMenu;
    rg_Kavel_Dravik::rg_MDIBuJuQi_n m_workspace;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZuGeKuang1 m_keywordBox;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiAnNiu1 m_queryButton;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_categoryLabel;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZhuangTaiTiao2 m_statusBar;
    rg_ChuangKou6 m_summaryWindow;
    rg_ChuangKou7 m_itemscoutRelatedWindow;
    rg_ChuangKou9 m_itemscoutCategoryWindow;
    rg_ChuangKou11 m_pandaRelatedWindow;
    rg_ChuangKou13 m_pandaCategoryWindow;
    kw::gui::KeywordHistoryWindow m_historyWindow;
    kw::gui::ExpandWindow m_expandWindow;
    kw::gui::AlertsWindow m_alertsWindow;
    std::shared_ptr<kw::gui::QueryWindowLink> m_queryLink; // shared with the running queries
    std::shared_ptr<kw::KeywordQuery> m_lastQuery;
    bool m_endingAfterWork = false; // the user chose to end once the running work is done
};

} // namespace rg_Kavel_ChengXu
