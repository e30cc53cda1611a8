#pragma once

#include "gui/ui/KavControl.h"

#include <QList>

class CKavWinForm;
class QTabWidget;

namespace kw::gui {

// Holds the result windows as closable tabs. A closed tab loses its window; the form object
// (and what it holds) stays, and AddWindow brings it back.
class ResultTabHost final : public CKavWinControl
{
public:
    ResultTabHost();
    ~ResultTabHost() override;

    // Embeds the form as a tab (creating its window when needed) and selects its tab; a form
    // whose tab is open only has its tab selected. `draggable` is kept for the layouter; tabs
    // here are always movable.
    bool AddWindow(CKavWinForm *form, bool draggable = true);
    void ActivateWindow(CKavWinForm *form);
    // Closes the form's tab and its window.
    void CloseWindow(CKavWinForm *form);
    // Closes every tab and its window.
    void CloseAllWindows();
    int WindowCount() const;
    CKavWinForm *ActiveWindow() const;
    QList<CKavWinForm *> Windows() const;
    QTabWidget *Tabs() const;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    QList<CKavWinForm *> m_forms; // forms of the open tabs, in tab order; not owned
};

} // namespace kw::gui
