#pragma once
// Base of everything the engine can destroy: game objects and their components. Its life token is what
// weak references (Ref<T>) watch, so a reference to a destroyed object reads as none.
#include <memory>

// Shared between an object and every Ref to it; `alive` turns false when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The token weak references share (made on first request, so objects nobody refers to pay nothing).
    std::shared_ptr<const LifeToken> lifeToken() const;
    // True once Destroy was asked for this object (it still exists until the end of the frame).
    bool destroyRequested() const { return m_DestroyRequested; }

protected:
    Object() = default;

private:
    friend class ObjectRegistry;
    mutable std::shared_ptr<LifeToken> m_Life;
    bool m_DestroyRequested = false;
};

class GameObject;

// Destroys an object or a component at the end of the frame (or `delaySeconds` of game time later).
// Destroying a game object destroys its children and components.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once; for scene builders and tests, never from inside the object's own callbacks.
void DestroyImmediate(Object* object);
// Keeps the object (its root, with all children) alive across Single scene loads.
void DontDestroyOnLoad(GameObject* object);
