#pragma once
// Keeps the cars between the race camera and the car it follows from filling the view: such a car fades
// to a see-through ghost while it is in the way (a car close behind at the start would otherwise cover a
// third of the screen) and back to solid once it is not. Sits on the camera rig after its
// CameraController, so it looks from where the camera is this frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/storage/FieldReader.h"

#include <vector>

class CameraController;
class CarController;
class MeshRenderer;

class SeeThroughCars final : public Behaviour {
public:
    struct Settings {
        float Opacity = 0.3f; // of a car in the way, 0..1
        float FadeSpeed = 5;  // opacity change per second, both ways
        float Margin = 0.3f;  // a car counts as in the way this far around its body, m
        // Keys "m_Opacity", "m_FadeSpeed", "m_Margin"; missing keys keep the defaults.
        static Settings FromJson(FieldReader& reader);
    };
    Settings Tuning;

    // Whether the line from `eye` to `target` (world) passes through `car`'s body grown by `margin`, or
    // the eye is inside it.
    static bool InTheWay(const CarController& car, const Vector3& eye, const Vector3& target, float margin);
    // Whether `eye` (world) is inside `car`'s body grown by `margin`: such a car is not drawn at all, as
    // nothing of it can be shown from inside.
    static bool Around(const CarController& car, const Vector3& eye, float margin);
    // One frame of fading for `cars`: those in the way between `eye` and the body of `followed` move
    // towards Tuning.Opacity (towards 0 when the eye is inside them), the rest (all of them without a
    // followed car) back towards solid.
    void FadeCars(const std::vector<Ref<CarController>>& cars, const CarController* followed,
                  const Vector3& eye, float seconds);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Where the active view's camera is, world; false without one.
    bool Eye(Vector3& eye) const;
    void Fade(CarController& car, float goal, float seconds);

    CameraController* m_Rig = nullptr;
    std::vector<MeshRenderer*> m_Renderers; // reused for each car's meshes
};
