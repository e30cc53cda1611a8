#include "gui/app/MainWindow.h"

#include "core/app/KeywordHistory.h"
#include "core/app/MenuTexts.h"
#include "core/app/ProgramState.h"
#include "core/research/RankLookupRun.h"
#include "core/settings/Settings.h"
#include "core/storage/StartupDatabaseSteps.h"
#include "core/timeline/TimelineStore.h"
#include "core/update/VersionCheck.h"
#include "gui/ui/CoreTextsShown.h"
#include "gui/app/MagnifierPicture.h"
#include "gui/results/SpreadsheetTasks.h"
#include "gui/ui/Clipboard.h"
#include "gui/ui/GuiThread.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rg_Kavel_ChengXu {
namespace {

constexpr kw::gui::ColourRef StripColour = 0xFBFBFB;
const auto LabelFont = QStringLiteral("微软雅黑 Light, 16, 0, 0, 0, 0, 0");
const auto KeywordFont = QStringLiteral("微软雅黑, 16, 0, 0, 0, 0, 0");
// Between the frame caption and the title of the result window in front.
const char *const CaptionSeparator = QT_TRANSLATE_NOOP("kwdesk", "  》》");
constexpr int EnterKey = 13;
// 帮助 > 语言's items and the values of the setting ui/language they write.
constexpr std::pair<int, const char *> LanguageItems[] {
    {kw::MainMenuCommand::LanguageChinese, "zh"}, {kw::MainMenuCommand::LanguageKorean, "ko"},
    {kw::MainMenuCommand::LanguageEnglish, "en"}, {kw::MainMenuCommand::LanguageSystem, "system"}};

// Main-menu entries that have nothing to act on in this program; they are shown disabled.
constexpr int UnusedMainMenuCommands[]
    = {kw::MainMenuCommand::BackgroundColour, kw::MainMenuCommand::BackgroundImage,
        kw::MainMenuCommand::WriteTitle, kw::MainMenuCommand::FindWindow,
        kw::MainMenuCommand::WorkWindow, kw::MainMenuCommand::OutputWindow,
        kw::MainMenuCommand::FileToolBar, kw::MainMenuCommand::EditToolBar};

// The status bar's three panes: width (-1 takes the rest), style, minimum width, text, tip.
QString PanesText()
{
    return QStringLiteral("50\n0\n-1\n%1\n\n50\n0\n-1\n%2\n\n-1\n0\n-1\n%3\n")
        .arg(QCoreApplication::translate("kwdesk", "状态："),
            QCoreApplication::translate("kwdesk", "运行中"),
            QCoreApplication::translate("kwdesk", "具体内容"));
}

} // namespace

rg_WoDeZhuChuangKou::rg_WoDeZhuChuangKou()
    : m_queryLink(std::make_shared<kw::gui::QueryWindowLink>())
{
    m_queryLink->window = this;
    SetCaption(QCoreApplication::translate("kwdesk", "Vornell演示案例"));
    SetSizable(true);
    SetMaximizeBox(true);
    SetDefaultClientSize({1396, 868});
    SetMenu(&m_mainMenu);

    MenuCommand.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, int id) { OnMenuCommand(id); });
    Created.Bind([this](CKavObject *, CKavObject *, std::int64_t) { OnCreated(); });
    SizeChanged.Bind([this](CKavObject *, CKavObject *, std::int64_t) { ApplyLayout(); });
    CloseRequested.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { return ConfirmClose(); });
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
    for (kw::gui::ResultForm *window :
        std::initializer_list<kw::gui::ResultForm *> {&m_summaryWindow, &m_itemscoutRelatedWindow,
            &m_itemscoutCategoryWindow, &m_pandaRelatedWindow, &m_pandaCategoryWindow,
            &FavouritesWindow(), &m_historyWindow, &m_expandWindow, &m_alertsWindow})
        BindResultWindow(*window);
    // A recording into the timeline that failed, a damaged timeline file put aside: told in
    // the status bar, whichever worker found it.
    kw::SetTimelineNoticeReceiver([link = m_queryLink](const QString &text) {
        kw::gui::PostToGuiThread([link, text] {
            if (link->window)
                link->window->StatusBar().SetPaneText(DetailPane, kw::gui::ShownCoreText(text));
        });
    });
}

