/*
 * Keeps the camera rig on a car. Each LateUpdate first makes sure the right car is watched, then
 * turns the active view's holder toward the target point and eases the rig to it; both steps share
 * one point, cached by frame number. A reset of the watched car skips the easing through
 * SnapToCar. Views are entries of CamerasPreset whose holders are switched on one at a time, and
 * the chosen index is kept in the game options.
 */
#include "ui/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "playerdata/GameOptions.h"
#include "race/GameController.h"
#include "vehicle/CarController.h"

namespace {
constexpr int CameraJoystickButton = 2;

// Drops the height, so a view turned along the result stays level.
Vector3 Flat(const Vector3& v) {
    return {v.x, 0, v.z};
}

Vector3 PositionOf(CarController& car) {
    if (RigidBody* body = car.RB()) return body->position();
    return car.transform()->position();
}
Vector3 VelocityOf(CarController& car) {
    RigidBody* body = car.RB();
    return body ? body->velocity() : Vector3::zero();
}
} // namespace

// The override wins over the player's car. The result may be null, for instance before a car has
// been spawned, so callers check it.
CarController* CameraController::TargetCar() const {
    if (CarController* car = OverrideCar.Get()) return car;
    return GameController::PlayerCar();
}

GameController* CameraController::GameController() {
    return ::GameController::Instance();
}

// The point leads the car by its velocity: at 30 m/s and a multiplier of 0.1 it lies 3 m ahead. It
// is computed once a frame, so a view switched to later in the same frame still gets the old
// view's lead. With no car the rig's own position comes back, uncached, and the rig stays put.
Vector3 CameraController::TargetPoint() {
    if (m_CurrentFrame == Time::frameCount()) return m_TargetPoint;
    CarController* car = TargetCar();
    if (!car) return transform()->position();
    const float lookAhead = m_ActivePreset ? m_ActivePreset->VelocityMultiplier : 0.0f;
    m_TargetPoint = PositionOf(*car) + VelocityOf(*car) * lookAhead;
    m_CurrentFrame = Time::frameCount();
    return m_TargetPoint;
}

// Every holder is switched off first, since UpdateActiveCamera only switches off the view it is
// leaving.
void CameraController::AwakeSingleton() {
    for (const CameraPreset& preset : CamerasPreset)
        if (Transform* holder = preset.CameraHolder.Get()) holder->gameObject()->SetActive(false);
    if (CamerasPreset.empty()) {
        Log::Error("The race camera has no views");
        return;
    }
    m_ActivePresetIndex = GameOptions::ActiveCameraIndex();
    // A saved index from a scene with more views starts this one on its first view.
    if (m_ActivePresetIndex < 0 || m_ActivePresetIndex >= static_cast<int>(CamerasPreset.size()))
        m_ActivePresetIndex = 0;
    UpdateActiveCamera();
}

void CameraController::UpdateActiveCamera() {
    if (m_ActivePresetIndex < 0 || m_ActivePresetIndex >= static_cast<int>(CamerasPreset.size())) return;
    if (m_ActivePreset)
        if (Transform* holder = m_ActivePreset->CameraHolder.Get()) holder->gameObject()->SetActive(false);
    // This points into CamerasPreset, so the list must not grow or shrink once a view is active.
    m_ActivePreset = &CamerasPreset[static_cast<std::size_t>(m_ActivePresetIndex)];
    Transform* holder = m_ActivePreset->CameraHolder.Get();
    if (holder) holder->gameObject()->SetActive(true);
    m_SqrMinDistance = m_ActivePreset->MinDistanceForRotation + m_ActivePreset->MinDistanceForRotation;
    if (!holder || !m_ActivePreset->EnableRotation) return;
    const Vector3 toTarget = TargetPoint() - transform()->position();
    // A newly chosen view turns at once instead of swinging round from wherever its holder last
    // pointed.
    if (toTarget.sqrMagnitude() >= m_SqrMinDistance) holder->SetRotation(Quaternion::LookRotation(toTarget));
}

void CameraController::SetNextCamera() {
    if (CamerasPreset.empty()) return;
    // Wraps to the first view: with three views, index 2 goes to 0.
    m_ActivePresetIndex = (m_ActivePresetIndex + 1) % static_cast<int>(CamerasPreset.size());
    GameOptions::SetActiveCameraIndex(m_ActivePresetIndex);
    UpdateActiveCamera();
}

void CameraController::Start() {
    StartCoroutine(PlaceOnCar());
}

// The car may arrive after the camera, so this waits frame by frame, then puts the rig on it
// without easing and starts listening for its resets.
Routine CameraController::PlaceOnCar() {
    while (!TargetCar())
        co_await WaitForNextFrame{};
    transform()->SetPosition(TargetPoint());
    if (m_ActivePreset)
        if (Transform* holder = m_ActivePreset->CameraHolder.Get())
            holder->SetRotation(TargetCar()->transform()->rotation());
    WatchTargetCar();
}

// Called every frame, so the early return keeps it from subscribing twice to the same car. When
// the target changes, the old car is let go first, and its resets no longer move the camera.
void CameraController::WatchTargetCar() {
    CarController* car = TargetCar();
    if (car == m_WatchedCar.Get()) return;
    if (CarController* old = m_WatchedCar.Get()) old->ResetCarAction.Remove(this);
    m_WatchedCar = car;
    if (car) car->ResetCarAction.Add(this, [this, car] { SnapToCar(*car); });
}

void CameraController::SnapToCar(CarController& car) {
    // A reset moves the car far in one step: chasing it from the old place would leave the view facing
    // sideways (or the car itself) until the car drove off, so every view starts behind it again.
    const Transform& body = *car.transform();
    // Overwrites this frame's cached point, so a follow step later in the frame aims at the car's
    // new place and not at the one it left.
    m_TargetPoint = body.position();
    m_CurrentFrame = Time::frameCount();
    transform()->SetPosition(m_TargetPoint);
    const Vector3 heading = Flat(body.forward());
    // A car pointing straight up or down has no level heading to look along, so the views keep
    // their rotation.
    if (heading.sqrMagnitude() < 1e-6f) return;
    for (const CameraPreset& preset : CamerasPreset)
        if (Transform* holder = preset.CameraHolder.Get())
            holder->SetRotation(Quaternion::LookRotation(heading));
}

// The subscription holds a pointer to this camera, so a car that outlives it must not keep the
// callback.
void CameraController::OnDestroy() {
    if (CarController* car = m_WatchedCar.Get()) car->ResetCarAction.Remove(this);
}

void CameraController::LateUpdate() {
    WatchTargetCar();
    if (!m_ActivePreset) return;
    const CameraPreset& preset = *m_ActivePreset;
    const float dt = Time::deltaTime();
    Transform* holder = preset.CameraHolder.Get();
    if (preset.EnableRotation && holder) {
        const Vector3 toTarget = Flat(TargetPoint()) - Flat(transform()->position());
        if (toTarget.sqrMagnitude() >= m_SqrMinDistance)
            holder->SetRotation(Quaternion::Lerp(holder->rotation(), Quaternion::LookRotation(toTarget),
                                                 dt * preset.SetRotationSpeed));
    }
    const Vector3 rig = transform()->position();
    // Covers a share of the remaining gap each frame: with a step of 0.02 s and a speed of 5, a
    // tenth of it.
    transform()->SetPosition(rig + (TargetPoint() - rig) * (dt * preset.SetPositionSpeed));
    if (Input::GetKeyDown(KeyCode::C) || Input::GetJoystickButtonDown(CameraJoystickButton)) SetNextCamera();
}
