#include "vehicle/FXController.h"

#include "engine/core/Ref.h"

namespace {
// The scene singleton's slot; a newer scene's controller replaces it.
Ref<FXController> s_Instance;
} // namespace

FXController* FXController::Instance() { return s_Instance.Get(); }

void FXController::Awake() { s_Instance = this; }

void FXController::OnDestroy() {
    if (s_Instance == this) s_Instance.Reset();
}

ParticleEmitter* FXController::GetParticles(int) { return nullptr; }
Transform* FXController::GetTrail(const Vector3&, int) { return nullptr; }
void FXController::SetFreeTrail(Transform*, int) {}
bool FXController::IsInWater(int) const { return false; }
void FXController::PlayCollisionSound(CarController&, const Collision*) {}
