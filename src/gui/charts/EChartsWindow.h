#pragma once

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace kw::gui {

// The page of a chart view: it loads the chart page and nothing else. Every later navigation
// (a link, a script changing the location, a dropped file) is refused and no new window is
// ever opened.
class ChartPage final : public QWebEnginePage
{
public:
    explicit ChartPage(QObject *parent);

    // Loads the fixed chart page: a full-size container `dom`, `myChart` and `option`.
    void LoadChartHtml();
    // Navigations and new windows refused so far.
    int Refusals() const { return m_refused; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    bool m_ownLoadPending = false;
    int m_refused = 0;
};

} // namespace kw::gui

// What the chart's native window tells the chart control.
class IEChartsEventListener
{
public:
    virtual ~IEChartsEventListener() = default;
    // The page has loaded (the document-ready flag is set).
    virtual void OnDocumentReady() = 0;
    virtual void OnViewResized() = 0;
    // The engine failed: the page did not load, or its renderer ended.
    virtual void OnEngineStopped() = 0;
};

// The chart's view: one browser view showing the chart page, with the chart's state.
class CKWnd_EChartsWnd final : public QWebEngineView
{
public:
    CKWnd_EChartsWnd(IEChartsEventListener &listener, QWidget *parent);
    ~CKWnd_EChartsWnd() override;

    // Loads the chart page (once; the load start is taken just before).
    void LoadChart();
    bool IsDocumentReady() const { return m_documentReady; }
    bool IsRendered() const { return m_rendered; }
    void SetRendered(bool rendered) { m_rendered = rendered; }
    // Milliseconds since the page began loading.
    qint64 SinceLoadStart() const { return m_loadStart.elapsed(); }
    kw::gui::ChartPage *ChartPage() const { return m_page; }

    void RunScript(const QString &script);
    // Runs the script and hands its value to `done` on the GUI thread (never after the view
    // has gone).
    void Evaluate(const QString &script, std::function<void(const QVariant &)> done);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    IEChartsEventListener &m_listener;
    kw::gui::ChartPage *m_page; // owned by this view
    QElapsedTimer m_loadStart;
    bool m_documentReady = false;
    bool m_rendered = false;
};
