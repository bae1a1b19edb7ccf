#pragma once
// The car standing in the showroom while the car window is open: a car built from its template with its
// looks, held still (no physics moves it, no engine runs), repainted by the colour swatches.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/ISetColor.h"

#include <vector>

class Quaternion;
class SetColorForMaskMaterial;
struct Vector3;
namespace GameBalance {
class CarPreset;
}

class CarInSelectMenuPrefab : public Behaviour, public ISetColor {
public:
    std::vector<Ref<SetColorForMaskMaterial>> SetColorObjects; // the car's paintable parts

    // Builds the showroom car of `car` at the given place, painted `color`; null (logged) when its looks
    // cannot be read.
    static CarInSelectMenuPrefab* Create(const GameBalance::CarPreset& car, const Vector3& position,
                                         const Quaternion& rotation, const CarColorPreset& color);

    void SetColor(const CarColorPreset& color) override;
};
