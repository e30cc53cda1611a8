#pragma once

#include <functional>

namespace kw {

// Runs `work` on `count` threads of its own at once (at least one) and returns once every one
// has ended. The runs of many keywords take their keywords from a shared queue this way.
void RunOnThreads(int count, const std::function<void()> &work);

} // namespace kw
