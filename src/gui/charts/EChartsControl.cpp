#include "gui/charts/EChartsControl.h"

#include "gui/charts/ChartEngine.h"
#include "gui/charts/ChartTexts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QOpenGLWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace rg_Kavel_ECharts {
namespace {

// Takes the chart out of the page: its place is blank again, as before the first drawing.
const auto ClearScript = QStringLiteral(
    "setTimeout(()=>{if(myChart != undefined){myChart.dispose(); myChart = undefined;}},0)");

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

rg_ECJiChuTuBiao::rg_ECJiChuTuBiao()
{
    SetBackColor(0xFFFFFF);
}

rg_ECJiChuTuBiao::~rg_ECJiChuTuBiao()
{
    // The view calls back into this object: it goes first.
    delete m_view.data();
}

QWidget *rg_ECJiChuTuBiao::CreateWidget(QWidget *parent)
{
    // Starting the browser engine takes a while on the GUI thread: the window comes first.
    auto *host = new ChartHost(parent, [this] { StartEngine(); });
    m_host = host;
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // A notice stays the chart's for good: the engine that stopped in the widget before would
    // stop again.
    const QString notice
        = m_noticeText.isEmpty() ? kw::gui::ChartEngineUnavailableReason() : m_noticeText;
    if (!notice.isEmpty()) {
        ShowNotice(notice);
        return host;
    }
    // The browser view draws into its window through OpenGL. A window that has no such child
    // when Qt makes its native window gets a new native window once the first one comes
    // (destroyed and made again: it flashes, and whoever found it loses it). A hidden OpenGL
    // widget that comes with the chart, before the window is first shown, has the window made
    // for the view from the start; it never draws anything itself.
    auto *surfaceMarker = new QOpenGLWidget(host);
    surfaceMarker->setObjectName(QStringLiteral("chartSurfaceMarker"));
    surfaceMarker->setGeometry(0, 0, 0, 0);
    surfaceMarker->hide();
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
    kw::gui::LabelDataView(m_options);
    const RenderScripts scripts
        = MakeRenderScripts(kw::gui::ShownOptionText(m_options.ToText()), m_options.ThemeName(),
            m_options.CustomThemeName(), m_options.CustomThemeText(), kw::gui::BuiltInThemeScript);
    if (IsDocumentReady())
        RunNow(scripts);
    else
        m_pending = scripts;
}

void rg_ECJiChuTuBiao::Clear()
{
    m_direct.reset();
    m_pending.reset();
    m_drawn = false;
    m_options.Reset(true);
    if (IsDocumentReady()) {
        m_view->RunScript(ClearScript);
        m_view->SetRendered(false);
    }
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
        m_view->RunScript(MergeOptionScript(kw::gui::ShownOptionText(m_mergedOption)));
    m_view->SetRendered(true);
    m_drawn = true;
}

void rg_ECJiChuTuBiao::SetMergedOption(const QString &optionText)
{
    m_mergedOption = optionText;
    // Otherwise the next drawing takes it.
    if (!optionText.isEmpty() && IsDocumentReady() && IsRendered())
        m_view->RunScript(MergeOptionScript(kw::gui::ShownOptionText(optionText)));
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
    } else if (m_drawn) {
        // A new page (the widget was made again): what the old one showed comes back.
        DrawAgain();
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
        DrawAgain();
    });
}

void rg_ECJiChuTuBiao::DrawAgain()
{
    if (m_direct)
        RunRenderScripts(*m_direct);
    else
        Render();
}

void rg_ECJiChuTuBiao::OnEngineStopped()
{
    ShowNotice(QCoreApplication::translate("kwdesk", "趋势图无法显示：浏览器引擎未能运行"));
}

} // namespace rg_Kavel_ECharts
