/*
 * Checks the main window in each interface language. Each test installs a language's translations,
 * opens a new main window with every result window loaded, and reads its widgets back: the menu
 * titles and the summary's first labels, any Han character left in Korean or English, translated
 * texts wider than their room, and what the language menu writes to the settings file. Between
 * tests, init swaps message boxes for a recorder that answers Ok and makes ending the process do
 * nothing; cleanup brings back the Chinese translations.
 */
#include "core/app/MenuTexts.h"
#include "core/runtime/MenuDefinition.h"
#include "core/settings/Settings.h"
#include "gui/app/MainWindow.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/ui/Translation.h"

#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kw::UiLanguage;
using rg_Kavel_ChengXu::rg_WoDeZhuChuangKou;

// Registers the language enum so it can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(kw::UiLanguage)

namespace {

// Han characters: a text in Korean or English has none.
bool HasHan(const QString &text)
{
    // The three ranges are the Unicode CJK blocks (extension A, the unified ideographs and the
    // compatibility ideographs). Hangul and Latin letters fall outside all of them. The pattern is
    // static, so it is built once for every call.
    static const QRegularExpression han(u"[\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{F900}-\\x{FAFF}]"_s);
    return text.contains(han);
}

// What a text shows: access-key marks gone, and a menu entry's shortcut after its tab.
QString Visible(QString text)
{
    // Only the part before the first tab is kept. A text with no tab comes back whole, so
    // "Open\tCtrl+O" becomes "Open".
    text = text.section(u'\t', 0, 0);
    // A doubled ampersand shows one literal ampersand, so it is parked as \x01 while the single
    // marks are removed, then put back: "Save && &Quit" becomes "Save & Quit".
    return text.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
}

// One text the window shows, with a readable path to it that is used in failure messages.
struct Place
{
    QString where;
    QString text;
};

void AddMenu(QList<Place> &texts, const QString &where, const QMenu *menu)
{
    // Walks the menu depth-first. Each entry's place is its parent's path, then " > " and its own
    // text, so a nested entry reads like "A > B > C". Separators have no text and are skipped.
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // The entry's raw text, access-key marks included, is both the path step and the text that
        // is checked.
        const QString at = where + u" > "_s + action->text();
        texts.append({at, action->text()});
        // A status tip is listed only when set, under the entry's path plus " (tip)".
        if (!action->statusTip().isEmpty())
            texts.append({at + u" (tip)"_s, action->statusTip()});
        // A submenu is walked with the longer path, so its entries are checked to any depth.
        if (action->menu())
            AddMenu(texts, at, action->menu());
    }
}

// Every text the window shows: its caption, the menus, the controls' texts and tips, the tabs,
// the lists' column titles and cells.
QList<Place> TextsOf(QWidget *window)
{
    // The caption always comes first, even when it is empty.
    QList<Place> texts {{u"caption"_s, window->windowTitle()}};
    // findChildren searches recursively, so widgets nested at any depth are covered. The class
    // name tells where a failing text came from.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QString name = QString::fromLatin1(widget->metaObject()->className());
        // Every widget's tool tip is taken before the kind-specific branches, so one widget can
        // add both a tip and a text.
        if (!widget->toolTip().isEmpty())
            texts.append({name + u" tip"_s, widget->toolTip()});
        // Only the first matching branch applies, so each widget adds at most one kind-specific
        // text. The menu bar's titles are listed as "menu", and each title is the root of the path
        // for the menu below it.
        if (auto *bar = qobject_cast<QMenuBar *>(widget)) {
            for (const QAction *popup : bar->actions()) {
                texts.append({u"menu"_s, popup->text()});
                AddMenu(texts, popup->text(), popup->menu());
            }
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            texts.append({name, label->text()});
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            texts.append({name, button->text()});
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            texts.append({name, box->title()});
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // For a line edit only the placeholder is read, not what has been typed.
            texts.append({name + u" placeholder"_s, edit->placeholderText()});
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.append({u"tab"_s, tabs->tabText(i)});
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                texts.append({u"column title"_s, model->headerData(c, Qt::Horizontal).toString()});
                // Only rows under the root index are visited, so the child rows of a tree model
                // are not read.
                for (int r = 0; r < model->rowCount(); ++r)
                    texts.append({u"cell"_s, model->index(r, c).data().toString()});
            }
        }
    }
    return texts;
}

} // namespace

