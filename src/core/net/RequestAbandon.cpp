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
    t_current = m_outer;
}

bool ScopedRequestAbandon::Abandoned()
{
    return t_current && t_current->m_abandoned && t_current->m_abandoned();
}

} // namespace kw
