#pragma once
// One wheel of a car as the drive model keeps it: smooths the tyre slip the wheel collider reports, keeps
// the last ground contact, moves the visible wheel, and asks the effects controller for smoke and a skid
// trail. A value record: copies share the collider, view and configurator but not the running state.
#include "engine/core/Ref.h"
#include "engine/physics/WheelHit.h"
#include "vehicle/Zel_WheelCollider.h"

#include <algorithm>

class FXController;
class Transform;
class WheelCollider;

class Wheel {
public:
    Ref<::WheelCollider> WheelCollider; // template: the wheel's collider
    Ref<Transform> WheelView;           // template: the visible wheel, moved to the collider's pose
    float SlipForGenerateParticle = 0;  // template: smoothed slip above which the wheel smokes and skids
    Vector3 TrailOffset;                // template: added to a trail's local position once attached, m

    float CurrentForwardSleep() const { return m_CurrentForwardSleep; }
    float CurrentSidewaysSleep() const { return m_CurrentSidewaysSleep; }
    bool StopEmitFX = false; // while true: no particles or trail, and the trail is given back
    float CurrentMaxSlip() const { return std::max(m_CurrentForwardSleep, m_CurrentSidewaysSleep); }
    WheelHit GetHit() const { return m_Hit; }
    const WheelHit& Hit() const { return m_Hit; }
    Transform* Trail() const { return m_Trail.Get(); }
    Vector3 HitPoint() const { return m_HitPoint; }

    // The configurator on the collider's object; added (and set from the collider) when missing.
    Zel_Physics::Wheel::Zel_WheelCollider* Zel_WheelCollider();

    // Once per physics step: the ground contact and the slips' running average.
    void UpdateSlip();
    // Once per frame: pose when visible, then particles and the skid trail.
    void UpdateVisual(bool carIsVisible);
    void UpdateTransform();
    void UpdateFrictionConfig(const Zel_Physics::Wheel::Zel_WheelColliderConfig& config);

private:
    bool EffectsWanted(const FXController* fx) const;
    int HitLayer() const;

    float m_CurrentForwardSleep = 0;  // smoothed |forward slip|
    float m_CurrentSidewaysSleep = 0; // smoothed |sideways slip|, radians
    WheelHit m_Hit;                   // last ground contact
    Ref<Transform> m_Trail;           // attached skid trail, or none
    Ref<Zel_Physics::Wheel::Zel_WheelCollider> m_ZelWC;
    Vector3 m_HitPoint; // where the current trail was asked for
};
