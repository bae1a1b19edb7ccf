// A computer driver's speed-limit zones on a real car driving through overlapping trigger volumes: a newer
// zone replaces the one the car is in, leaving the replaced one changes nothing, and leaving the current
// one clears the limit (a limit left behind would hold the car at zone speed for the rest of the race).
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "control/AIControlBase.h"
#include "control/LimitSpeedTriggerZone.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/ScriptedDriver.h"

#include <gtest/gtest.h>

namespace {

// A zone's trigger volume across the lane from `fromZ` to `toZ`.
LimitSpeedTriggerZone* Zone(const char* name, float fromZ, float toZ, float limit, bool needBrake) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 1, (fromZ + toZ) * 0.5f});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({20, 4, toZ - fromZ});
    box->SetIsTrigger(true);
    auto* zone = go->AddComponent<LimitSpeedTriggerZone>();
    zone->Set(limit, needBrake);
    return zone;
}

} // namespace

TEST(SpeedZones, ANewerZoneReplacesTheOldLeavingTheOldChangesNothingLeavingTheNewClearsIt) {
    ASSERT_EQ(B::LoadError(), "");
    ProvingGround ground;
    ProvingGround::Car car =
        ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings());
    ASSERT_TRUE(car);
    auto* ai = car.Controller->gameObject()->AddComponent<AIControlBase>();
    LimitSpeedTriggerZone* first = Zone("First", 20, 60, 50, false);
    LimitSpeedTriggerZone* second = Zone("Second", 45, 110, 80, true);
    struct Stage {
        const char* where;
        float z;
        LimitSpeedTriggerZone* zone;
        float limit;
        bool brake;
    } stages[] = {
        {"before both", 10, nullptr, 0, false},
        {"in the first", 35, first, 50, false},
        {"in both: the second replaced the first", 52, second, 80, true},
        {"out of the first, still in the second", 80, second, 80, true},
        {"out of both", 125, nullptr, 0, false},
    };
    car.Driver->Vertical = 0.5f;
    for (const Stage& s : stages) {
        while (car.Controller->RB()->position().z < s.z)
            ground.Step();
        EXPECT_EQ(ai->CurrentLimitZone(), s.zone) << s.where;
        EXPECT_EQ(ai->HasLimit(), s.zone != nullptr) << s.where;
        EXPECT_EQ(ai->SpeedLimit(), s.limit) << s.where;
        EXPECT_EQ(ai->NeedBrake(), s.brake) << s.where;
    }
}
