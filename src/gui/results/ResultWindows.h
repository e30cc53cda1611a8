#pragma once

#include "core/insight/TrendInsight.h"
#include "gui/charts/EChartsControl.h"
#include "gui/results/FavouritesList.h"
#include "gui/results/ResultForm.h"
#include "gui/ui/PanelControls.h"

#include <QSet>

namespace rg_Kavel_ChengXu {

// Summary window: both services' figures side by side (22 labelled rows), the trend chart
// with a line of what the trend says under it, and two product pictures.
class rg_ChuangKou6 final : public kw::gui::ResultForm
{
public:
    static constexpr int ChartId = 102;
    static constexpr QRect ChartPlace {616, 350, 728, 320};
    static constexpr int ItemscoutPictureId = 104;
    static constexpr QRect ItemscoutPicturePlace {616, 15, 300, 300};
    static constexpr int PandaPictureId = 105;
    static constexpr QRect PandaPicturePlace {970, 15, 300, 300};
    static constexpr int InsightLineId = 106;
    static constexpr QRect InsightLinePlace {616, 676, 728, 26};

    rg_ChuangKou6();
    ~rg_ChuangKou6() override;

    // The search-trend chart.
    rg_Kavel_ECharts::rg_ECSheXianTu1 &Chart() { return m_chart; }
    // The itemscout main product image (id 104) and the first PANDA Rank product image (105).
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuPianKuang2 &ItemscoutPicture()
    {
        return m_itemscoutPicture;
    }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuPianKuang2 &PandaPicture() { return m_pandaPicture; }

    // The figures of both columns, their colours, the two pictures and the chart's drawing go;
    // the row labels and the chart's place stay.
    void ClearAnswers() override;

    // Shows what the query's answers say beyond their figures: the line under the chart
    // (season, growth, next peak), the season marked on the chart (`seasonMarkOption`, merged
    // after the chart's own option) and, on the summary cells of a figure the two services
    // disagree on, a tip saying why. An insight of a failed trend without disagreement shows
    // nothing. GUI thread.
    void ShowInsight(const kw::TrendInsight &insight, const QString &seasonMarkOption);
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 &InsightLine() { return m_insightLine; }

protected:
    void CreateControlsBeforeList(QWidget *groupBox) override;
    void CreateControlsAfterList(QWidget *groupBox) override;
    // The summary keeps its places whatever the window's size: the list, the pictures and the
    // chart stay where they are; only a window too low for the whole list makes it shorter,
    // so that its scroll bar stays in reach.
    QRect ListPlaceIn(QSize room) const override;

private:
    rg_Kavel_ECharts::rg_ECSheXianTu1 m_chart;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuPianKuang2 m_itemscoutPicture;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_TuPianKuang2 m_pandaPicture;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_insightLine;
};

// itemscout related keywords.
class rg_ChuangKou7 final : public kw::gui::ResultForm
{
public:
    rg_ChuangKou7();
};

// itemscout category keywords.
class rg_ChuangKou9 final : public kw::gui::ResultForm
{
public:
    rg_ChuangKou9();
};

// PANDA Rank related keywords (the keyword table).
class rg_ChuangKou11 final : public kw::gui::ResultForm
{
public:
    rg_ChuangKou11();
};

// PANDA Rank category keywords (the keyword list).
class rg_ChuangKou13 final : public kw::gui::ResultForm
{
public:
    rg_ChuangKou13();
};

// Favourites: the list shows the favourites store (see FavouritesList).
class rg_ChuangKou15 final : public kw::gui::ResultForm
{
public:
    rg_ChuangKou15();

    kw::gui::FavouritesList &Favourites() { return m_favourites; }

    // The tracked keywords: their rows' 序号 cells are drawn in the tracked colours (the
    // display only: the favourites file and saved workbooks are unchanged). GUI thread.
    void SetTrackedKeywords(const QSet<QString> &keywords);
    bool IsTracked(const QString &keyword) const { return m_tracked.contains(keyword); }
    static constexpr kw::gui::ColourRef TrackedText = 0xB05000; // dark blue
    static constexpr kw::gui::ColourRef TrackedBack = 0xFFE8C8; // light blue

    void OnCellDrawing(
        rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_ChaoJiLieBiaoKuangHuiZhiCanShu &parameters) override;

protected:
    void RowsSorted() override;

private:
    kw::gui::FavouritesList m_favourites {List()};
    QSet<QString> m_tracked;
};

// The program-wide favourites window.
rg_ChuangKou15 &FavouritesWindow();

} // namespace rg_Kavel_ChengXu
