#pragma once

#include "gui/ui/KavForm.h"
#include "gui/workspace/MdiLayouter.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <map>
#include <memory>

namespace kwtest {

// A form as the workspace holds them: a label and a push button on its background.
class SampleForm final : public CKavWinForm
{
public:
    explicit SampleForm(const QString &title)
    {
        SetCaption(title);
        SetDefaultClientSize({300, 200});
    }

    QLabel *label = nullptr;
    QPushButton *button = nullptr;

protected:
    void CreateControls(QWidget *client) override
    {
        label = new QLabel(QStringLiteral("标签"), client);
        label->setGeometry(10, 10, 60, 20);
        button = new QPushButton(QStringLiteral("按钮"), client);
        button->setGeometry(10, 40, 60, 24);
    }
};

// The window the layouter sits in, with the layouter filling its client area.
class FrameForm final : public CKavWinForm
{
public:
    FrameForm()
    {
        SetCaption(QStringLiteral("框架"));
        SetDefaultClientSize(rg_Kavel_Dravik::rg_MDIBuJuQi_n::DesignSize);
    }

    rg_Kavel_Dravik::rg_MDIBuJuQi_n layouter;

protected:
    void CreateControls(QWidget *client) override
    {
        const QSize size = rg_Kavel_Dravik::rg_MDIBuJuQi_n::DesignSize;
        layouter.Create(client, 0, 0, size.width(), size.height(), 101);
    }
};

// A shown frame with an initialised layouter and forms named 甲, 乙, 丙, 丁.
class Workspace final
{
public:
    static constexpr auto Separator = u"  》》";

    Workspace()
    {
        frame.Create();
        frame.Show();
        layouter().Initialize(QString::fromUtf16(Separator));
        for (const char16_t *title : {u"甲", u"乙", u"丙", u"丁"})
            forms.emplace(
                QString::fromUtf16(title), std::make_unique<SampleForm>(QString::fromUtf16(title)));
    }

    rg_Kavel_Dravik::rg_MDIBuJuQi_n &layouter() { return frame.layouter; }
    SampleForm &form(const QString &title) { return *forms.at(title); }
    QTabBar *bar() { return layouter().TabStrip().Bar(); }
    QString caption() { return frame.Window()->windowTitle(); }
    QString captionWith(const QString &title)
    {
        return QStringLiteral("框架") + QString::fromUtf16(Separator) + title;
    }

    // The image of each tab, as digits.
    QString images()
    {
        QString digits;
        for (int i = 0; i < layouter().TabStrip().TabCount(); ++i)
            digits += QString::number(layouter().TabStrip().TabImage(i));
        return digits;
    }

    QStringList tabCaptions()
    {
        QStringList captions;
        for (int i = 0; i < layouter().TabStrip().TabCount(); ++i)
            captions.append(layouter().TabStrip().TabCaption(i));
        return captions;
    }

    // The title of the embedded window that lies in front of the others.
    QString front()
    {
        const QObjectList children = layouter().HostArea()->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto *window = qobject_cast<QWidget *>(*it);
            if (window && window->isVisible() && layouter().IndexOf(window) >= 0)
                return window->windowTitle();
        }
        return QString();
    }

    QPoint tabCentre(int index) { return bar()->tabRect(index).center(); }

    FrameForm frame;
    std::map<QString, std::unique_ptr<SampleForm>> forms;
};

} // namespace kwtest
