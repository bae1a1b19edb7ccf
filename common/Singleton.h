#pragma once
// Base of scene singletons: the first live instance of T takes the static slot; a later one destroys its
// whole object without running AwakeSingleton. The slot reads as empty once the instance is destroyed,
// so the next scene's instance replaces it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <class T> class Singleton : public Behaviour {
public:
    static T* Instance() { return s_Instance.Get(); }

protected:
    // dontDestroyOnLoad: keep the object alive across scene loads.
    explicit Singleton(bool dontDestroyOnLoad = false) : m_DontDestroyOnLoad(dontDestroyOnLoad) {}

    // The subclass's creation hook.
    virtual void AwakeSingleton() {}

    void Awake() override {
        if (T* existing = s_Instance.Get(); existing != nullptr && existing != this) {
            Destroy(gameObject());
            return;
        }
        s_Instance = static_cast<T*>(this);
        if (m_DontDestroyOnLoad) DontDestroyOnLoad(gameObject());
        AwakeSingleton();
    }

private:
    bool m_DontDestroyOnLoad;
    inline static Ref<T> s_Instance;
};
