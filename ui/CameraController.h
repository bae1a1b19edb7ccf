#pragma once
// The race camera rig: trails the player's car (or OverrideCar) and holds the views the player cycles
// through with C or gamepad button 2. The rig itself never turns; a view with rotation turns its holder
// (and the camera inside it) to look from the lagging rig towards the target point, in the horizontal
// plane. The chosen view is remembered through GameOptions.ActiveCameraIndex.
#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <vector>

class CarController;
class GameController;

class CameraController : public Singleton<CameraController> {
public:
    // One view of the rig.
    struct CameraPreset {
        Ref<Transform> CameraHolder;  // holds this view's camera; shown only while the view is active
        float SetPositionSpeed = 1;   // how fast the rig closes on its target point, per second
        float VelocityMultiplier = 0; // look-ahead: seconds of the car's velocity added to its position
        bool EnableRotation = false;  // the holder turns to face the target point
        float MinDistanceForRotation =
            0.1f;                   // closeness below which the holder stops turning, m (see SqrMinDistance)
        float SetRotationSpeed = 1; // turning rate factor, per second
    };

    // Designer fields, set by the rig's builder before the object wakes.
    std::vector<CameraPreset> CamerasPreset; // the views, in cycling order
    Ref<CarController> OverrideCar;          // followed instead of the player's car when set

    int ActivePresetIndex() const { return m_ActivePresetIndex; }
    // The active view; null while none is (a rig without views).
    const CameraPreset* ActivePreset() const { return m_ActivePreset; }
    // Threshold on the squared rig-to-target distance for turning: twice MinDistanceForRotation.
    float SqrMinDistance() const { return m_SqrMinDistance; }

    CarController* TargetCar() const;
    static ::GameController* GameController();
    // The point the rig chases: the car's position plus its velocity times the view's look-ahead,
    // computed once per frame; the rig's own position while there is no car to follow.
    Vector3 TargetPoint();

    // The next view (after the last comes the first), saved at once.
    void SetNextCamera();
    // Shows the view at ActivePresetIndex.
    void UpdateActiveCamera();

protected:
    void AwakeSingleton() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Routine PlaceOnCar();
    // Puts the rig on the followed car and turns the view along the car's heading at once.
    void SnapToCar(CarController& car);
    // Keeps the reset subscription on the car being followed (the player's car may arrive late, and
    // OverrideCar may change).
    void WatchTargetCar();

    int m_ActivePresetIndex = -1;
    const CameraPreset* m_ActivePreset = nullptr;
    float m_SqrMinDistance = 0;
    int m_CurrentFrame = -1;         // frame number m_TargetPoint was computed in; none before the first
    Vector3 m_TargetPoint;           // cached target point of that frame, world, m
    Ref<CarController> m_WatchedCar; // the car whose resets snap the rig behind it
};