rg_WoDeZhuChuangKou::~rg_WoDeZhuChuangKou()
{
    // The favourites window outlives this window: it forgets it.
    rg_ChuangKou15 &favourites = FavouritesWindow();
    favourites.Favourites().Close();
    favourites.QueryRequested.Unbind();
    favourites.KeywordChosen.Unbind();
    favourites.StatusMessage.Unbind();
    favourites.HistoryRequested.Unbind();
    favourites.ExpandRequested.Unbind();
    favourites.TrackRequested.Unbind();
    favourites.UntrackRequested.Unbind();

    kw::SetTimelineNoticeReceiver(nullptr);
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
    m_statusBar.SetPanesText(PanesText());
    m_statusBar.Create(client, 0, 838, 1381, 30, 105);

    for (CKavWinControl *control : {static_cast<CKavWinControl *>(&m_queryButton),
             static_cast<CKavWinControl *>(&m_categoryLabel),
             static_cast<CKavWinControl *>(&m_keywordBox)})
        control->Widget()->raise();
}

void rg_WoDeZhuChuangKou::OnCreated()
{
    m_workspace.Initialize(QCoreApplication::translate("kwdesk", CaptionSeparator));
    // More tabs than fit left of the keyword box are reached by the strip's scroll buttons.
    m_workspace.SetStripEnd(m_keywordBox.Geometry().x() - 4);
    for (CKavWinForm *window : std::initializer_list<CKavWinForm *> {&m_summaryWindow,
             &m_itemscoutRelatedWindow, &m_itemscoutCategoryWindow, &m_pandaRelatedWindow,
             &m_pandaCategoryWindow, &FavouritesWindow()})
        m_workspace.AddWindow(window, true);
    m_workspace.ActivateWindow(&m_summaryWindow);
    FavouritesWindow().Favourites().Open();
    ReadTrackedKeywords();
    FollowAlerts();

    for (const int id : UnusedMainMenuCommands)
        m_mainMenu.SetItemEnabled(id, false);
    m_mainMenu.SetItemChecked(kw::MainMenuCommand::StatusBar, true);
    CheckLanguage(kw::Settings::Current().Value(kw::Setting::UiLanguage).trimmed().toLower());

    // Connect, set the character set and load the day's cookie off the GUI thread: a slow or
    // unreachable server must not hold the window.
    kw::StartStartupDatabaseSteps();
}

void rg_WoDeZhuChuangKou::ApplyLayout()
{
    const QSize client = ClientSize();
    const QRect workspace = m_workspace.Geometry();
    const QRect bar = m_statusBar.Geometry();
    // Hidden only when the user hid it: before the window is first shown it counts as shown.
    const QWidget *barWidget = m_statusBar.Widget();
    const int barHeight = barWidget && !barWidget->isHidden() ? bar.height() : 0;
    m_workspace.Move(workspace.x(), workspace.y(), client.width(), client.height() - barHeight);
    m_statusBar.Move(bar.x(), client.height() - bar.height(), client.width(), bar.height());
}

void rg_WoDeZhuChuangKou::BindResultWindow(kw::gui::ResultForm &window)
{
    // "查询关键词" runs a query exactly as if the keyword had been typed and the button pressed.
    window.QueryRequested.Bind([this](CKavObject *, CKavObject *, std::int64_t, const QString &k) {
        m_keywordBox.SetText(k);
        m_queryButton.RaiseClicked();
    });
    window.KeywordChosen.Bind([this](CKavObject *, CKavObject *, std::int64_t,
                                  const QString &keyword) { m_keywordBox.SetText(keyword); });
    window.StatusMessage.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, const QString &text) {
            m_statusBar.SetPaneText(DetailPane, text);
        });
    window.HistoryRequested.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, const QString &keyword) {
            ShowHistory(keyword);
        });
    window.ExpandRequested.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, const QString &keyword) {
            ExpandKeyword(keyword);
        });
    window.TrackRequested.Bind([this](CKavObject *, CKavObject *, std::int64_t,
                                   const QString &keyword) { ChangeTracking(keyword, true); });
    window.UntrackRequested.Bind([this](CKavObject *, CKavObject *, std::int64_t,
                                     const QString &keyword) { ChangeTracking(keyword, false); });
}

void rg_WoDeZhuChuangKou::ShowHistory(const QString &keyword)
{
    if (keyword.isEmpty()) {
        m_statusBar.SetPaneText(
            DetailPane, QCoreApplication::translate("kwdesk", "没有可查看历史的关键词"));
        return;
    }
    BringBack(m_historyWindow, true);
    m_historyWindow.ShowKeyword(keyword);
}

void rg_WoDeZhuChuangKou::ExpandKeyword(const QString &keyword)
{
    BringBack(m_expandWindow, true);
    m_expandWindow.Expand(keyword);
}

