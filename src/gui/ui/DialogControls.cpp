/*
 * Wraps a push button, a list box and a progress bar for the window kit. Each control keeps its
 * state in members, so it can be set before its widget exists, and CreateWidget copies that state
 * onto the new widget. Setters update the member, and also the widget once it exists.
 */
#include "gui/ui/DialogControls.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace rg_Kavel_MFCJieMian_KuoZhanZuJian {

QWidget *rg_AnNiu1::CreateWidget(QWidget *parent)
{
    auto *button = new QPushButton(m_text, parent);
    button->setEnabled(m_enabled);
    QObject::connect(button, &QPushButton::clicked, button, [this] { RaiseClicked(); });
    return button;
}

void rg_AnNiu1::SetText(const QString &text)
{
    m_text = text;
    if (auto *button = static_cast<QPushButton *>(Widget()))
        button->setText(text);
}

void rg_AnNiu1::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (QWidget *button = Widget())
        button->setEnabled(enabled);
}

void rg_AnNiu1::RaiseClicked()
{
    // A disabled button raises nothing, whether it is clicked or RaiseClicked is called from code.
    if (m_enabled)
        Clicked.Raise(this);
}

QWidget *rg_LieBiaoKuang1::CreateWidget(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // Items added before the widget existed are put into it here.
    for (const Item &item : std::as_const(m_items))
        list->addItem(item.text);
    return list;
}

void rg_LieBiaoKuang1::AddItem(const QString &text, qint64 data)
{
    m_items.append({text, data});
    if (auto *list = static_cast<QListWidget *>(Widget()))
        list->addItem(text);
}

void rg_LieBiaoKuang1::Clear()
{
    m_items.clear();
    if (auto *list = static_cast<QListWidget *>(Widget()))
        list->clear();
}

QString rg_LieBiaoKuang1::ItemText(int index) const
{
    // Lookups are answered from m_items, not the widget; an index out of range gives an empty
    // text, or data 0.
    return index >= 0 && index < m_items.size() ? m_items[index].text : QString();
}

qint64 rg_LieBiaoKuang1::ItemData(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].data : 0;
}

QWidget *rg_JinDuTiao1::CreateWidget(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setRange(m_minimum, m_maximum);
    bar->setValue(m_position);
    // The bar shows no percentage text.
    bar->setTextVisible(false);
    return bar;
}

void rg_JinDuTiao1::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses the range to the minimum: SetRange(10, 5) gives 10..10
    // and moves the position to 10.
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
    if (auto *bar = static_cast<QProgressBar *>(Widget())) {
        bar->setRange(m_minimum, m_maximum);
        bar->setValue(m_position);
    }
}

void rg_JinDuTiao1::SetPosition(int position)
{
    // A position outside the range is clamped to its nearer end.
    m_position = std::clamp(position, m_minimum, m_maximum);
    if (auto *bar = static_cast<QProgressBar *>(Widget()))
        bar->setValue(m_position);
}

} // namespace rg_Kavel_MFCJieMian_KuoZhanZuJian
