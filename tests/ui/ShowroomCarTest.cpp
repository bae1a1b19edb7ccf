// The car in the showroom: built from its template with its looks at the showroom's place, standing
// still, and repainted on every paintable part by a swatch; in the main menu (where its controller
// stays asleep) it still stands on four tyres.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "ui/CarInSelectMenuPrefab.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/effects/SetColorForMaskMaterial.h"
#include "vehicle/looks/CarLooks.h"

#include <gtest/gtest.h>

namespace {

// Creates showroom cars from a balance preset in a bare engine with physics and inspects the
// resulting objects. One test lets a second pass and then applies another colour; the other first
// makes the main menu the loaded scene, because the wheels must be complete there too.
TEST(ShowroomCar, StandsStillWhereItIsPutAndEverySwatchRepaintsIt) {
    ASSERT_EQ(B::LoadError(), "");
    Engine engine;
    PhysicsWorld::Install(engine);
    const auto preset = B::Assets().Find<GameBalance::CarPreset>("SportCar");
    // The second colour is read by index further down, so the preset must offer at least two.
    ASSERT_TRUE(preset && preset->AvailibleColors().size() >= 2);
    const Vector3 place(4, 0.3f, -2);
    CarInSelectMenuPrefab* car = CarInSelectMenuPrefab::Create(*preset, place, Quaternion::Euler(0, 30, 0),
                                                               preset->AvailibleColors()[0]);
    ASSERT_NE(car, nullptr);
    // With an empty list the repaint loop at the end would check nothing and still pass.
    ASSERT_FALSE(car->SetColorObjects.empty());
    // Sixty frames make one second, in which a freely falling body would drop about 4.9 m; there
    // is no ground here to catch it.
    for (int i = 0; i < 60; ++i)
        engine.StepFrame(1.0f / 60);
    EXPECT_TRUE(Vector3::Approximately(car->transform()->position(), place));
    EXPECT_FALSE(car->GetComponent<CarController>()->enabled());

    const CarColorPreset& second = preset->AvailibleColors()[1];
    car->SetColor(second);
    for (const Ref<SetColorForMaskMaterial>& part : car->SetColorObjects)
        EXPECT_EQ(part->GetComponent<Renderer>()->color(), second.Color());
}

TEST(ShowroomCar, InTheMainMenuEveryWheelHasItsTyre) {
    ASSERT_EQ(B::LoadError(), "");
    Engine engine;
    PhysicsWorld::Install(engine);
    const std::string menu = B::GameSettings().MainMenuSceneName();
    // An empty builder is enough, since the test needs the menu to be the loaded scene and nothing
    // in it. The car is created after the load so that it is built under that scene.
    SceneManager::RegisterBuilder(menu, [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene(menu));
    engine.StepFrame(1.0f / 60);
    const auto preset = B::Assets().Find<GameBalance::CarPreset>("SportCar");
    ASSERT_TRUE(preset && !preset->AvailibleColors().empty());
    CarInSelectMenuPrefab* car = CarInSelectMenuPrefab::Create(
        *preset, Vector3::zero(), Quaternion::identity(), preset->AvailibleColors()[0]);
    ASSERT_NE(car, nullptr);
    for (const Wheel& wheel : car->GetComponent<CarController>()->Wheels()) {
        // Asserted, not expected, because the search below dereferences the view.
        ASSERT_TRUE(wheel.WheelView);
        bool tyre = false;
        // Looks by name among the wheel view's direct children only; a tyre nested deeper would
        // not be found.
        for (int i = 0; i < wheel.WheelView->childCount(); ++i)
            tyre = tyre || wheel.WheelView->GetChild(i)->name() == CarLooks::TyreName;
        EXPECT_TRUE(tyre) << wheel.WheelView->name();
    }
}

} // namespace
