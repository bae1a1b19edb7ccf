#pragma once
// The race scene's single effects controller: particles per surface, pooled skid trails and collision
// sounds. This base is the interface the car and its wheels call; it makes no effects itself (the
// renderer and audio layers derive the real one). A scene without one makes no effects at all.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class CarController;
class ParticleEmitter;

class FXController : public Behaviour {
public:
    // The scene's controller, or null when the scene has none.
    static FXController* Instance();

    // The particle system of a surface (smoke, dust or splash), or null.
    virtual ParticleEmitter* GetParticles(int layer);
    // A skid trail from the pool placed at startPos: the trail's object, or null when none is free.
    virtual Transform* GetTrail(const Vector3& startPos, int layer);
    // Gives a trail back to the pool.
    virtual void SetFreeTrail(Transform* trail, int layer);
    virtual bool IsInWater(int layer) const;
    // Subscribed to every car's CollisionAction; collision is null after a reset trigger.
    virtual void PlayCollisionSound(CarController& car, const Collision* collision);

protected:
    void Awake() override;
    void OnDestroy() override;
};
