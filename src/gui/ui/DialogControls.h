#pragma once

#include "core/runtime/EventBinding.h"
#include "gui/ui/KavControl.h"

#include <QList>
#include <QString>
#include <QStringList>

// The plain controls of the kit that small windows such as the update window use. Their
// operations run on the GUI thread.
namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

// Push button.
class rg_AnNiu1 final : public CKavWinControl
{
public:
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // Raises the click event exactly as a click does (nothing while disabled).
    void RaiseClicked();

    CKavEvent<void()> Clicked;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    QString m_text;
    bool m_enabled = true;
};

// List box: one line per item, each with a number of its own (item data).
class rg_LieBiaoKuang1 final : public CKavWinControl
{
public:
    void AddItem(const QString &text, qint64 data = 0);
    void Clear();
    int ItemCount() const { return int(m_items.size()); }
    QString ItemText(int index) const;
    qint64 ItemData(int index) const;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    struct Item
    {
        QString text;
        qint64 data = 0;
    };
    QList<Item> m_items;
};

// Progress bar: a position within a range, drawn as a bar.
class rg_JinDuTiao1 final : public CKavWinControl
{
public:
    void SetRange(int minimum, int maximum);
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    // A position outside the range is taken as its nearer end.
    void SetPosition(int position);
    int Position() const { return m_position; }

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
