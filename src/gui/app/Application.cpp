#include "gui/app/Application.h"

#include "core/app/KeywordHistory.h"
#include "core/net/CurlGlobal.h"
#include "core/research/KeywordQuery.h"
#include "core/research/RankLookupRun.h"
#include "core/runtime/ExternalFunctions.h"
#include "core/settings/Settings.h"
#include "gui/app/Startup.h"
#include "gui/charts/ChartDrawing.h"
#include "gui/results/SpreadsheetTasks.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/ui/Translation.h"

#include "core/update/VersionCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

// The icons are compiled into kwgui, a static library: its resources are registered by hand.
static void RegisterProgramResources()
{
    Q_INIT_RESOURCE(kwdesk);
}

namespace kw::gui {
namespace {

// Reports, for the start-up benchmark, when the main window has first been painted, then ends
// the process. Asked for by KWDESK_STARTUP_PROBE=1.
class StartupProbe final : public QObject
{
public:
    explicit StartupProbe(const QElapsedTimer &clock)
        : m_clock(clock)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::fprintf(stderr, "kwdesk: window shown after %lld ms\n",
                         static_cast<long long>(m_clock.elapsed()));
            std::fflush(stderr);
            std::_Exit(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
};

void SetDefaultControlFont(QApplication &app)
{
    QFont font = QApplication::font();
    const double dpi = app.primaryScreen() ? app.primaryScreen()->logicalDotsPerInchY() : 96.0;
    font.setPixelSize(int(9 * dpi / 72));
    QApplication::setFont(font);
}

} // namespace

int RunApplication(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();

    // Answered before anything needs a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kwdesk %s\n", CurrentVersionText().toUtf8().constData());
            return 0;
        }
    if (IsChartDrawingCommand(argc, argv))
        return RunChartDrawing(argc, argv);

    // Process-wide state before anything else runs.
    const CurlGlobal curl;
    const ExternalLibraryScope externalLibraries; // frees what the start routine loads
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // for the embedded browser views
    QCoreApplication::setApplicationName(QStringLiteral("kwdesk"));
    QCoreApplication::setOrganizationName(QStringLiteral("kwdesk"));

    QApplication app(argc, argv);
    QApplication::setApplicationVersion(CurrentVersionText());
    QGuiApplication::setDesktopFileName(QStringLiteral("kwdesk"));
    RegisterProgramResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/kwdesk/kwdesk-48.png"));
    icon.addFile(QStringLiteral(":/kwdesk/kwdesk-128.png"));
    QApplication::setWindowIcon(icon);
    SetDefaultControlFont(app);
    // The language chosen for the window (帮助 > 语言 writes the setting for the next start).
    InstallTranslations(UiLanguageOf(Settings::Current().Value(Setting::UiLanguage)));

    auto startup = std::make_unique<rg_Kavel_ChengXu::rg_QiDongLei>();
    const bool started = GuardedEntry([&startup] { return startup->Start(); });
    CKavWinForm *mainWindow = startup->FrameworkMainWindow();
    if (!started || !mainWindow)
        return 1;

    StartupProbe probe(clock);
    if (qEnvironmentVariableIntValue("KWDESK_STARTUP_PROBE") == 1)
        mainWindow->Client()->installEventFilter(&probe);

    const int exitCode = app.exec();

    startup->ExitNotification();
    // Workers of a query may still wait for a service; they use the windows, so the process
    // ends here rather than destroying what they use under them. A rank lookup ends with the
    // program too, once a write of the favourites file it may be making is done.
    kw::RankLookupRun::CancelAll();
    // History lines still being written go to the file. A save or import still running (the
    // close asks about them, so only when the program ended some other way) stops while the
    // application still exists: a save removes its temporary file; an import's reading, which
    // writes nothing, ends with the process.
    kw::KeywordHistory::WaitForBackgroundWrites(2 * kw::KeywordHistory::LockWaitMs);
    for (SpreadsheetTasks *tasks : SpreadsheetTasks::Running())
        tasks->Stop();
    if (kw::KeywordQuery::RunningCount() > 0 || kw::RankLookupRun::RunningCount() > 0
        || !SpreadsheetTasks::Running().isEmpty())
        EndProcessNow(exitCode);
    startup.reset();
    return exitCode;
}

} // namespace kw::gui
