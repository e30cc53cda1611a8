#pragma once

#include <QLocale>
#include <QString>

namespace kw {

// The languages the window speaks. Chinese is the program's own: its texts are written in it,
// and the other two are translations of them.
enum class UiLanguage { Chinese, Korean, English };

// The language the setting ui/language names: "zh", "ko", "en", or "system" (the system
// locale's language when it is one of the three, else Chinese). Anything else is Chinese.
UiLanguage UiLanguageOf(const QString &setting, const QLocale &system = QLocale::system());
// "zh", "ko" or "en".
QString UiLanguageCode(UiLanguage language);
// The locale the language's texts and Qt's own translations are looked up in.
QLocale UiLanguageLocale(UiLanguage language);

} // namespace kw
