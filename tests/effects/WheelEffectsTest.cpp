// A real car's wheels with the real effects controller: a sliding wheel smokes where a camera sees the
// car, takes a trail from the pool and hands it back when it stops.
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "vehicle/CarController.h"
#include "vehicle/FXController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/effects/RaceEffects.h"

#include <gtest/gtest.h>

namespace {

TEST(WheelEffects, ASlidingWheelSmokesWhenSeenAndItsTrailGoesBackToThePool) {
    ASSERT_EQ(B::LoadError(), "");
    ProvingGround ground;
    RenderWorld::InstallHeadless(ground.Engine());
    const auto settings = RaceEffectsSettings::Load();
    ASSERT_TRUE(settings);
    FXController* fx = RaceEffects::Create(*settings);
    ProvingGround::Car car =
        ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings());
    ASSERT_TRUE(car);
    Wheel& wheel = car.Controller->Wheels()[0];
    wheel.SlipForGenerateParticle = -1; // any slip counts as sliding

    // Nobody looks: a trail, but no smoke.
    wheel.UpdateVisual(car.Controller->CarIsVisible());
    ASSERT_NE(wheel.Trail(), nullptr);
    EXPECT_EQ(fx->GetAspahaltParticles()->particleCount(), 0);

    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 6, -15});
    eye->transform()->LookAt(Vector3::zero());
    eye->AddComponent<Camera>();
    ASSERT_TRUE(car.Controller->CarIsVisible());
    wheel.UpdateVisual(true);
    EXPECT_EQ(fx->GetAspahaltParticles()->particleCount(), 1);

    Transform* trail = wheel.Trail();
    wheel.StopEmitFX = true;
    wheel.UpdateVisual(true);
    EXPECT_EQ(wheel.Trail(), nullptr);
    EXPECT_EQ(trail->parent(), fx->TrailsHolder.Get());
    const float lifetime = trail->GetComponent<TrailRenderer>()->time();
    for (float t = 0; t < lifetime + 0.2f; t += 0.1f)
        ground.Engine().StepFrame(0.1f);
    EXPECT_EQ(fx->FreeTrailCount(), 1);
}

} // namespace
