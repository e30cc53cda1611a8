#include "gui/charts/EChartsControl.h"

#include "gui/charts/ChartEngine.h"

#include <QLabel>
#include <QMetaObject>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace rg_Kavel_ECharts {

rg_ECJiChuTuBiao::rg_ECJiChuTuBiao()
{
    SetBackColor(0xFFFFFF);
}

rg_ECJiChuTuBiao::~rg_ECJiChuTuBiao()
{
    // The view calls back into this object: it goes first.
    delete m_view.data();
}

namespace {

// The chart's place. It says once when it is first painted, after the window it is in has been
// painted as well.
class ChartHost final : public QWidget
{
public:
    ChartHost(QWidget *parent, std::function<void()> firstPainted)
        : QWidget(parent)
        , m_firstPainted(std::move(firstPainted))
    { }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_firstPainted)
            QMetaObject::invokeMethod(
                this, std::exchange(m_firstPainted, {}), Qt::QueuedConnection);
    }

private:
    std::function<void()> m_firstPainted;
};

} // namespace

QWidget *rg_ECJiChuTuBiao::CreateWidget(QWidget *parent)
{
    // Starting the browser engine takes a while on the GUI thread: the window comes first.
    auto *host = new ChartHost(parent, [this] { StartEngine(); });
    m_host = host;
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const QString reason = kw::gui::ChartEngineUnavailableReason(); !reason.isEmpty())
        ShowNotice(reason);
    return host;
}

void rg_ECJiChuTuBiao::StartEngine()
{
    if (!m_host || m_view || !m_noticeText.isEmpty())
        return;
    m_view = new CKWnd_EChartsWnd(*this, m_host);
    m_host->layout()->addWidget(m_view);
    m_view->LoadChart();
}

void rg_ECJiChuTuBiao::ShowNotice(const QString &text)
{
    m_noticeText = text;
    m_pending.reset();
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
        m_view = nullptr;
    }
    if (!m_host)
        return;
    if (!m_notice) {
        m_notice = new QLabel(m_host);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setStyleSheet(QStringLiteral("color: #666666"));
        m_host->layout()->addWidget(m_notice);
    }
    m_notice->setText(text);
    // At once: a layout shows a widget added to a shown parent only from the event loop.
    m_notice->show();
}

bool rg_ECJiChuTuBiao::IsDocumentReady() const
{
    return m_view && m_view->IsDocumentReady();
}

bool rg_ECJiChuTuBiao::IsRendered() const
{
    return m_view && m_view->IsRendered();
}

void rg_ECJiChuTuBiao::Render()
{
    m_direct.reset();
    const RenderScripts scripts = MakeRenderScripts(m_options, kw::gui::BuiltInThemeScript);
    if (IsDocumentReady())
        RunNow(scripts);
    else
        m_pending = scripts;
}

void rg_ECJiChuTuBiao::RunRenderScripts(const RenderScripts &scripts)
{
    m_direct = scripts;
    if (IsDocumentReady())
        RunNow(scripts);
    else
        m_pending = scripts;
}

void rg_ECJiChuTuBiao::RunNow(const RenderScripts &scripts)
{
    m_view->RunScript(scripts.option);
    if (!scripts.theme.isEmpty())
        m_view->RunScript(scripts.theme);
    m_view->RunScript(scripts.draw);
    if (!m_mergedOption.isEmpty())
        m_view->RunScript(MergeOptionScript(m_mergedOption));
    m_view->SetRendered();
}

void rg_ECJiChuTuBiao::SetMergedOption(const QString &optionText)
{
    m_mergedOption = optionText;
    // Otherwise the next drawing takes it.
    if (!optionText.isEmpty() && IsDocumentReady() && IsRendered())
        m_view->RunScript(MergeOptionScript(optionText));
}

void rg_ECJiChuTuBiao::Evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    if (m_view)
        m_view->Evaluate(script, std::move(done));
}

void rg_ECJiChuTuBiao::OnDocumentReady()
{
    // Scripts run in the page in the order they are sent: the library defines `echarts`
    // before any drawing script runs.
    m_view->RunScript(kw::gui::EChartsLibraryScript());
    Ready.Raise(this);
    if (m_pending) {
        const RenderScripts scripts = *m_pending;
        m_pending.reset();
        RunNow(scripts);
    }
}

void rg_ECJiChuTuBiao::OnViewResized()
{
    if (!IsDocumentReady() || !IsRendered() || m_resizeRenderQueued)
        return;
    // One drawing for a burst of size changes, at the new size.
    m_resizeRenderQueued = true;
    QTimer::singleShot(0, m_view.data(), [this] {
        m_resizeRenderQueued = false;
        if (m_direct)
            RunRenderScripts(*m_direct);
        else
            Render();
    });
}

void rg_ECJiChuTuBiao::OnEngineStopped()
{
    ShowNotice(QStringLiteral("趋势图无法显示：浏览器引擎未能运行"));
}

} // namespace rg_Kavel_ECharts
