/*
 * Runs a handler under try: a std::exception is logged with its message, anything else without
 * one, and either case answers false instead of escaping.
 */
#include "core/concurrency/HandlerCall.h"

#include <QtGlobal>

#include <exception>

namespace kw {

bool CallWorkerHandler(const std::function<void()> &handler, const char *worker) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        qWarning("%s: handler ended with an exception: %s", worker, error.what());
    } catch (...) {
        qWarning("%s: handler ended with an exception", worker);
    }
    return false;
}

} // namespace kw
