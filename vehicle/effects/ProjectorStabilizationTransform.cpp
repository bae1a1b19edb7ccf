#include "vehicle/effects/ProjectorStabilizationTransform.h"

#include "engine/core/Log.h"
#include "vehicle/CarController.h"

void ProjectorStabilizationTransform::Start() {
    Car = GetComponentInParent<CarController>();
    if (Car) return;
    Log::Error("CarController not found in parent");
    Destroy(gameObject());
}

void ProjectorStabilizationTransform::Update() {
    if (!Car) return;
    const Vector3 f = Car->transform()->forward();
    // A car standing on its nose or tail has no heading: keep the last one.
    const Vector3 heading{f.x, 0, f.z};
    if (heading.sqrMagnitude() < 1e-8f) return;
    transform()->SetRotation(Quaternion::LookRotation(heading, Vector3::up()));
}