// The window in each of its languages: Chinese exactly as designed, Korean and English with
// no Chinese left anywhere a person reads, and no translation wider than the place the design
// gives it (unless its tool tip holds the whole).
class tst_WindowLanguages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kwtest::TemporaryHome> m_home;
    std::unique_ptr<rg_WoDeZhuChuangKou> m_window;
    // Every message box request made since init, so a test can count the boxes and read their
    // caption and text.
    QList<kw::gui::MessageBoxRequest> m_boxes;

    // The main window in `language`, every result window brought into the workspace.
    void open(UiLanguage language)
    {
        // Translations are installed before the window is created. A failed QVERIFY here only
        // returns from this helper, so callers must check QTest::currentTestFailed afterwards.
        QVERIFY(kw::gui::InstallTranslations(language));
        m_window = std::make_unique<rg_WoDeZhuChuangKou>();
        QVERIFY(m_window->Create());
        m_window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->Window()));
        using namespace kw::MainMenuCommand;
        // Loads every result window, the history, expand and alerts windows included, so the text
        // and width checks see all of them.
        for (const int command : {LoadWindow1, LoadWindow2, LoadWindow3, LoadWindow4, LoadWindow5,
                 LoadWindow6, LoadHistoryWindow, LoadExpandWindow, LoadAlertsWindow})
            m_window->OnMenuCommand(command);
        // Handles the events queued by the commands before any widget is read.
        QApplication::processEvents();
    }

    QAbstractItemView *summaryView()
    {
        // The summary's list widget may be the view itself or may contain one. The result is null
        // when it is neither.
        QWidget *list = m_window->SummaryWindow().List().Widget();
        auto *view = qobject_cast<QAbstractItemView *>(list);
        return view ? view : list->findChild<QAbstractItemView *>();
    }

    // Null when the window's menu widget is not a QMenuBar.
    QMenuBar *menuBar() { return qobject_cast<QMenuBar *>(m_window->Window()->menuWidget()); }

