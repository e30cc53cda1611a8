#pragma once

#include <functional>

namespace kw {

// Calls a handler on a worker thread. An exception that escapes it would end the whole process
// from a thread of its own; it is stopped here and reported on standard error instead, and the
// answer is false.
bool CallWorkerHandler(const std::function<void()> &handler, const char *worker) noexcept;

} // namespace kw
