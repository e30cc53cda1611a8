#include "gui/app/MainWindow.h"

#include "core/app/KeywordHistory.h"
#include "core/app/ProgramState.h"
#include "core/storage/StartupDatabaseSteps.h"
#include "gui/app/MagnifierPicture.h"
#include "gui/ui/Clipboard.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"

namespace rg_Kavel_ChengXu {
namespace {

constexpr kw::gui::ColourRef StripColour = 0xFBFBFB;
const auto PanesText = QStringLiteral("50\n0\n-1\n状态：\n\n50\n0\n-1\n运行中\n\n-1\n0\n-1\n具体内容\n");
const auto LabelFont = QStringLiteral("微软雅黑 Light, 16, 0, 0, 0, 0, 0");
const auto KeywordFont = QStringLiteral("微软雅黑, 16, 0, 0, 0, 0, 0");
constexpr int EnterKey = 13;

} // namespace

rg_WoDeZhuChuangKou::rg_WoDeZhuChuangKou()
    : m_queryLink(std::make_shared<kw::gui::QueryWindowLink>())
{
    m_queryLink->window = this;
    SetCaption(QStringLiteral("Vornell演示案例"));
    SetSizable(true);
    SetMaximizeBox(true);
    SetDefaultClientSize({1396, 868});

    Created.Bind([this](CKavObject *, CKavObject *, std::int64_t) { OnCreated(); });
    SizeChanged.Bind([this](CKavObject *, CKavObject *, std::int64_t) { ApplyLayout(); });
    CloseRequested.Bind([this](CKavObject *, CKavObject *, std::int64_t) { return ConfirmClose(); });
    m_queryButton.Clicked.Bind([this](CKavObject *, CKavObject *, std::int64_t) { StartQuery(); });
    m_keywordBox.KeyPressed.Bind([this](CKavObject *, CKavObject *, std::int64_t, int key) {
        if (key == EnterKey)
            m_queryButton.RaiseClicked();
        return 0;
    });
    m_keywordBox.FocusGained.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { RefillHistoryDropDown(); });
    m_categoryLabel.LeftDoubleClicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { CopyDeepestCategoryName(); });
}

rg_WoDeZhuChuangKou::~rg_WoDeZhuChuangKou()
{
    // Queries still running lose the window: whatever they send from now on is dropped.
    m_queryLink->window = nullptr;
    ++m_queryLink->generation;
}

void rg_WoDeZhuChuangKou::CreateControls(QWidget *client)
{
    m_workspace.SetBackColor(StripColour);
    m_workspace.Create(client, 0, 0, 1381, 838, 101);
    QWidget *strip = m_workspace.Widget();

    m_queryButton.SetFlat(true);
    m_queryButton.SetImage(kw::gui::MagnifierPicture());
    m_queryButton.SetBackColor(StripColour);
    m_queryButton.SetPressedShift(1, 1);
    m_queryButton.Create(strip, 1048, 3, 32, 24, 102);

    m_categoryLabel.SetBackColor(StripColour);
    m_categoryLabel.SetFontText(LabelFont);
    m_categoryLabel.Create(strip, 1093, 0, 288, 24, 103);

    m_keywordBox.SetEditable(true);
    m_keywordBox.SetFontText(KeywordFont);
    m_keywordBox.SetBorder(false);
    m_keywordBox.SetTabStop(true);
    m_keywordBox.SetCentredText(true);
    m_keywordBox.Create(strip, 893, 0, 152, 32, 104);

    m_statusBar.SetPosition(0);
    m_statusBar.SetPanesText(PanesText);
    m_statusBar.Create(client, 0, 838, 1381, 30, 105);

    for (CKavWinControl *control : {static_cast<CKavWinControl *>(&m_queryButton),
                                    static_cast<CKavWinControl *>(&m_categoryLabel),
                                    static_cast<CKavWinControl *>(&m_keywordBox)})
        control->Widget()->raise();
}

void rg_WoDeZhuChuangKou::OnCreated()
{
    for (CKavWinForm *window : std::initializer_list<CKavWinForm *>{
             &m_summaryWindow, &m_itemscoutRelatedWindow, &m_itemscoutCategoryWindow,
             &m_pandaRelatedWindow, &m_pandaCategoryWindow, &FavouritesWindow()})
        m_workspace.AddWindow(window);
    m_workspace.ActivateWindow(&m_summaryWindow);

    // Connect, set the character set and load the day's cookie off the GUI thread: a slow or
    // unreachable server must not hold the window.
    kw::StartStartupDatabaseSteps();
}

void rg_WoDeZhuChuangKou::ApplyLayout()
{
    const QSize client = ClientSize();
    const QRect workspace = m_workspace.Geometry();
    const QRect bar = m_statusBar.Geometry();
    m_workspace.Move(workspace.x(), workspace.y(), client.width(), client.height() - bar.height());
    m_statusBar.Move(bar.x(), client.height() - bar.height(), client.width(), bar.height());
}

kw::gui::ResultForm &rg_WoDeZhuChuangKou::ResultWindow(kw::ResultListKind list)
{
    switch (list) {
    case kw::ResultListKind::Summary:
        return m_summaryWindow;
    case kw::ResultListKind::ItemscoutRelated:
        return m_itemscoutRelatedWindow;
    case kw::ResultListKind::ItemscoutCategory:
        return m_itemscoutCategoryWindow;
    case kw::ResultListKind::PandaRelated:
        return m_pandaRelatedWindow;
    case kw::ResultListKind::PandaCategory:
        return m_pandaCategoryWindow;
    case kw::ResultListKind::Favourites:
        break;
    }
    return FavouritesWindow();
}

void rg_WoDeZhuChuangKou::StartQuery()
{
    const QString keyword = m_keywordBox.Text();
    if (keyword.isEmpty()) {
        kw::gui::ShowMessageBox(Window(), {QStringLiteral("请输入关键词"), QStringLiteral("友情提醒"),
                                           QMessageBox::Ok, QMessageBox::NoIcon, 5000});
        return;
    }
    const quint64 generation = ++m_queryLink->generation;
    m_lastQuery = kw::KeywordQuery::Start(
        std::make_shared<kw::gui::MainWindowQueryTarget>(m_queryLink, generation), keyword);
    kw::KeywordHistory::Default().Prepend(keyword);
    // The graph is asked for off the GUI thread; the chart is drawn when it arrives.
    m_lastQuery->DrawSearchTrend();
}

void rg_WoDeZhuChuangKou::RefillHistoryDropDown()
{
    const QStringList entries = kw::KeywordHistory::Default().DropDownEntries();
    const QString text = m_keywordBox.Text();
    m_keywordBox.ClearItems();
    m_keywordBox.SetText(text);
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        m_keywordBox.InsertItem(0, entries[i]);
}

void rg_WoDeZhuChuangKou::CopyDeepestCategoryName()
{
    kw::gui::CopyTextToClipboard(kw::DeepestCategoryName(m_categoryLabel.Text()));
}

bool rg_WoDeZhuChuangKou::ConfirmClose()
{
    if (m_workspace.WindowCount() == 0)
        return false;
    const auto answer = kw::gui::ShowMessageBox(
        Window(), {QStringLiteral("当前还有未关闭的窗口，确定要退出吗？"), QStringLiteral("询问？"),
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question, 0});
    if (answer == QMessageBox::Ok) {
        kw::gui::EndProcess(0);
        return false;
    }
    return true;
}

} // namespace rg_Kavel_ChengXu
