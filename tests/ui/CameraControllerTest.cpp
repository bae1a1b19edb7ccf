// The race camera rig: cycling and remembering views, the target point, and when a view turns.
#include "ui/CameraController.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/Storage.h"
#include "playerdata/GameOptions.h"
#include "tests/engine/storage/TempFolder.h"
#include "ui/RaceCameraRig.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"

#include <gtest/gtest.h>

namespace {

// Builds a view whose only variables are the two values the tests change. With the default
// multiplier of 0 the target point is the car's own position, whatever its speed.
RaceCameraRig::ViewData View(float minDistance = 0.1f, float velocityMultiplier = 0) {
    RaceCameraRig::ViewData view;
    view.Follow.EnableRotation = true;
    view.Follow.MinDistanceForRotation = minDistance;
    view.Follow.VelocityMultiplier = velocityMultiplier;
    view.Follow.SetPositionSpeed = 0;    // the rig stays where a test puts it
    view.Follow.SetRotationSpeed = 1000; // a turn completes within one frame
    return view;
}

class CameraControllerTest : public ::testing::Test {
protected:
    // Storage is opened on the temporary folder, so the saved view index starts fresh for each
    // test. The input layer moves into the engine and m_Input only borrows it.
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        Storage::Open(m_Folder.Path());
        auto input = std::make_unique<InputSystem>();
        m_Input = input.get();
        m_Ground.Engine().SetInput(std::move(input));
    }

    CarController* SpawnCar() {
        m_Car = m_Ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings());
        return m_Car.Controller;
    }
    // The car is set after Create, so the rig picks its starting view before it has a car. With
    // null the rig has nothing to follow.
    CameraController* Rig(std::vector<RaceCameraRig::ViewData> views, CarController* car = nullptr) {
        CameraController* rig = RaceCameraRig::Create(views);
        rig->OverrideCar = car;
        return rig;
    }
    // Holders shown, in view order.
    static std::vector<bool> Shown(const CameraController& rig) {
        std::vector<bool> shown;
        for (const auto& preset : rig.CamerasPreset)
            shown.push_back(preset.CameraHolder->gameObject()->activeSelf());
        return shown;
    }
    void Frame(float seconds = 0.02f) { m_Ground.Engine().StepFrame(seconds); }

    // Members are destroyed in reverse order, so the folder declared first outlasts the engine
    // inside m_Ground.
    TempFolder m_Folder;
    ProvingGround m_Ground;
    InputSystem* m_Input = nullptr;
    ProvingGround::Car m_Car;
};

TEST_F(CameraControllerTest, StartsOnTheSavedViewOrTheFirstWhenTheSavedOneIsNotInTheList) {
    struct Case {
        int saved;
        int expected;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {7, 0}, {-1, 0}};
    for (const Case& c : cases) {
        // Three views make 0 to 2 valid, so 3 is the first index past the end. The option is
        // written before the rig is made because the rig reads it on creation: no frame runs
        // before the checks.
        GameOptions::SetActiveCameraIndex(c.saved);
        CameraController* rig = Rig({View(), View(), View()});
        EXPECT_EQ(rig->ActivePresetIndex(), c.expected) << "saved " << c.saved;
        std::vector<bool> shown(3, false);
        shown[static_cast<std::size_t>(c.expected)] = true;
        EXPECT_EQ(Shown(*rig), shown) << "saved " << c.saved;
        // Falling back does not rewrite the option; only a switch does.
        EXPECT_EQ(GameOptions::ActiveCameraIndex(), c.saved);
        // Removes the rig before the next case, so that two rigs never exist at once.
        DestroyImmediate(rig->gameObject());
    }
}

