/*
 * Keeps a thread-local chain of abandon scopes, which Abandoned walks from the innermost scope
 * outward, asking each callback in turn.
 */
#include "core/net/RequestAbandon.h"

namespace kw {
namespace {

thread_local const ScopedRequestAbandon *t_current = nullptr;

} // namespace

ScopedRequestAbandon::ScopedRequestAbandon(std::function<bool()> abandoned)
    : m_abandoned(std::move(abandoned))
    , m_outer(t_current)
{
    t_current = this;
}

ScopedRequestAbandon::~ScopedRequestAbandon()
{
    // Restores the outer scope, so scopes must end in reverse order of creation.
    t_current = m_outer;
}

bool ScopedRequestAbandon::Abandoned()
{
    for (const ScopedRequestAbandon *scope = t_current; scope; scope = scope->m_outer)
        if (scope->m_abandoned && scope->m_abandoned())
            return true;
    return false;
}

} // namespace kw