void rg_WoDeZhuChuangKou::OnMenuCommand(int commandId)
{
    using namespace kw::MainMenuCommand;
    switch (commandId) {
    case LoadWindow1:
        BringBack(m_summaryWindow, true);
        break;
    case LoadWindow2:
        BringBack(m_itemscoutRelatedWindow, true);
        break;
    case LoadWindow3:
        BringBack(m_itemscoutCategoryWindow, true);
        break;
    case LoadWindow4:
        BringBack(m_pandaRelatedWindow, false);
        break;
    case LoadWindow5:
        BringBack(m_pandaCategoryWindow, false);
        break;
    case LoadWindow6:
        BringBack(FavouritesWindow(), true);
        break;
    case LoadHistoryWindow:
        BringBack(m_historyWindow, true);
        // Opened before any 查看历史: the history of the keyword queried last.
        if (m_historyWindow.Keyword().isEmpty() && !kw::CurrentKeyword().Get().isEmpty())
            m_historyWindow.ShowKeyword(kw::CurrentKeyword().Get());
        break;
    case LoadExpandWindow:
        BringBack(m_expandWindow, true);
        break;
    case LoadAlertsWindow:
        ShowAlerts();
        break;
    case CloseAll:
        m_workspace.CloseAllWindows();
        break;
    case WindowList:
        m_workspace.ShowWindowList();
        break;
    case kw::MainMenuCommand::StatusBar:
        ShowStatusBar(!m_statusBar.IsVisible());
        break;
    case About:
        ShowAbout();
        break;
    default:
        for (const auto &[id, code] : LanguageItems)
            if (commandId == id)
                ChooseLanguage(QString::fromLatin1(code));
        break;
    }
}

// A window whose tab is open comes to the front; a closed one gets a new tab.
void rg_WoDeZhuChuangKou::BringBack(CKavWinForm &window, bool draggable)
{
    m_workspace.AddWindow(&window, draggable);
}

void rg_WoDeZhuChuangKou::ShowStatusBar(bool shown)
{
    m_statusBar.SetVisible(shown);
    m_mainMenu.SetItemChecked(kw::MainMenuCommand::StatusBar, shown);
    ApplyLayout();
}

void rg_WoDeZhuChuangKou::ShowAbout()
{
    kw::gui::ShowMessageBox(Window(),
        {QCoreApplication::translate("kwdesk", "kwdesk %1\n关键词调研工具")
                .arg(kw::CurrentVersionText()),
            QCoreApplication::translate("kwdesk", "关于"), QMessageBox::Ok,
            QMessageBox::Information, 0});
}

void rg_WoDeZhuChuangKou::CheckLanguage(const QString &code)
{
    // An unknown value means Chinese, as at the start.
    const bool known = std::ranges::any_of(
        LanguageItems, [&](const auto &item) { return code == QLatin1StringView(item.second); });
    for (const auto &[id, itemCode] : LanguageItems)
        m_mainMenu.SetItemChecked(id, QLatin1StringView(itemCode) == (known ? code : u"zh"_s));
}

void rg_WoDeZhuChuangKou::ChooseLanguage(const QString &code)
{
    CheckLanguage(code);
    const kw::Settings settings = kw::Settings::Current();
    const bool overridden = settings.Source(kw::Setting::UiLanguage) == u"environment";
    const QString environmentValue = settings.Value(kw::Setting::UiLanguage);
    QPointer<QWidget> owner = Window();
    // The settings file may sit on a slow disk: written off the GUI thread, answered on it.
    QThreadPool::globalInstance()->start([owner, code, overridden, environmentValue] {
        const QString error = kw::Settings::WriteToFile(
            QProcessEnvironment::systemEnvironment(), kw::Setting::UiLanguage, code);
        kw::gui::PostToGuiThread([owner, error, overridden, environmentValue] {
            QString text = error.isEmpty()
                ? QCoreApplication::translate("kwdesk", "界面语言将在下次启动时更换。")
                : QCoreApplication::translate("kwdesk", "未能保存语言设置：%1").arg(error);
            if (error.isEmpty() && overridden)
                text += u"\n"_s
                    + QCoreApplication::translate("kwdesk",
                        "但环境变量 KWDESK_LANGUAGE（%1）优先于这一设置。")
                          .arg(environmentValue);
            kw::gui::ShowMessageBox(owner,
                {text, QCoreApplication::translate("kwdesk", "语言"), QMessageBox::Ok,
                    error.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, 0});
        });
    });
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
    case kw::ResultListKind::History:
        return m_historyWindow;
    case kw::ResultListKind::Expand:
        return m_expandWindow;
    case kw::ResultListKind::Alerts:
        return m_alertsWindow;
    case kw::ResultListKind::Favourites:
        break;
    }
    return FavouritesWindow();
}

