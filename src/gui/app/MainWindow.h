#pragma once

#include "gui/ui/BasicControls.h"
#include "gui/ui/KavForm.h"
#include "gui/ui/StatusBar.h"
#include "gui/workspace/ResultTabHost.h"

namespace rg_Kavel_ChengXu {

// The frame of the program: result windows as tabs, the keyword box, the query button and the
// category label on the right of the tab strip, and a three-pane status bar at the bottom.
class rg_WoDeZhuChuangKou final : public CKavWinForm
{
public:
    rg_WoDeZhuChuangKou();
    ~rg_WoDeZhuChuangKou() override;

    kw::gui::ResultTabHost &Workspace() { return m_workspace; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZuGeKuang1 &KeywordBox() { return m_keywordBox; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiAnNiu1 &QueryButton() { return m_queryButton; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 &CategoryLabel() { return m_categoryLabel; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZhuangTaiTiao2 &StatusBar() { return m_statusBar; }

    // The query button's click (and Enter in the keyword box).
    void StartQuery();
    // Refills the keyword box's drop-down from the history file, newest first.
    void RefillHistoryDropDown();
    // Copies the deepest category name of the label to the clipboard.
    void CopyDeepestCategoryName();
    // Keeps the workspace filling the client area above the status bar.
    void ApplyLayout();
    // The close confirmation; true keeps the window open.
    bool ConfirmClose();

protected:
    void CreateControls(QWidget *client) override;

private:
    void OnCreated();

    kw::gui::ResultTabHost m_workspace;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZuGeKuang1 m_keywordBox;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiAnNiu1 m_queryButton;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_categoryLabel;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ZhuangTaiTiao2 m_statusBar;
};

} // namespace rg_Kavel_ChengXu