public:
    // QTEST_MAIN calls initMain before it creates the application object, which is when this
    // attribute has to be set.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<kwtest::TemporaryHome>();
        m_boxes.clear();
        // Answering Ok at once keeps any box from blocking the test, and the request is kept so it
        // can be checked.
        kw::gui::SetMessageBoxAnswerer([this](const kw::gui::MessageBoxRequest &request) {
            m_boxes.append(request);
            return QMessageBox::Ok;
        });
        // A command that would end the process does nothing, so the test keeps running.
        kw::gui::SetProcessEnder([](int) {});
    }

    void cleanup()
    {
        m_window.reset();
        // Goes back to the designed language so the next test starts from Chinese. The result is
        // not checked here.
        kw::gui::InstallTranslations(UiLanguage::Chinese);
        kw::gui::SetMessageBoxAnswerer(nullptr);
        kw::gui::SetProcessEnder(nullptr);
        m_home.reset();
    }

    void languages_data()
    {
        QTest::addColumn<UiLanguage>("language");
        // Compared raw, so each title's access-key mark has to sit where the design puts it, as in
        // "Oth&er".
        QTest::addColumn<QStringList>("menus"); // the menu bar's titles
        QTest::addColumn<QStringList>("labels"); // the summary's first labels
        QTest::newRow("zh") << UiLanguage::Chinese
                            << QStringList {u"打开(&O)"_s, u"窗口(&W)"_s, u"背景(&B)"_s,
                                   u"其它(&E)"_s, u"帮助(&H)"_s}
                            << QStringList {u"关键词"_s, u"搜索量"_s, u"商品数"_s, u"竞争率"_s};
        QTest::newRow("ko") << UiLanguage::Korean
                            << QStringList {u"열기(&O)"_s, u"창(&W)"_s, u"배경(&B)"_s,
                                   u"기타(&E)"_s, u"도움말(&H)"_s}
                            << QStringList {u"키워드"_s, u"검색량"_s, u"상품수"_s, u"경쟁률"_s};
        QTest::newRow("en") << UiLanguage::English
                            << QStringList {u"&Open"_s, u"&Window"_s, u"&Background"_s,
                                   u"Oth&er"_s, u"&Help"_s}
                            << QStringList {u"Keyword"_s, u"Searches"_s, u"Products"_s,
                                   u"Competition"_s};
    }

    void languages()
    {
        QFETCH(UiLanguage, language);
        QFETCH(QStringList, menus);
        QFETCH(QStringList, labels);
        open(language);
        // open reports a failure only by returning, so the test stops here.
        if (QTest::currentTestFailed())
            return;
        QStringList titles;
        for (const QAction *popup : menuBar()->actions())
            titles.append(popup->text());
        QCOMPARE(titles, menus);
        const QAbstractItemModel *summary = summaryView()->model();
        // Only the first labels.size() rows of the summary's first column are compared.
        for (int row = 0; row < labels.size(); ++row)
            QCOMPARE(summary->index(row, 0).data().toString(), labels[row]);
        if (language == UiLanguage::Chinese)
            return; // the other tests check every Chinese text as designed

        QStringList untranslated;
        // Any text with a Han character other than exactly 中文 is listed with its place, and all of
        // them fail the test together.
        for (const Place &place : TextsOf(m_window->Window()))
            if (HasHan(place.text) && place.text != u"中文")
                untranslated.append(place.where + u": "_s + place.text);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u"\n"_s)));
    }

    // Every entry of the three menus' definitions, whether or not a window shows it now.
    // (Also the rows of the tests of the translations alone.)
    void menuEntriesTranslated_data()
    {
        QTest::addColumn<UiLanguage>("language");
        QTest::newRow("ko") << UiLanguage::Korean;
        QTest::newRow("en") << UiLanguage::English;
    }

    void menuEntriesTranslated()
    {
        QFETCH(UiLanguage, language);
        // No window is opened: the menu definitions are checked against the installed translations
        // directly.
        QVERIFY(kw::gui::InstallTranslations(language));
        QStringList untranslated;
        for (const QString &text : {kw::MainMenuText(), kw::RowMenuText(), kw::FavouritesMenuText()}) {
            const auto definition = kw::ParseMenuDefinition(text);
            QVERIFY(definition);
            QList<kw::MenuEntry> entries = definition->popups;
            // Breadth-first walk: each entry taken from the front adds its children at the back,
            // so the loop ends once every level has been visited.
            while (!entries.isEmpty()) {
                const kw::MenuEntry entry = entries.takeFirst();
                entries += entry.entries;
                // Caption and tip both pass through Shown, which gives what the installed language
                // would display. An empty tip holds no Han and passes.
                for (const QString &shown :
                    {kw::gui::Shown(entry.record.caption), kw::gui::Shown(entry.record.tip)})
                    if (HasHan(shown) && shown != u"中文")
                        untranslated.append(shown);
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u", "_s)));
    }

    // No translation is cut short where the design gives it a fixed place: a control's text
    // fits its control, a column title its column, a label the summary's column; or the tool
    // tip holds the whole text. (Some of the design's own Chinese titles are wider than their
    // columns: they stay as designed.)
    void translationsFitTheirPlaces_data() { menuEntriesTranslated_data(); }

    void translationsFitTheirPlaces()
    {
        QFETCH(UiLanguage, language);
        open(language);
        if (QTest::currentTestFailed())
            return;
        QStringList cut;
        // Lists a text only when its visible part is not empty, is wider than the room in the
        // given font, and the tool tip is not exactly that visible text. For example, a label
        // needing 120 px with 100 px of room passes only if its tip repeats it.
        const auto check = [&](const QString &where, const QString &text, const QFontMetrics &metrics,
                               int room, const QString &tip) {
            const QString shown = Visible(text);
            if (!shown.isEmpty() && metrics.horizontalAdvance(shown) > room && tip != shown)
                cut.append(u"%1: \"%2\" needs %3 px, has %4"_s.arg(where, shown)
                               .arg(metrics.horizontalAdvance(shown))
                               .arg(room));
        };
        for (QWidget *widget : m_window->Window()->findChildren<QWidget *>()) {
            // Only visible, single-line, non-rich-text labels are measured. Their room is the
            // contents width less the margin on both sides.
            if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap()
                && label->textFormat() != Qt::RichText && label->isVisibleTo(m_window->Window()))
                check(u"label"_s, label->text(), label->fontMetrics(),
                    label->contentsRect().width() - 2 * label->margin(), label->toolTip());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget);
                     button && !qobject_cast<QTabBar *>(button->parentWidget())
                     && button->isVisibleTo(m_window->Window()) && !button->text().isEmpty())
                check(u"button"_s, button->text(), button->fontMetrics(),
                    button->contentsRect().width() - 6, button->toolTip());
            else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
                // Only table views are measured. Any other item view goes straight on to the next
                // widget.
                auto *table = qobject_cast<QTableView *>(view);
                QHeaderView *header = table ? table->horizontalHeader() : nullptr;
                if (!header)
                    continue;
                const QAbstractItemModel *model = view->model();
                constexpr int HeaderMargins = 8; // the style's room beside a section's text
                for (int c = 0; c < model->columnCount(); ++c)
                    check(u"column title"_s, model->headerData(c, Qt::Horizontal).toString(),
                        header->fontMetrics(), header->sectionSize(c) - HeaderMargins,
                        model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
                // The summary's first-column cells act as its labels and must fit that column,
                // less the same header margins.
                if (view == summaryView())
                    for (int r = 0; r < model->rowCount(); ++r)
                        check(u"summary label"_s, model->index(r, 0).data().toString(),
                            view->fontMetrics(), table->columnWidth(0) - HeaderMargins,
                            model->index(r, 0).data(Qt::ToolTipRole).toString());
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"\n"_s)));
    }

    // 帮助 > 语言 writes the setting for the next start, says so, and marks the chosen item;
    // when the environment decides the language instead, it says that too.
    void languageMenuWritesTheSetting_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("environment"); // KWDESK_LANGUAGE, or none
        using namespace kw::MainMenuCommand;
        QTest::newRow("한국어") << LanguageKorean << u"ko"_s << QString();
        QTest::newRow("English") << LanguageEnglish << u"en"_s << QString();
        QTest::newRow("跟随系统") << LanguageSystem << u"system"_s << QString();
        QTest::newRow("中文, the environment deciding")
            << LanguageChinese << u"zh"_s << u"en"_s;
    }

    void languageMenuWritesTheSetting()
    {
        QFETCH(int, command);
        QFETCH(QString, value);
        QFETCH(QString, environment);
        // The config path lies inside the temporary home, so the file this test writes can be read
        // back and is removed with it.
        kwtest::ScopedEnvironment scoped;
        const QString config = m_home->FilePath(u"config/kwdesk.ini"_s);
        scoped.Set("KWDESK_CONFIG", config);
        if (environment.isEmpty())
            scoped.Unset("KWDESK_LANGUAGE");
        else
            scoped.Set("KWDESK_LANGUAGE", environment);
        // Reload makes the settings read the new config path and language variable before the
        // window opens.
        kw::Settings::Reload();
        open(UiLanguage::Chinese);
        if (QTest::currentTestFailed())
            return;
        QAction *chosen = nullptr;
        QList<QAction *> items;
        // Looks for a submenu titled 语言 in every top-level menu. If there is more than one, the
        // last one found wins.
        for (QAction *popup : menuBar()->actions())
            for (QAction *item : popup->menu()->actions())
                if (item->menu() && item->text() == u"语言")
                    items = item->menu()->actions();
        QCOMPARE(items.size(), 4);
        // Before: what the setting says (here the default or the environment).
        for (QAction *item : items) {
            // Before the choice, the checked item is English when the environment says "en", and
            // otherwise Chinese, which is the default when no setting file exists.
            QCOMPARE(item->isChecked(), item->data().toInt() == (environment == u"en"
                        ? kw::MainMenuCommand::LanguageEnglish
                        : kw::MainMenuCommand::LanguageChinese));
            if (item->data().toInt() == command)
                chosen = item;
        }
        QVERIFY(chosen);
        chosen->trigger();
        // Waits until exactly one box has been recorded for the choice.
        QTRY_COMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].caption, u"语言"_s);
        QVERIFY(m_boxes[0].text.contains(u"下次启动"_s));
        // The box names the environment variable only when that variable is set.
        QCOMPARE(m_boxes[0].text.contains(u"KWDESK_LANGUAGE"_s), !environment.isEmpty());
        for (QAction *item : items)
            QCOMPARE(item->isChecked(), item == chosen);
        QFile file(config);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must hold just the ui section with the chosen value, e.g. "[ui]\nlanguage=ko\n"
        // for the Korean row. It is written even when the environment decides the language.
        QCOMPARE(file.readAll(), u"[ui]\nlanguage=%1\n"_s.arg(value).toUtf8());
        // Forgets the temporary config again, so later tests do not read this file.
        scoped.Unset("KWDESK_CONFIG");
        kw::Settings::Reload();
    }
};

QTEST_MAIN(tst_WindowLanguages)
#include "tst_windowlanguages.moc"
