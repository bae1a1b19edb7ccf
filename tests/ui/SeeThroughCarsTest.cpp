// Cars between the race camera and the car it follows fade to a see-through ghost and back.
#include "ui/SeeThroughCars.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "ui/RaceCameraRig.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"

#include <gtest/gtest.h>

namespace {

class SeeThroughCarsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(B::LoadError(), ""); }

    // A sport car facing `heading` degrees, dressed in two meshes (body and a wheel) as a race dresses it.
    CarController* Car(const Vector3& at, float heading = 0) {
        auto car = m_Ground.Spawn("SportCar", at, heading, *B::GameSettings().RaceRegimeSettings(), 0);
        if (!car) return nullptr;
        for (const char* part : {"Shell", "Wheel"}) {
            GameObject* mesh = GameObject::Create(part);
            mesh->transform()->SetParent(car.Controller->transform(), false);
            mesh->AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), std::make_shared<Material>());
        }
        m_Cars.push_back(car.Controller);
        return car.Controller;
    }
    static std::vector<float> Opacities(CarController& car) {
        std::vector<float> out;
        for (MeshRenderer* r : car.gameObject()->GetComponentsInChildren<MeshRenderer>())
            out.push_back(r->opacity());
        return out;
    }

    ProvingGround m_Ground;
    std::vector<Ref<CarController>> m_Cars;
};

TEST_F(SeeThroughCarsTest, ACarIsInTheWayWhenTheLineOfSightCrossesItsBodyOrTheEyeIsInside) {
    CarController* car = Car({0, 0.05f, 0});
    ASSERT_TRUE(car && car->BaseView);
    const Vector3 body = car->BaseView->transform()->position();
    const float halfWidth = car->BaseView->Size.x / 2, halfLength = car->BaseView->Size.z / 2;
    struct Case {
        float heading; // of the car, degrees
        float across;  // sideways offset of a line of sight along z, m
        float margin;  // m
        bool inTheWay;
    } cases[] = {
        {0, 0, 0, true},
        {0, halfWidth + 0.2f, 0, false},   // passes beside the body
        {0, halfWidth + 0.2f, 0.3f, true}, // but within the margin
        {0, halfWidth + 0.4f, 0.3f, false},
        {90, halfWidth + 0.4f, 0.3f, true}, // a car turned across the line is as wide as it is long
        {90, halfLength + 0.4f, 0.3f, false},
    };
    for (const Case& c : cases) {
        car->transform()->SetRotation(Quaternion::Euler(0, c.heading, 0));
        const Vector3 eye = body + Vector3(c.across, 0, -12), target = body + Vector3(c.across, 0, 12);
        EXPECT_EQ(SeeThroughCars::InTheWay(*car, eye, target, c.margin), c.inTheWay)
            << "heading " << c.heading << " across " << c.across << " margin " << c.margin;
    }
    car->transform()->SetRotation(Quaternion::identity());
    EXPECT_TRUE(SeeThroughCars::InTheWay(*car, body, body + Vector3(0, 20, 40), 0))
        << "the eye inside the body";
    EXPECT_FALSE(SeeThroughCars::InTheWay(*car, body + Vector3(0, 0, 10), body + Vector3(0, 0, 20), 0))
        << "the car behind the target is not in the way";
}

TEST_F(SeeThroughCarsTest, ACarCloseBehindFadesWhileInTheWayAndComesBackWhenItIsNot) {
    CarController* followed = Car({0, 0.05f, 0});
    CarController* behind = Car({0.5f, 0.05f, -4});
    CarController* aside = Car({8, 0.05f, -4});
    ASSERT_TRUE(followed && behind && aside);
    auto* fader = GameObject::Create("Rig")->AddComponent<SeeThroughCars>();
    fader->Tuning = {0.3f, 5, 0.3f};
    const Vector3 chaseEye{0, 2.3f, -8};

    fader->FadeCars(m_Cars, followed, chaseEye, 0.1f);
    EXPECT_EQ(Opacities(*behind), (std::vector<float>{0.5f, 0.5f})) << "at 5 a second, over 0.1 s";
    for (int i = 0; i < 10; ++i)
        fader->FadeCars(m_Cars, followed, chaseEye, 0.1f);
    EXPECT_EQ(Opacities(*behind), (std::vector<float>{0.3f, 0.3f})) << "down to the ghost, no further";
    EXPECT_EQ(Opacities(*followed), (std::vector<float>{1, 1})) << "the followed car is never faded";
    EXPECT_EQ(Opacities(*aside), (std::vector<float>{1, 1}));

    // A car the camera is inside of is not drawn at all.
    fader->FadeCars(m_Cars, followed, behind->BaseView->transform()->position(), 1);
    EXPECT_EQ(Opacities(*behind), (std::vector<float>{0, 0}));
    EXPECT_TRUE(SeeThroughCars::Around(*behind, behind->BaseView->transform()->position(), 0));
    EXPECT_FALSE(SeeThroughCars::Around(*behind, chaseEye, 0.3f));
    fader->FadeCars(m_Cars, followed, chaseEye, 1);

    // The camera swings out to the side: the car behind is no longer in the way.
    fader->FadeCars(m_Cars, followed, {-10, 2.3f, 0}, 0.1f);
    EXPECT_FLOAT_EQ(Opacities(*behind).front(), 0.8f);
    fader->FadeCars(m_Cars, followed, {-10, 2.3f, 0}, 1);
    EXPECT_EQ(Opacities(*behind), (std::vector<float>{1, 1}));

    // Nothing followed (the player's car is gone): every car is solid again.
    fader->FadeCars(m_Cars, followed, chaseEye, 1);
    fader->FadeCars(m_Cars, nullptr, chaseEye, 1);
    EXPECT_EQ(Opacities(*behind), (std::vector<float>{1, 1}));
}

TEST(SeeThroughData, TheShippedTuningLeavesAFadedCarVisibleAndTheFollowedCarClear) {
    ASSERT_EQ(B::LoadError(), "");
    const auto cameras = RaceCameraRig::Load(RaceCameraRig::DataFile());
    ASSERT_TRUE(cameras);
    const SeeThroughCars::Settings& s = cameras->SeeThrough;
    EXPECT_GT(s.Opacity, 0.1f) << "a ghost, not gone: the player still sees there is a car";
    EXPECT_LT(s.Opacity, 0.6f);
    EXPECT_GT(s.FadeSpeed, 0);
}

} // namespace
