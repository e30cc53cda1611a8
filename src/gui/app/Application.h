#pragma once

namespace kw::gui {

// The desktop program from process start to exit: process-wide state, the application, the
// start-up object and its start routine under the guard, the event loop, and the exit steps.
int RunApplication(int argc, char **argv);

// Makes Qt's own texts (the standard dialogs, message box buttons, the line edit's context
// menu) speak the program's Chinese: Qt's translations for zh_CN, installed into the running
// application. False when they are not installed (the texts stay English).
bool InstallQtTranslations();

} // namespace kw::gui
