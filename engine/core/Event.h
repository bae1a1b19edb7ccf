#pragma once
// Multicast callback list. Subscribers add themselves with an owner and remove everything of that owner
// when they go. Invoke is safe when a callback removes itself or others, or adds new ones (those run
// from the next Invoke on).
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    void Add(const void* owner, Callback callback) {
        m_Handlers.push_back(std::make_unique<Handler>(Handler{owner, std::move(callback), false}));
    }
    // Adds a callback with no owner (it stays until Clear).
    Event& operator+=(Callback callback) {
        Add(nullptr, std::move(callback));
        return *this;
    }
    void Remove(const void* owner) {
        for (auto& h : m_Handlers)
            if (h->owner == owner && !h->removed) Drop(*h);
        Tidy();
    }
    void Clear() {
        for (auto& h : m_Handlers)
            if (!h->removed) Drop(*h);
        Tidy();
    }
    bool HasSubscribers() const {
        return std::any_of(m_Handlers.begin(), m_Handlers.end(), [](const auto& h) { return !h->removed; });
    }

    void Invoke(Args... args) {
        ++m_Depth;
        // Handlers live on the heap, so adding during the loop cannot move the one that is running.
        const std::size_t count = m_Handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler& h = *m_Handlers[i];
            if (!h.removed) h.callback(args...);
        }
        --m_Depth;
        Tidy();
    }

private:
    struct Handler {
        const void* owner;
        Callback callback;
        bool removed;
    };
    void Drop(Handler& h) {
        h.removed = true;
        m_HasRemoved = true;
    }
    // Frees removed handlers once no Invoke is running (one of them may be executing).
    void Tidy() {
        if (m_Depth > 0 || !m_HasRemoved) return;
        std::erase_if(m_Handlers, [](const auto& h) { return h->removed; });
        m_HasRemoved = false;
    }

    std::vector<std::unique_ptr<Handler>> m_Handlers;
    int m_Depth = 0;
    bool m_HasRemoved = false;
};
