#pragma once

#include "core/charts/ChartOptions.h"
#include "core/runtime/EventBinding.h"
#include "gui/charts/EChartsWindow.h"
#include "gui/ui/KavControl.h"

#include <QPointer>

#include <optional>

class QLabel;

namespace rg_Kavel_ECharts {

// The chart control: owns the option model, shows it in a browser view running ECharts, and
// draws it on Render.
//
// The view is made, and loads the chart page, once the control's place has first been painted
// (or on StartEngine); once the page has loaded, the library is run in it and the chart is
// ready. A Render before that is kept (the latest one
// wins) and runs as soon as the chart is ready, so a chart drawn while the page still loads
// appears instead of being lost. Once ready and rendered, a change of the view's size draws
// the chart again.
//
// The drawing belongs to the control, not to its widget: a control whose widget goes and is made
// again (its window closed and brought back) draws the latest drawing again once its new page
// has loaded, or shows its notice again.
//
// Where the engine cannot run (started as root with its sandbox on, helper process missing)
// or stops (the page does not load, its renderer ends), the control's area shows a one-line
// notice instead; nothing else of the program is affected.
class rg_ECJiChuTuBiao : public CKavWinControl, public IEChartsEventListener
{
public:
    rg_ECJiChuTuBiao();
    ~rg_ECJiChuTuBiao() override;

    ChartOptions &Options() { return m_options; }
    // Empties the option model; the page keeps what it shows until the next Render.
    void ResetOptions(bool keepTheme) { m_options.Reset(keepTheme); }

    // Draws the option model with the chart's theme.
    void Render();
    // Takes the drawing away (and any drawing still waiting for the page) and empties the option
    // model: the chart's place stays, blank as before the first drawing, until the next Render.
    void Clear();
    // Draws what the scripts say (for a drawing prepared elsewhere); Render's rules apply.
    void RunRenderScripts(const RenderScripts &scripts);

    // An option merged into every drawing after the drawing's own (ECharts setOption), such as
    // marks over a chart whose option text stays as it is; empty for none. Merged at once into
    // a chart already drawn; an empty text counts from the next drawing (what is drawn keeps
    // its marks until then).
    void SetMergedOption(const QString &optionText);
    QString MergedOption() const { return m_mergedOption; }

    // Makes the view and loads the chart page now, if the control exists and has no view yet.
    void StartEngine();

    bool IsDocumentReady() const;
    bool IsRendered() const;
    // The notice shown in place of the chart; empty while the engine runs.
    QString NoticeText() const { return m_noticeText; }
    // The chart's view; null before the engine starts and once it has stopped.
    CKWnd_EChartsWnd *View() const { return m_view.data(); }
    // Runs a script in the chart page and hands its value to `done`; without a view `done` is
    // never called.
    void Evaluate(const QString &script, std::function<void(const QVariant &)> done);

    // Raised once the library has run in the loaded page.
    CKavEvent<void()> Ready;

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void OnDocumentReady() override;
    void OnViewResized() override;
    void OnEngineStopped() override;

private:
    void ShowNotice(const QString &text);
    void RunNow(const RenderScripts &scripts);
    // Draws the latest drawing again (at the view's new size, or in a new page).
    void DrawAgain();

    ChartOptions m_options;
    QPointer<QWidget> m_host; // the control's widget (owned by its parent)
    QPointer<CKWnd_EChartsWnd> m_view; // in m_host
    QPointer<QLabel> m_notice; // in m_host
    QString m_noticeText;
    std::optional<RenderScripts> m_pending; // a render asked for before the page was ready
    std::optional<RenderScripts> m_direct; // the last drawing not made from the option model
    bool m_drawn = false; // a drawing has been made (and not cleared) since the last Clear
    QString m_mergedOption;
    bool m_resizeRenderQueued = false;
};

// A chart with a Cartesian coordinate system.
class rg_ZhiJiaoZuoBiaoJiTuBiaoJiChuLei : public rg_ECJiChuTuBiao
{
};

// The chart class the windows place.
class rg_ECSheXianTu1 final : public rg_ZhiJiaoZuoBiaoJiTuBiaoJiChuLei
{
};

} // namespace rg_Kavel_ECharts
