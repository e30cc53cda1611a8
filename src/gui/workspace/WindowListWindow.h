#pragma once

#include "gui/ui/BasicControls.h"
#include "gui/ui/DialogControls.h"
#include "gui/ui/KavForm.h"
#include "gui/ui/SuperListView.h"

#include <QList>
#include <QPointer>

namespace rg_Kavel_Dravik {

class rg_MDIBuJuQi_n;

// The window list ("窗口"): the titles of the workspace's forms with a check box each, to bring
// one to the front, to place two checked ones one above the other (横向排列) or side by side
// (纵向排列) in the host area, to close one or all. The list is made when the window opens and
// is not refreshed while it stays open; each row keeps its own window, so a row whose form has
// gone meanwhile does nothing.
class rg_ChuangKouLieBiaoChuang1 final : public CKavWinForm
{
public:
    static constexpr QSize DesignClientSize {493, 286};
    enum Arrangement { OneAboveTheOther = 1, SideBySide = 2 };

    explicit rg_ChuangKouLieBiaoChuang1(rg_MDIBuJuQi_n &layouter);

    // Makes the window (a fresh list) in front of `owner`, or brings the open one to the front.
    void Open(QWidget *owner);

    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &List() { return m_list; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 &ActivateButton() { return m_activate; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 &AboveButton() { return m_above; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 &SideBySideButton() { return m_sideBySide; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 &CloseButton() { return m_close; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 &CloseAllButton() { return m_closeAll; }

    // The handlers behind the buttons, the list's double-click and its check boxes.
    void ActivateSelected();
    void Arrange(Arrangement arrangement);
    void OnRowChecked(int row);
    void CloseSelected();
    void CloseAll();

protected:
    void CreateControls(QWidget *client) override;

private:
    void Fill();
    // The registry index of a row's window, -1 when the row or its form has gone.
    int RegistryIndexOfRow(int row) const;

    rg_MDIBuJuQi_n &m_layouter;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 m_list;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_label;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 m_activate;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 m_above;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 m_sideBySide;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 m_close;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 m_closeAll;
    QList<QPointer<QWidget>> m_rowWindows; // the window of each row, in row order
};

} // namespace rg_Kavel_Dravik
