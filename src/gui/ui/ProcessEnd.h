#pragma once

#include <functional>

namespace kw::gui {

// Ends the process at once with the code (no further clean-up runs). Tests replace the ender so
// that they can see the request and go on.
[[noreturn]] void EndProcessNow(int exitCode);
void EndProcess(int exitCode);
void SetProcessEnder(std::function<void(int)> ender);

} // namespace kw::gui
