#include "core/settings/Settings.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace {

QString Usage()
{
    QString text = QStringLiteral(
        "Usage: kwdesk-cli <command> [arguments]\n"
        "\n"
        "Runs kwdesk's keyword research without a window.\n"
        "\n"
        "Commands:\n"
        "  query KEYWORD   ask both services about KEYWORD and print the result lists as JSON\n"
        "  --help          show this text\n"
        "\n"
        "Settings (environment variable, settings-file key, meaning):\n");
    for (const kw::SettingKey &key : kw::Settings::Keys())
        text += QStringLiteral("  %1 (%2): %3\n")
                    .arg(QString::fromLatin1(key.environment), QString::fromLatin1(key.iniKey),
                         QString::fromUtf8(key.meaning));
    text += QStringLiteral("Settings file: KWDESK_CONFIG, else $XDG_CONFIG_HOME/kwdesk/kwdesk.ini\n");
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kwdesk"));
    QCoreApplication::setOrganizationName(QStringLiteral("kwdesk"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << Usage();
        return 2;
    }
    if (args.first() == u"--help" || args.first() == u"-h") {
        out << Usage();
        return 0;
    }
    err << QStringLiteral("kwdesk-cli: unknown command \"%1\"\n\n").arg(args.first()) << Usage();
    return 2;
}
