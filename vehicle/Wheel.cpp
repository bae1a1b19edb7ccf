/*
 * Physics steps feed UpdateSlip, which refreshes the stored contact and the smoothed slips; frames
 * then read both in UpdateVisual to decide on smoke and a trail. The contact outlives a jump, so
 * grounding is asked of the collider afresh. Friction takes a separate path, through a
 * configurator that is found or added on first use.
 */
#include "vehicle/Wheel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/FXController.h"
#include "vehicle/ParticleEmitter.h"

#include <cmath>

namespace {
// Slower than this (m/s) a wheel on water makes no splash.
constexpr float MinSplashSpeed = 1.01f;
// Weight of the newest slip in the running average.
constexpr float SlipSmoothing = 0.5f;
} // namespace

Zel_Physics::Wheel::Zel_WheelCollider* Wheel::Zel_WheelCollider() {
    using Zel_Physics::Wheel::Zel_WheelCollider;
    if (m_ZelWC) return m_ZelWC.Get();
    if (!WheelCollider) return nullptr;
    Zel_WheelCollider* zel = WheelCollider->GetComponent<Zel_WheelCollider>();
    if (!zel) {
        zel = WheelCollider->gameObject()->AddComponent<Zel_WheelCollider>();
        // Must run before anything else makes the new component look up its collider: after that
        // CheckFirstEnable refuses, and WheelConfig would keep its defaults instead of the
        // collider's values.
        zel->CheckFirstEnable();
    }
    m_ZelWC = zel;
    return zel;
}

void Wheel::UpdateSlip() {
    // Read straight into the kept contact: a wheel in the air leaves it untouched.
    if (WheelCollider && WheelCollider->GetGroundHit(m_Hit)) {
        // Magnitudes are averaged so that opposite slips do not cancel: from 0.2, a reading of
        // -0.6 gives (0.2 + 0.6) * 0.5 = 0.4. The weights of old and new add up to 1 only while
        // SlipSmoothing is one half.
        m_CurrentForwardSleep = (m_CurrentForwardSleep + std::fabs(m_Hit.forwardSlip)) * SlipSmoothing;
        m_CurrentSidewaysSleep = (m_CurrentSidewaysSleep + std::fabs(m_Hit.sidewaysSlip)) * SlipSmoothing;
    } else {
        // In the air: the slips drop at once; the last contact stays for handing back a trail.
        m_CurrentForwardSleep = 0;
        m_CurrentSidewaysSleep = 0;
    }
}

int Wheel::HitLayer() const {
    Collider* ground = m_Hit.collider.Get();
    return ground ? ground->gameObject()->layer() : 0;
}

bool Wheel::EffectsWanted(const FXController* fx) const {
    if (StopEmitFX || !fx || !WheelCollider || !WheelCollider->isGrounded()) return false;
    if (CurrentMaxSlip() > SlipForGenerateParticle) return true;
    // Driving through water splashes without sliding.
    if (!m_Hit.collider || !fx->IsInWater(HitLayer())) return false;
    RigidBody* body = WheelCollider->attachedRigidBody();
    return body && body->velocity().magnitude() > MinSplashSpeed;
}

void Wheel::UpdateVisual(bool carIsVisible) {
    if (carIsVisible) UpdateTransform();
    FXController* fx = FXController::Instance();
    if (EffectsWanted(fx)) {
        Vector3 at = WheelCollider->transform()->position();
        Vector3 ground{at.x, m_Hit.point.y, at.z};
        if (carIsVisible) {
            if (ParticleEmitter* particles = fx->GetParticles(HitLayer())) {
                particles->transform()->SetPosition(ground);
                particles->Emit(1);
            }
        }
        // One trail lasts for the whole slide, whether the car is seen or not, and is asked for
        // with the layer where it began. If none is given, the next frame that wants effects asks
        // again.
        if (!m_Trail) {
            m_HitPoint = ground;
            m_Trail = fx->GetTrail(m_HitPoint, HitLayer());
            if (Transform* trail = m_Trail.Get()) {
                trail->SetParent(WheelCollider->transform(), true);
                trail->SetLocalPosition(trail->localPosition() + TrailOffset);
            }
        }
        return;
    }
    if (m_Trail) {
        if (fx) fx->SetFreeTrail(m_Trail.Get(), HitLayer());
        // Cleared even when there is no controller, so the next slide asks for a new trail.
        m_Trail.Reset();
    }
}

void Wheel::UpdateTransform() {
    if (!WheelCollider || !WheelView) return;
    Vector3 position;
    Quaternion rotation;
    WheelCollider->GetWorldPose(position, rotation);
    WheelView->SetPositionAndRotation(position, rotation);
}

void Wheel::UpdateFrictionConfig(const Zel_Physics::Wheel::Zel_WheelColliderConfig& config) {
    if (auto* zel = Zel_WheelCollider()) zel->UpdateConfig(config);
}
