#pragma once
// Weak reference to an engine object or component: reads as null once the target is destroyed.
// Store these, not raw pointers, for anything another object may destroy.
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_Target(target) {
        if (target) m_Life = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_Life && m_Life->alive ? m_Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() { *this = Ref(); }

private:
    T* m_Target = nullptr;
    std::shared_ptr<const LifeToken> m_Life;
};
