/*
 * Runs the menu camera on coroutines for moving and blurring, and a per-frame drag.
 * SetCarSelectMenu stops whatever is running, starts a glide to the new place and, where a blur is
 * set, a fade. ChangePositionCoroutine doubles as the flag Update reads through IsGliding, so
 * dragging works only in the showroom with the glide over. AwakeSingleton must run first, since it
 * records the place to return to and the blur's full strength.
 */
#include "ui/CameraInMainMenu.h"

#include "common/MathExtentions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/BlurEffect.h"

namespace {
// The drag speed: the view turns five degrees a second per pixel the pointer moved in a frame.
constexpr float DragDegreesPerPixel = 5;
// Speeding up to a drag is five times quicker than coasting to a stop after it.
constexpr float DragAcceleration = 5;

// The engine's vector inequality: apart by a squared distance of 1e-10 or more.
bool Differ(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() >= 1e-10f;
}

Vector3 PointerPosition() {
    const Vector2 p = Input::mousePosition();
    return {p.x, p.y, 0};
}
} // namespace

void CameraInMainMenu::AwakeSingleton() {
    DefaultPosition = transform()->position();
    DefaultRotation = transform()->eulerAngles();
    BlurEffect* blur = CameraBlur.Get();
    if (!blur) return;
    // Dropping the reference as well as disabling the effect makes SetCarSelectMenu skip the fade,
    // which would otherwise switch the blur on again.
    if (Input::isMobile()) {
        blur->SetEnabled(false);
        CameraBlur = nullptr;
        return;
    }
    DefaultBlurIterations = blur->iterations();
    DefaultBlurSpread = blur->blurSpread();
}

void CameraInMainMenu::SetCarSelectMenu(bool value) {
    m_InCarSelectMenu = value;
    StopAllCoroutines();
    ChangePositionCoroutine = {};
    const Transform* showroom = PositionInSelectCarMenu.Get();
    const Vector3 position = value && showroom ? showroom->position() : DefaultPosition;
    const Vector3 angles = value && showroom ? showroom->eulerAngles() : DefaultRotation;
    RoutineHandle glide = StartCoroutine(Glide(position, angles));
    // A glide with nowhere to go has ended inside StartCoroutine.
    if (Differ(transform()->position(), position)) ChangePositionCoroutine = glide;
    if (CameraBlur) StartCoroutine(BlurFade(!m_InCarSelectMenu));
}

Routine CameraInMainMenu::Glide(Vector3 newPosition, Vector3 newEulerAngles) {
    // The position moves at constant speed while the angles close a fraction of what is left: with
    // the default rates a 0.02 s frame moves 0.2 m and turns a tenth of the remaining angle.
    while (Differ(transform()->position(), newPosition)) {
        const float dt = Time::deltaTime();
        transform()->SetPosition(
            Vector3::MoveTowards(transform()->position(), newPosition, dt * ChangePositionSpeed));
        transform()->SetEulerAngles(
            Vector3::Lerp(transform()->eulerAngles(), newEulerAngles, dt * ChangeRotationLerpSpeed));
        co_await WaitForNextFrame{};
    }
    ChangePositionCoroutine = {};
}

Routine CameraInMainMenu::BlurFade(bool active) {
    BlurEffect* blur = CameraBlur.Get();
    if (!blur) co_return;
    // The effect goes on before the first step of a fade-in and off only after the last step of a
    // fade-out, so both fades can be seen. At the default 0.5 per second either takes two seconds.
    if (active) blur->SetEnabled(true);
    float t = active ? 0.0f : 1.0f;
    const float goal = active ? 1.0f : 0.0f;
    while (!Mathf::Approximately(t, goal)) {
        t = Mathf::MoveTowards(t, goal, Time::deltaTime() * ChangeBlurSpeed);
        ApplyBlur(t);
        co_await WaitForNextFrame{};
    }
    if (!active) blur->SetEnabled(false);
}

void CameraInMainMenu::ApplyBlur(float t) {
    if (BlurEffect* blur = CameraBlur.Get()) {
        blur->SetIterations(MathExtentions::ToInt(t * static_cast<float>(DefaultBlurIterations)));
        blur->SetBlurSpread(t * DefaultBlurSpread);
    }
}

void CameraInMainMenu::Update() {
    if (!m_InCarSelectMenu || IsGliding()) return;
    const bool mobile = Input::isMobile();
    if ((!mobile || Input::touchCount() == 1) && Input::GetMouseButtonDown(0)) {
        ClickInEmptyPlace = true;
        // Taking the press point as the previous position makes dx zero in this frame; otherwise a
        // finger landing far from the last known pointer position would count as a long drag.
        PrevMousePos = PointerPosition();
    } else if (Input::touchCount() == 0 && !Input::GetMouseButton(0)) {
        ClickInEmptyPlace = false;
    }
    const Vector3 pointer = PointerPosition();
    const float dx = pointer.x - PrevMousePos.x;
    PrevMousePos = pointer;
    // With the defaults, moving 10 pixels in a frame asks for 50 degrees a second, approached by
    // 25 a second each second; after release the goal is 0 and the speed falls by 5 a second each
    // second.
    const float goal = ClickInEmptyPlace ? dx * DragDegreesPerPixel : 0.0f;
    const float rate = RotateSensitivityInMenu * (ClickInEmptyPlace ? DragAcceleration : 1.0f);
    const float dt = Time::deltaTime();
    m_CurrentSpeedRotate = Mathf::MoveTowards(m_CurrentSpeedRotate, goal, dt * rate);
    transform()->Rotate(Vector3::up(), m_CurrentSpeedRotate * dt, Space::Self);
}

void CameraInMainMenu::OnDisable() {
    StopAllCoroutines();
    // A stopped glide never reaches its own last line, so the handle is cleared here.
    ChangePositionCoroutine = {};
}
