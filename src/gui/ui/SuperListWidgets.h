#pragma once

#include <QPoint>

class QAbstractItemView;
class QWidget;

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {
class rg_ChaoJiLieBiaoKuang6;
}

namespace kw::gui {

// What a super list view asks of its widget, whichever Qt view it is.
class SuperListWidget
{
public:
    virtual ~SuperListWidget() = default;
    virtual QAbstractItemView *View() = 0;
    // Ends in-place editing: commit as Enter does, or cancel as Escape does.
    virtual void FinishEditing(bool commit) = 0;
    virtual int EditingRow() const = 0;
    virtual int EditingColumn() const = 0;
    // The scroll bars' values; setting them lays the rows out first.
    virtual QPoint ScrollPosition() const = 0;
    virtual void SetScrollPosition(QPoint position) = 0;
};

// Makes the widget of a super list view as its properties ask: a table for the report view
// (and, empty, for view types it does not know), a list view for the icon and list views. The
// widget raises the control's events.
QAbstractItemView *CreateSuperListWidget(
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuang6 &list, QWidget *parent);

SuperListWidget *AsSuperListWidget(QWidget *widget);

} // namespace kw::gui
