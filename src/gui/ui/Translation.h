#pragma once

#include "core/app/UiLanguage.h"

#include <QString>

namespace kw::gui {

// Every text of the window is translated in this one context: a Chinese text means the same
// wherever it stands, so it has one Korean and one English translation.
inline constexpr char TextContext[] = "kwdesk";

// Loads the window's texts in `language` (the program's own translation, compiled in, and Qt's
// for its dialogs, buttons and the line edit's menu) in place of those loaded before. Chinese
// needs no translation of the program's texts. Answers false when either could not be loaded
// (the program's texts then stay Chinese, Qt's English).
bool InstallTranslations(UiLanguage language);
// The language installed last (Chinese until then).
UiLanguage InstalledLanguage();

// A text the program keeps in Chinese, because files, the command line or other programs read
// it as it is (a list's column title, a summary label, a menu entry), as the window shows it.
// The window's own texts are translated where they are written, with
// QCoreApplication::translate(TextContext, ...); texts kept in Chinese elsewhere are listed
// for the translators in ShownTexts.cpp.
QString Shown(const QString &text);

} // namespace kw::gui
