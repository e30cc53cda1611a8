#pragma once

#include "core/concurrency/SpinLock.h"
#include "core/runtime/KavObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// An event of a kit object: one binding of (handler, target object, caller's number).
// Raising it calls handler(target, sender, caller's number, arguments...). An unbound event does
// nothing and answers a default-constructed result. The binding is copied under a spin lock and
// the handler runs outside it, so a handler may rebind the event or raise others.
template<typename Signature>
class CKavEvent;

template<typename Result, typename... Args>
class CKavEvent<Result(Args...)> final
{
public:
    using Handler = std::function<Result(CKavObject *target, CKavObject *sender,
                                         std::int64_t callerNumber, Args... args)>;

    CKavEvent() = default;
    CKavEvent(const CKavEvent &) = delete;
    CKavEvent &operator=(const CKavEvent &) = delete;

    void Bind(Handler handler, CKavObject *target = nullptr, std::int64_t callerNumber = 0)
    {
        auto binding = handler ? std::make_shared<const Binding>(
                                     Binding{std::move(handler), target, callerNumber})
                               : nullptr;
        std::lock_guard guard(m_lock);
        m_binding = std::move(binding);
    }

    void Unbind() { Bind(nullptr); }

    bool IsBound() const { return current() != nullptr; }

    Result Raise(CKavObject *sender, Args... args) const
    {
        const auto binding = current();
        if (!binding)
            return Result();
        return binding->handler(binding->target, sender, binding->callerNumber,
                                std::forward<Args>(args)...);
    }

private:
    struct Binding
    {
        Handler handler;
        CKavObject *target = nullptr;
        std::int64_t callerNumber = 0;
    };

    std::shared_ptr<const Binding> current() const
    {
        std::lock_guard guard(m_lock);
        return m_binding;
    }

    mutable kw::SpinLock m_lock;
    std::shared_ptr<const Binding> m_binding; // guarded by m_lock
};
