#pragma once

namespace kw::gui {

// The desktop program from process start to exit: process-wide state, the application, the
// start-up object and its start routine under the guard, the event loop, and the exit steps.
int RunApplication(int argc, char **argv);

} // namespace kw::gui
