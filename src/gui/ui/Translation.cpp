#include "gui/ui/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

std::atomic<UiLanguage> g_installed {UiLanguage::Chinese};
QTranslator *g_program = nullptr; // owned by the application
QTranslator *g_qt = nullptr;

// Replaces `installed` (removed and deleted) by a translator of `file` from `directory`, or by
// none when `file` is empty or cannot be loaded (then false).
bool Replace(QTranslator *&installed, const QString &file, const QString &directory)
{
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (file.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(file, directory) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    installed = translator.release();
    return true;
}

} // namespace

bool InstallTranslations(UiLanguage language)
{
    // "qt" is the catalogue that pulls in qtbase's and the other modules' translations.
    const QLocale locale = UiLanguageLocale(language);
    const QString qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's own texts are written in English: its English "translation" is an empty file.
    const bool qtLoaded = language == UiLanguage::English
        ? Replace(g_qt, QString(), qtDirectory)
        : Replace(g_qt, u"qt_"_s + locale.name(), qtDirectory)
            || Replace(g_qt, u"qt_"_s + UiLanguageCode(language), qtDirectory);
    const bool loaded = Replace(g_program,
        language == UiLanguage::Chinese ? QString() : u"kwdesk_"_s + UiLanguageCode(language),
        u":/i18n"_s);
    g_installed = loaded ? language : UiLanguage::Chinese;
    return qtLoaded && loaded;
}

UiLanguage InstalledLanguage()
{
    return g_installed;
}

QString Shown(const QString &text)
{
    if (text.isEmpty() || g_installed == UiLanguage::Chinese)
        return text;
    const QString translated = QCoreApplication::translate(TextContext, text.toUtf8().constData());
    if (translated != text)
        return translated;
    // A service's figure ("itemscout 搜索量", "PANDA 竞争率"): the service's name as it is,
    // the figure's name translated.
    for (const QString &service : {u"itemscout "_s, u"PANDA "_s})
        if (text.startsWith(service) && text.size() > service.size())
            return service + Shown(text.sliced(service.size()));
    return text;
}

} // namespace kw::gui