void rg_WoDeZhuChuangKou::StartQuery()
{
    const QString keyword = m_keywordBox.Text();
    if (keyword.isEmpty()) {
        kw::gui::ShowMessageBox(Window(),
            {QCoreApplication::translate("kwdesk", "请输入关键词"),
                QCoreApplication::translate("kwdesk", "友情提醒"), QMessageBox::Ok,
                QMessageBox::NoIcon, 5000});
        return;
    }
    const quint64 generation = ++m_queryLink->generation;
    // Nothing of the keyword before may stand beside the new keyword's answers as if it were
    // theirs: from the press on the windows look as before any answer.
    for (const kw::ResultListKind list : kw::QueryListKinds)
        ResultWindow(list).ClearAnswers();
    m_categoryLabel.SetText({});
    // The caption showed the category path too: it names the window in front again.
    m_workspace.ShowInCaption(m_workspace.CurrentTitle());
    // The graph is asked for off the GUI thread; the chart is drawn when it arrives.
    m_lastQuery = kw::KeywordQuery::Start(
        std::make_shared<kw::gui::MainWindowQueryTarget>(m_queryLink, generation), keyword,
        {kw::ReadingSource::Window.toString(), true});
    // The history file is written off the GUI thread (another kwdesk may hold it for a while);
    // a line that could not be written is told.
    kw::KeywordHistory::Default().PrependInBackground(
        keyword, [link = m_queryLink, keyword](bool written) {
            if (!written)
                kw::gui::PostToGuiThread([link, keyword] {
                    if (link->window)
                        link->window->StatusBar().SetPaneText(DetailPane,
                            QCoreApplication::translate("kwdesk", "关键词“%1”未能写入历史文件")
                                .arg(keyword));
                });
        });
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
    // A save or import still running is finished first, or stopped, as the user chooses.
    const QList<kw::gui::SpreadsheetTasks *> running = kw::gui::SpreadsheetTasks::Running();
    if (!running.isEmpty()) {
        QStringList work;
        for (const kw::gui::SpreadsheetTasks *tasks : running)
            work.append(tasks->RunningWork());
        const auto answer = kw::gui::ShowMessageBox(Window(),
            {QCoreApplication::translate("kwdesk",
                 "以下工作还没有完成：\n%1\n\n要等它完成后退出，还是停止它立即退出？"
                 "（停止的保存不写入文件，停止的导入不添加数据）")
                    .arg(work.join(u'\n')),
                QCoreApplication::translate("kwdesk", "询问？"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, 0,
                {{QMessageBox::Yes, QCoreApplication::translate("kwdesk", "完成后退出")},
                    {QMessageBox::No, QCoreApplication::translate("kwdesk", "停止并退出")}}});
        if (answer == QMessageBox::Yes) {
            EndWhenWorkIsDone(running);
            return true;
        }
        if (answer != QMessageBox::No)
            return true;
        m_endingAfterWork = false;
        for (kw::gui::SpreadsheetTasks *tasks : running)
            tasks->Stop();
        EndProgram();
        return false;
    }
    if (m_workspace.WindowCount() == 0)
        return false;
    const auto answer = kw::gui::ShowMessageBox(Window(),
        {QCoreApplication::translate("kwdesk", "当前还有未关闭的窗口，确定要退出吗？"),
            QCoreApplication::translate("kwdesk", "询问？"), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Question, 0});
    if (answer == QMessageBox::Ok) {
        EndProgram();
        return false;
    }
    return true;
}

// The window stays while the work goes on, its progress in the status bar; the program ends
// when the last of it has ended (work started meanwhile included).
void rg_WoDeZhuChuangKou::EndWhenWorkIsDone(const QList<kw::gui::SpreadsheetTasks *> &running)
{
    if (!m_endingAfterWork)
        m_statusBar.SetPaneText(DetailPane, QCoreApplication::translate("kwdesk", "完成后退出…"));
    m_endingAfterWork = true;
    for (kw::gui::SpreadsheetTasks *tasks : running)
        QObject::connect(
            tasks, &kw::gui::SpreadsheetTasks::Finished, Window(),
            [this] {
                if (!m_endingAfterWork)
                    return;
                const QList<kw::gui::SpreadsheetTasks *> still
                    = kw::gui::SpreadsheetTasks::Running();
                if (!still.isEmpty()) {
                    EndWhenWorkIsDone(still);
                    return;
                }
                m_endingAfterWork = false;
                EndProgram();
            },
            Qt::SingleShotConnection);
}

void rg_WoDeZhuChuangKou::EndProgram()
{
    // History lines still being written go to the file first (each gives up after its wait).
    kw::KeywordHistory::WaitForBackgroundWrites(2 * kw::KeywordHistory::LockWaitMs);
    // A rank lookup writing the favourites file finishes that write and stops first.
    kw::RankLookupRun::CancelAll();
    kw::gui::ExpandWindow::CancelAll();
    kw::gui::EndProcess(0);
}

} // namespace rg_Kavel_ChengXu
