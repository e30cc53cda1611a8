#pragma once

#include <functional>

namespace kw {

// While one lives on a thread, the requests that thread sends end early, as failed ones, once
// `abandoned` answers true (it is asked now and then while a request runs, at least once a
// second). A query whose answers can no longer be shown stops waiting for them this way.
// Scopes nest: a request ends when any scope around it says so, so a step that sets up its own
// (a deadline of its own) still ends when the work that called it is abandoned.
class ScopedRequestAbandon final
{
public:
    explicit ScopedRequestAbandon(std::function<bool()> abandoned);
    ~ScopedRequestAbandon();
    ScopedRequestAbandon(const ScopedRequestAbandon &) = delete;
    ScopedRequestAbandon &operator=(const ScopedRequestAbandon &) = delete;

    // True when the calling thread's requests are to end now: when any of its scopes says so.
    static bool Abandoned();

private:
    std::function<bool()> m_abandoned;
    const ScopedRequestAbandon *m_outer; // the one around this on the thread, if any
};

} // namespace kw
