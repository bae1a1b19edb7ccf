#pragma once
// The player car's gauge: speed ("000" km/h) and gear on the HUD's rhythm, and the rev needle every
// frame, turned from MinArrowAngle at 0 rpm to MaxArrowAngle at the engine's maximum (not limited, so
// over-revving turns it further).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/RefreshRhythm.h"

class CarController;
class RectTransform;
class Text;

class CarStateUI final : public Behaviour {
public:
    RefreshRhythm Rhythm;
    Ref<Text> SpeedText;
    Ref<Text> CurrentGearText;
    Ref<RectTransform> TahometerArrow;
    float MinArrowAngle = 0;    // degrees at 0 rpm
    float MaxArrowAngle = -315; // degrees at the engine's maximum rpm

    static CarController* SelectedCar();
    // The needle's angle for `rpm` of an engine turning at most `maxRpm`, degrees.
    float ArrowAngle(float rpm, float maxRpm) const;

    void UpdateGamePanel();
    void UpdateArrow();

protected:
    void Update() override;
};
