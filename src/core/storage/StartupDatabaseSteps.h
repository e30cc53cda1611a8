#pragma once

#include <stop_token>

namespace kw {

// The main window's start-up steps with the database: connect to the configured schema (no
// socket), set the character set "utf8mb4", and, while the program has no service cookie yet,
// load today's cookie into ServiceCookieText. Results are not checked: an unreachable database
// leaves the cookie empty. A stop request skips the steps not yet begun.
void RunStartupDatabaseSteps(std::stop_token stop = {});

// Runs the steps on a thread of their own and returns at once, so that a slow or unreachable
// server never holds the window. While an earlier run is still at work nothing new starts. The
// thread is stopped (between steps) and joined when the application object goes, at the latest
// at exit.
void StartStartupDatabaseSteps();

// True from StartStartupDatabaseSteps (or the start of RunStartupDatabaseSteps) until the steps
// have finished.
bool StartupDatabaseStepsRunning();

// Waits until a run started in the background has finished.
void WaitForStartupDatabaseSteps();

} // namespace kw
