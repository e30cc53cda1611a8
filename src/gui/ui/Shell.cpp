#include "gui/ui/Shell.h"

#include "core/runtime/Process.h"
#include "gui/ui/GuiThread.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

QUrl targetUrl(const QString &target)
{
    // Absolute paths become file URLs directly. Anything else is parsed as user input, with
    // relative paths taken against the current directory.
    if (target.startsWith(u'/'))
        return QUrl::fromLocalFile(target);
    return QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
}

// The desktop's default handler, else xdg-open with the target as its one argument.
bool openWithDefaultHandler(const QString &target)
{
    const bool opened = CallOnGuiThread([&target] {
        // Without a QGuiApplication, as in a console run, there are no desktop services, so this
        // answers false and xdg-open is tried.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return false;
        const QUrl url = targetUrl(target);
        return url.isValid() && QDesktopServices::openUrl(url);
    });
    // xdg-open is started only when Qt could not open the target; the answer is true if either of
    // them started something.
    return opened || RunProcess(u"xdg-open"_s, {target});
}

} // namespace

bool OpenTarget(const QString &target)
{
    if (target.isEmpty())
        return false;
    const QString browse = u"browse://"_s;
    if (target.startsWith(browse, Qt::CaseInsensitive)) {
        RevealInExplorer(target.mid(browse.size()));
        return true;
    }
    return openWithDefaultHandler(target);
}

void RevealInExplorer(const QString &path)
{
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    const QString folder = file.absolutePath();
    // The reply arrives in the GUI thread's event loop; a worker only hands the request over.
    PostToGuiThread([absolute, folder] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            openWithDefaultHandler(folder);
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s,
            u"/org/freedesktop/FileManager1"_s, u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
        // ShowItems takes a list of fully encoded file URIs and a startup id, which is sent empty
        // here.
        call << QStringList {QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)}
             << QString();
        auto *watcher
            = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, folder] {
            if (watcher->isError())
                openWithDefaultHandler(folder);
            watcher->deleteLater();
        });
    });
}

} // namespace kw::gui
