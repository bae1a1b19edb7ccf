#pragma once
// The main menu's camera: it glides between its place at creation and the showroom place when the car
// window opens or closes, lets the player spin the view by dragging (mouse, or one finger) once it stands
// in the showroom, and blurs the background outside the showroom (never on a phone).
#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class BlurEffect;
class Transform;

class CameraInMainMenu : public Singleton<CameraInMainMenu> {
public:
    Ref<BlurEffect> CameraBlur;             // background blur of the menu camera
    Ref<Transform> PositionInSelectCarMenu; // place and orientation in the showroom
    float ChangePositionSpeed = 10;         // glide speed, m/s
    float ChangeRotationLerpSpeed = 5;      // orientation interpolation rate, per second
    float ChangeBlurSpeed = 0.5f;           // blur fade rate, fraction per second
    float RotateSensitivityInMenu = 5;      // spin acceleration factor

    void SetCarSelectMenu(bool value);

    bool InCarSelectMenu() const { return m_InCarSelectMenu; }
    bool IsGliding() const { return static_cast<bool>(ChangePositionCoroutine); }
    float CurrentSpeedRotate() const { return m_CurrentSpeedRotate; }

protected:
    void AwakeSingleton() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine Glide(Vector3 newPosition, Vector3 newEulerAngles);
    Routine BlurFade(bool active);
    void ApplyBlur(float t);

    RoutineHandle ChangePositionCoroutine; // the glide in progress
    Vector3 DefaultPosition;               // position at creation
    Vector3 DefaultRotation;               // Euler angles at creation, degrees
    bool m_InCarSelectMenu = false;        // the car window is open
    float m_CurrentSpeedRotate = 0;        // spin speed, degrees per second
    int DefaultBlurIterations = 0;         // blur at creation
    float DefaultBlurSpread = 0;
    bool ClickInEmptyPlace = false; // a drag is in progress
    Vector3 PrevMousePos;           // pointer position of the last frame, pixels
};
