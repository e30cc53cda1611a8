#include "gui/charts/ChartEngine.h"

#include "gui/charts/ChartTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

const auto LibraryResource = u":/echarts/dist/echarts.min.js"_s;

QString ReadResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Chromium runs without its sandbox when told so by the variable Qt reads, by its own flags or
// by the program's arguments (which Qt hands on to it).
bool SandboxDisabled()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    const QString noSandbox = u"--no-sandbox"_s;
    if (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(u' ').contains(noSandbox))
        return true;
    return QCoreApplication::arguments().contains(noSandbox);
}

bool HelperProcessPresent()
{
    const QString configured = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!configured.isEmpty())
        return QFileInfo(configured).isExecutable();
    return QFileInfo(
        QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + u"/QtWebEngineProcess"_s)
        .isExecutable();
}

} // namespace

QString ChartEngineUnavailableReason()
{
    if (geteuid() == 0 && !SandboxDisabled())
        return QCoreApplication::translate("kwdesk",
            "趋势图无法显示：以 root 身份运行时须设置环境变量 QTWEBENGINE_DISABLE_SANDBOX=1");
    if (!HelperProcessPresent())
        return QCoreApplication::translate(
            "kwdesk", "趋势图无法显示：找不到浏览器引擎的 QtWebEngineProcess");
    if (!QFile::exists(LibraryResource))
        return QCoreApplication::translate("kwdesk", "趋势图无法显示：程序中缺少 ECharts 图表库");
    return {};
}

QWebEngineProfile *ChartProfile()
{
    static QWebEngineProfile *const profile = [] {
        // The engine describes its set-up on every start; nobody needs that on the terminal.
        QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_s);
        auto *p = new QWebEngineProfile(QCoreApplication::instance()); // off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        // The chart's own texts follow the window's language, whatever the machine's (ECharts
        // picks them by the page's language).
        p->setHttpAcceptLanguage(ChartPageLanguage());
        p->cookieStore()->setCookieFilter(
            [](const QWebEngineCookieStore::FilterRequest &) { return false; });
        return p;
    }();
    return profile;
}

const QString &EChartsLibraryScript()
{
    static const QString script = ReadResource(LibraryResource);
    return script;
}

QString BuiltInThemeScript(const QString &name)
{
    static const QStringList shipped {
        u"dark"_s, u"infographic"_s, u"macarons"_s, u"roma"_s, u"shine"_s, u"vintage"_s};
    if (!shipped.contains(name))
        return {};
    return ReadResource(u":/echarts/theme/"_s + name + u".js"_s);
}

} // namespace kw::gui