TEST_F(CameraControllerTest, NextViewWrapsAfterTheLastAndIsSavedAtOnce) {
    GameOptions::SetActiveCameraIndex(1);
    CameraController* rig = Rig({View(), View(), View()});
    // Starting from saved view 1, the five switches give 2, then wrap to 0, and go round again. No
    // frame is stepped, so both the switch and the save happen inside SetNextCamera.
    const int expected[] = {2, 0, 1, 2, 0};
    for (int index : expected) {
        rig->SetNextCamera();
        EXPECT_EQ(rig->ActivePresetIndex(), index);
        EXPECT_EQ(GameOptions::ActiveCameraIndex(), index);
        EXPECT_EQ(rig->ActivePreset(), &rig->CamerasPreset[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(Shown(*rig), (std::vector<bool>{true, false, false}));
}

TEST_F(CameraControllerTest, CKeyOrGamepadButtonTwoSwitchOncePerFrameAndTheMenuButtonAddsOne) {
    GameOptions::SetActiveCameraIndex(0);
    CameraController* rig = Rig({View(), View(), View()});
    m_Input->ConnectGamepad(0);
    Frame();
    m_Input->PressKey(KeyCode::C);
    Frame();
    EXPECT_EQ(rig->ActivePresetIndex(), 1) << "C";
    Frame();
    EXPECT_EQ(rig->ActivePresetIndex(), 1) << "holding C does not repeat";
    m_Input->ReleaseKey(KeyCode::C);
    m_Input->PressGamepadButton(0, GamepadButton::X);
    Frame();
    EXPECT_EQ(rig->ActivePresetIndex(), 2) << "button 2";
    m_Input->ReleaseGamepadButton(0, GamepadButton::X);
    Frame();
    // Key and button together are one press; the in-game menu's camera button is another.
    m_Input->PressKey(KeyCode::C);
    m_Input->PressGamepadButton(0, GamepadButton::X);
    // The rig is on view 2. This call moves it to 0 at once, and the frame below adds one step for
    // the key and button together, giving 1. Counted separately, they would end on 2.
    rig->SetNextCamera();
    Frame();
    EXPECT_EQ(rig->ActivePresetIndex(), 1);
    EXPECT_EQ(GameOptions::ActiveCameraIndex(), 1);
}

TEST_F(CameraControllerTest, TargetPointLooksAheadByTheVelocityAndIsComputedOncePerFrame) {
    CarController* car = SpawnCar();
    ASSERT_TRUE(car);
    CameraController* rig = Rig({View(0.1f, 0.5f)}, car);
    // Zero-length frames advance the once-per-frame target without moving the car, so carAt below
    // stays valid for both measurements.
    Frame(0); // a frame with no physics step: the car stays put
    car->RB()->SetVelocity({0, 0, 40});
    Frame(0);
    const Vector3 carAt = car->RB()->position();
    const Vector3 target = rig->TargetPoint();
    // A velocity of 40 m/s times the view's multiplier of 0.5 puts the target 20 m ahead.
    EXPECT_NEAR(target.z - carAt.z, 20, 1e-3);
    EXPECT_NEAR(target.x, carAt.x, 1e-3);

    car->RB()->SetVelocity({0, 0, -40});
    // The first call in a frame fixes the point for the rest of that frame, so a velocity changed
    // in between shows only after the next Frame.
    EXPECT_EQ(rig->TargetPoint(), target) << "same frame, same point";
    Frame(0);
    EXPECT_NEAR(rig->TargetPoint().z - carAt.z, -20, 1e-3) << "the next frame sees the change";
}

TEST_F(CameraControllerTest, WithoutACarTheTargetIsTheRigItselfAndTheRigStays) {
    CameraController* rig = Rig({View()});
    rig->transform()->SetPosition({5, 1, -3});
    Frame();
    EXPECT_EQ(rig->TargetPoint(), Vector3(5, 1, -3));
    rig->transform()->SetPosition({6, 1, -3});
    // No frame passes between the move and this read, so the point follows the rig immediately.
    EXPECT_EQ(rig->TargetPoint(), Vector3(6, 1, -3)) << "nothing is cached without a car";
}

TEST_F(CameraControllerTest, AViewTurnsOnlyWhileTheFlatDistanceReachesTwiceItsMinimumSquared) {
    CarController* car = SpawnCar();
    ASSERT_TRUE(car);
    // The squared flat distance is compared with twice the minimum. For a minimum of 2 the limit
    // is 4: 1.95 squared is 3.80 and does not turn, 2.05 squared is 4.20 and does. For 5 the limit
    // is 10: 3.10 gives 9.61 and 3.20 gives 10.24. In the last case the flat part is 1, though the
    // full squared distance would be 65.
    struct Case {
        float minDistance;
        float across;
        float above;
        bool turns;
    } cases[] = {
        {2, 1.95f, 0, false}, {2, 2.05f, 0, true}, // threshold 4 on the squared distance: 2 m
        {5, 3.10f, 0, false}, {5, 3.20f, 0, true}, // threshold 10: about 3.16 m
        {2, 1.00f, 8, false},                      // height does not count
    };
    for (const Case& c : cases) {
        CameraController* rig = Rig({View(c.minDistance)}, car);
        EXPECT_FLOAT_EQ(rig->SqrMinDistance(), 2 * c.minDistance);
        Frame(); // the first frame puts the rig on the car
        Transform* holder = rig->ActivePreset()->CameraHolder.Get();
        const Vector3 carAt = car->RB()->position();
        // The first frame has already put the rig on the car, and View's position speed of 0 keeps
        // it at this offset during the next one.
        rig->transform()->SetPosition(carAt + Vector3(c.across, c.above, 0));
        holder->SetRotation(Quaternion::identity());
        Frame();
        const Vector3 forward = holder->forward();
        if (c.turns) {
            // The rig stands on the +X side of the car, so facing the car means looking along -X.
            // The holder started out facing +Z, which is what the other branch expects to find
            // unchanged.
            EXPECT_NEAR(forward.x, -1, 1e-2) << c.minDistance << " " << c.across;
            EXPECT_NEAR(forward.y, 0, 1e-3) << "turns in the horizontal plane";
        } else {
            EXPECT_NEAR(forward.z, 1, 1e-4) << c.minDistance << " " << c.across;
        }
        DestroyImmediate(rig->gameObject());
    }
}

TEST_F(CameraControllerTest, AfterAResetEveryShippedViewLooksAlongTheCarFromBehindItAtOnce) {
    const auto cameras = RaceCameraRig::Load(RaceCameraRig::DataFile());
    ASSERT_TRUE(cameras);
    const std::vector<RaceCameraRig::ViewData>* views = &cameras->Views;
    CarController* car = SpawnCar();
    ASSERT_TRUE(car);
    for (int view = 0; view < static_cast<int>(views->size()); ++view) {
        GameOptions::SetActiveCameraIndex(view);
        CameraController* rig = Rig(*views, car);
        // Lets the view settle behind the car for 0.6 seconds, so that the reset starts from
        // ordinary following.
        for (int i = 0; i < 30; ++i)
            Frame();
        // A reset puts the car far away and turned a quarter: what the reset routine does to the car.
        const Vector3 resetAt = car->RB()->position() + Vector3(60, 0, 35);
        car->transform()->SetPositionAndRotation(resetAt, Quaternion::Euler(0, 90, 0));
        // Moving the transform alone tells the rig nothing; this event is its cue to jump. One
        // frame of 1/60 s follows, and in it the rig has to cover about 69 m and a quarter turn.
        car->ResetCarAction.Invoke();
        Frame(1.0f / 60);
        const CameraController::CameraPreset& preset = *rig->ActivePreset();
        const Transform* eye =
            preset.CameraHolder->Find((*views)[static_cast<std::size_t>(view)].Name + "Camera");
        ASSERT_NE(eye, nullptr);
        // The pitch is dropped, as a view may look down at the car. After the 90 degree turn the
        // car faces +X, and a dot product above 0.99 allows about 8 degrees of error.
        const Vector3 look = Vector3(eye->forward().x, 0, eye->forward().z).normalized();
        EXPECT_GT(Vector3::Dot(look, Vector3(1, 0, 0)), 0.99f) << "view " << view << " looks along the car";
        const Vector3 offset = eye->position() - resetAt;
        // With the car facing +X, Z is the sideways direction and a negative X offset is behind
        // it.
        EXPECT_NEAR(offset.z, 0, 0.5f) << "view " << view << " is not off to one side";
        // Only a view whose camera sits behind its holder has to end up behind the car; one
        // mounted level or further forward skips this check.
        if (eye->localPosition().z < 0) {
            EXPECT_LT(offset.x, -1) << "view " << view << " is behind the car";
        }
        DestroyImmediate(rig->gameObject());
    }
}

TEST_F(CameraControllerTest, ARigWithoutViewsSaysSoAndDoesNothing) {
    // The capture must exist before the rig, as the error may be logged while the rig is being
    // created.
    LogCapture log;
    CameraController* rig = Rig({});
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The race camera has no views"));
    EXPECT_EQ(rig->ActivePreset(), nullptr);
    rig->SetNextCamera();
    // An empty list has no index to wrap to, so asking for the next view leaves the index at -1.
    EXPECT_EQ(rig->ActivePresetIndex(), -1);
}

TEST(RaceCameraData, TheShippedViewsAreAChaseAFarChaseAndABumperView) {
    ASSERT_EQ(B::LoadError(), "");
    const auto cameras = RaceCameraRig::Load(RaceCameraRig::DataFile());
    ASSERT_TRUE(cameras);
    const std::vector<RaceCameraRig::ViewData>* views = &cameras->Views;
    // The size is asserted first because the lines below index the list directly.
    ASSERT_EQ(views->size(), 3u);
    // The order is part of the data: the saved option is an index into this list, so reordering
    // the views would change which one a player comes back to.
    EXPECT_EQ((*views)[0].Name, "Chase");
    EXPECT_EQ((*views)[1].Name, "FarChase");
    EXPECT_EQ((*views)[2].Name, "Bumper");
    // The follow factor is not clamped: at the longest frame (1/3 s) a faster view would overshoot.
    for (const auto& view : *views)
        EXPECT_LE(view.Follow.SetPositionSpeed, 6) << view.Name;
}

} // namespace
