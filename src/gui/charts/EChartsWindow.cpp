/*
 * Shows a chart page in a browser view and reports the page's events to a listener. The page
 * accepts only its own load of the fixed chart HTML, which arrives as a data URL. It refuses and
 * counts every other navigation and every new window. The view installs that page, runs scripts in
 * it, and forwards the first successful load, load failures, renderer ends and resizes to its
 * listener. LoadChart must be called before anything is reported.
 */
#include "gui/charts/EChartsWindow.h"

#include "gui/charts/ChartEngine.h"

#include <QPointer>
#include <QWebEngineSettings>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

// Globals the drawing scripts use: `dom` is the full-size container, `myChart` starts undefined
// and `option` starts with no series.
const auto ChartHtml = u"<!DOCTYPE html><html style='height:100%'><body style='height: 100%; "
                       "margin: 0'><div id='container' style='height:100%'></div> <script "
                       "type='text/javascript'>var dom = document.getElementById('container');"
                       "var myChart=undefined; var app = {};var option={'series':[]};</script>"
                       "</body></html>"_s;

} // namespace

ChartPage::ChartPage(QObject *parent)
    : QWebEnginePage(ChartProfile(), parent)
{
    settings()->setFontSize(QWebEngineSettings::MinimumFontSize, 8);
    // The chart page has nothing to fetch from anywhere.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // Ending the pass at any load's end too means a later data URL cannot use a pass that was
    // never spent.
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_ownLoadPending = false; });
}

void ChartPage::LoadChartHtml()
{
    // Set before setHtml: the data URL it loads comes back through acceptNavigationRequest, which
    // lets exactly that one request through.
    m_ownLoadPending = true;
    setHtml(ChartHtml);
}

bool ChartPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type);
    // For example, LoadChartHtml followed by the main frame's data request is accepted and spends
    // the pass. A second data URL from a script, or any file or web URL, is refused and counted.
    if (m_ownLoadPending && isMainFrame && url.scheme() == u"data") {
        m_ownLoadPending = false;
        return true;
    }
    ++m_refused;
    return false;
}

QWebEnginePage *ChartPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type);
    // Returning null opens no window; each attempt counts as a refusal.
    ++m_refused;
    return nullptr;
}

} // namespace kw::gui

CKWnd_EChartsWnd::CKWnd_EChartsWnd(IEChartsEventListener &listener, QWidget *parent)
    : QWebEngineView(parent)
    , m_listener(listener)
    , m_page(new kw::gui::ChartPage(this))
{
    setPage(m_page);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Only the first successful load counts. A failed load before it tells the listener that the
    // engine stopped.
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_documentReady)
            return;
        if (!ok) {
            m_listener.OnEngineStopped();
            return;
        }
        m_documentReady = true;
        m_listener.OnDocumentReady();
    });
    // A renderer that ends at any time, even after drawing, also counts as the engine stopping.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
        [this](
            QWebEnginePage::RenderProcessTerminationStatus, int) { m_listener.OnEngineStopped(); });
}

CKWnd_EChartsWnd::~CKWnd_EChartsWnd() = default;

void CKWnd_EChartsWnd::LoadChart()
{
    // A second call does nothing, and the start time stays that of the first load.
    if (m_loadStart.isValid())
        return;
    m_loadStart.start();
    m_page->LoadChartHtml();
}

void CKWnd_EChartsWnd::RunScript(const QString &script)
{
    m_page->runJavaScript(script);
}

void CKWnd_EChartsWnd::Evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    // The view is watched weakly: a value that arrives after the view is gone is dropped, and
    // `done` is not called.
    m_page->runJavaScript(
        script, [view = QPointer(this), done = std::move(done)](const QVariant &value) {
            if (view)
                done(value);
        });
}

void CKWnd_EChartsWnd::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so the listener sees the new size when it draws again.
    QWebEngineView::resizeEvent(event);
    m_listener.OnViewResized();
}
