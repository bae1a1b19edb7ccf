/*
 * Fades cars that hide the followed car from the camera. After the frame's updates, LateUpdate
 * finds the active camera's position and the followed car, and FadeCars gives each car a goal: 0
 * with the eye inside its box, the tuned opacity when it blocks the view, 1 otherwise. Fade then
 * moves the car's meshes toward that goal over time, so cars also come back gradually.
 */
#include "ui/SeeThroughCars.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "race/GameController.h"
#include "ui/CameraController.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the segment a..b meets the box lo..hi (slab by slab).
bool SegmentMeetsBox(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
    // These are the fractions of the segment between which it is inside all slabs tested so far.
    // Starting at 0 and 1 keeps hits beyond either end out. From x = -3 to 3 against a box from -1
    // to 1, the x slab narrows them to 1/3 and 2/3.
    float enter = 0, leave = 1;
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    const float low[3] = {lo.x, lo.y, lo.z}, high[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float d = to[axis] - from[axis];
        // A segment parallel to the slab would divide by nearly zero. It is either within the slab
        // for its whole length, leaving the range as it is, or misses the box.
        if (std::fabs(d) < 1e-6f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - from[axis]) / d, t1 = (high[axis] - from[axis]) / d;
        // Going in the negative direction, the segment reaches the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

} // namespace

SeeThroughCars::Settings SeeThroughCars::Settings::FromJson(FieldReader& reader) {
    Settings s;
    reader.Optional("m_Opacity", s.Opacity, Range::Between(0, 1));
    reader.Optional("m_FadeSpeed", s.FadeSpeed, Range::AtLeast(0));
    reader.Optional("m_Margin", s.Margin, Range::AtLeast(0));
    return s;
}

bool SeeThroughCars::InTheWay(const CarController& car, const Vector3& eye, const Vector3& target,
                              float margin) {
    const BodyBounds* body = car.BaseView.Get();
    if (!body) return false;
    // In the body's own frame its box is axis-aligned, so a turned car is not judged by a looser box.
    const Transform& frame = *body->transform();
    // The box is centred on the body's origin and grown by the margin on every side: a size of 2
    // with a margin of 0.5 gives a half of 1.5.
    const Vector3 half = body->Size * 0.5f + Vector3::one() * margin;
    return SegmentMeetsBox(frame.InverseTransformPoint(eye), frame.InverseTransformPoint(target),
                           half * -1.0f, half);
}

bool SeeThroughCars::Around(const CarController& car, const Vector3& eye, float margin) {
    const BodyBounds* body = car.BaseView.Get();
    if (!body) return false;
    const Vector3 local = body->transform()->InverseTransformPoint(eye);
    const Vector3 half = body->Size * 0.5f + Vector3::one() * margin;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

void SeeThroughCars::Awake() {
    m_Rig = GetComponent<CameraController>();
    // One list serves all cars in turn, so its memory is reused from frame to frame.
    m_Renderers.reserve(32);
}

// Writes eye only when it returns true; a missing rig, preset, holder or camera gives false.
bool SeeThroughCars::Eye(Vector3& eye) const {
    const CameraController::CameraPreset* view = m_Rig ? m_Rig->ActivePreset() : nullptr;
    const Transform* holder = view ? view->CameraHolder.Get() : nullptr;
    const Camera* camera = holder ? holder->gameObject()->GetComponentInChildren<Camera>() : nullptr;
    if (!camera) return false;
    eye = camera->transform()->position();
    return true;
}

void SeeThroughCars::LateUpdate() {
    Vector3 eye;
    // With no eye or no rig the followed car is null, so FadeCars does not read eye and brings
    // every car back to full opacity.
    const CarController* followed = m_Rig && Eye(eye) ? m_Rig->TargetCar() : nullptr;
    FadeCars(GameController::AllCars(), followed, eye, Time::deltaTime());
}

void SeeThroughCars::FadeCars(const std::vector<Ref<CarController>>& cars, const CarController* followed,
                              const Vector3& eye, float seconds) {
    const BodyBounds* seen = followed ? followed->BaseView.Get() : nullptr;
    Vector3 middle, roof;
    if (seen) {
        middle = seen->transform()->position();
        // The view is tested to two points, the body's middle and its top along the car's own up,
        // so a car covering just one of them still fades.
        roof = middle + seen->transform()->up() * (seen->Size.y * 0.5f);
    }
    for (const Ref<CarController>& ref : cars) {
        CarController* car = ref.Get();
        if (!car) continue;
        float goal = 1;
        if (seen && car != followed) {
            // This goes first because a segment starting inside the box also meets it, and
            // InTheWay would then leave the car at the tuned opacity instead of hiding it.
            if (Around(*car, eye, Tuning.Margin))
                goal = 0;
            else if (InTheWay(*car, eye, middle, Tuning.Margin) || InTheWay(*car, eye, roof, Tuning.Margin))
                goal = Tuning.Opacity;
        }
        Fade(*car, goal, seconds);
    }
}

void SeeThroughCars::Fade(CarController& car, float goal, float seconds) {
    m_Renderers.clear();
    car.gameObject()->GetComponentsInChildren(m_Renderers);
    if (m_Renderers.empty()) return;
    // The meshes of a car fade together, so the first one holds where the car's fade has got to.
    const float now = m_Renderers.front()->opacity();
    // Cars already at their goal are skipped, which spares setting every mesh each frame.
    if (now == goal) return;
    // FadeSpeed is opacity per second: at 4, a step of 0.1 seconds takes a car from 1 to 0.6 on
    // its way to 0.
    const float next = Mathf::MoveTowards(now, goal, Tuning.FadeSpeed * seconds);
    for (MeshRenderer* renderer : m_Renderers)
        renderer->SetOpacity(next);
}
