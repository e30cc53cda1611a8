#pragma once

#include "core/research/KeywordQuery.h"
#include "gui/app/MainWindow.h"

#include <QTest>

#include <initializer_list>
#include <memory>

// The main window as the query tests use it: on screen, its query button pressed.
namespace kwtest {

// A main window created and shown (null when it did not come on screen).
inline std::unique_ptr<rg_Kavel_ChengXu::rg_WoDeZhuChuangKou> OpenMainWindow()
{
    auto window = std::make_unique<rg_Kavel_ChengXu::rg_WoDeZhuChuangKou>();
    if (!window->Create())
        return nullptr;
    window->Show();
    if (!QTest::qWaitForWindowExposed(window->Window()))
        return nullptr;
    return window;
}

// The rows of a row-action test's table: each list kind with its last row selected, and but
// for the summary (whose actions take its queried keyword) with no row selected.
inline void AddActionListRows(std::initializer_list<kw::ResultListKind> kinds)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("selected");
    for (const kw::ResultListKind kind : kinds) {
        QTest::addRow("%s", qPrintable(kw::ListKey(kind))) << int(kind) << true;
        if (kind != kw::ResultListKind::Summary)
            QTest::addRow("%s, no row selected", qPrintable(kw::ListKey(kind)))
                << int(kind) << false;
    }
}

// Puts the keyword where the row actions of the kind's window take it from, under a row of
// another keyword, and selects its row (or none); the window is brought into the workspace.
inline kw::gui::ResultForm &PutActionKeyword(rg_Kavel_ChengXu::rg_WoDeZhuChuangKou &window,
    kw::ResultListKind kind, const QString &keyword, bool selected)
{
    kw::gui::ResultForm &form = window.ResultWindow(kind);
    window.Workspace().AddWindow(&form, true); // some windows come on demand
    auto &list = form.List();
    if (kind == kw::ResultListKind::Summary) {
        list.SetCellText(0, 1, keyword);
    } else if (kind == kw::ResultListKind::Favourites) {
        rg_Kavel_ChengXu::FavouritesWindow().Favourites().Add(
            {QString(), QStringLiteral("다른 키워드")});
        rg_Kavel_ChengXu::FavouritesWindow().Favourites().Add({QString(), keyword});
    } else if (kind == kw::ResultListKind::Alerts) {
        list.AppendRows({{QStringLiteral("1"), QString(), QStringLiteral("다른 키워드")},
            {QStringLiteral("2"), QString(), keyword}});
    } else {
        list.AppendRows(
            {{QStringLiteral("1"), QStringLiteral("다른 키워드")}, {QStringLiteral("2"), keyword}});
    }
    list.SelectRow(selected ? list.RowCount() - 1 : -1);
    return form;
}

inline void PressQuery(rg_Kavel_ChengXu::rg_WoDeZhuChuangKou &window, const QString &keyword)
{
    window.KeywordBox().SetText(keyword);
    QTest::mouseClick(window.QueryButton().Widget(), Qt::LeftButton);
}

// Waits until no query runs and the texts they posted have been shown.
inline bool SettleQueries()
{
    if (!QTest::qWaitFor([] { return kw::KeywordQuery::RunningCount() == 0; }, 60000))
        return false;
    QCoreApplication::processEvents();
    return true;
}

} // namespace kwtest
