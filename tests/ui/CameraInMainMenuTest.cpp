// The menu camera: the glide to the showroom and back, the blur fading out there and in again outside
// it (never on a phone), and spinning the view by dragging only once the glide has ended.
#include "ui/CameraInMainMenu.h"
#include "common/MathExtentions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/BlurEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr float Frame = 0.1f;

struct MenuCameraTest : ::testing::Test {
    Engine engine;
    InputSystem* input = nullptr;
    CameraInMainMenu* camera = nullptr;
    BlurEffect* blur = nullptr;
    Transform* showroom = nullptr;

    void Create(bool mobile = false) {
        InputOptions options;
        options.mobileEmulation = mobile;
        auto system = std::make_unique<InputSystem>(InputSettings::Default(), options);
        input = system.get();
        engine.SetInput(std::move(system));
        showroom = GameObject::Create("Showroom")->transform();
        showroom->SetPosition(Vector3(6, 2, 8));
        showroom->SetEulerAngles(Vector3(10, 90, 0));
        // Designer references are set before the camera wakes.
        GameObject* object = GameObject::Create("MenuCamera");
        object->SetActive(false);
        object->transform()->SetPosition(Vector3(0, 2, 0));
        blur = object->AddComponent<BlurEffect>();
        camera = object->AddComponent<CameraInMainMenu>();
        camera->CameraBlur = blur;
        camera->PositionInSelectCarMenu = showroom;
        object->SetActive(true);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.StepFrame(Frame);
    }
    float Yaw() const { return camera->transform()->eulerAngles().y; }
};

TEST_F(MenuCameraTest, OpeningGlidesToTheShowroomUnblurredAndClosingGlidesBackBlurred) {
    Create();
    camera->SetCarSelectMenu(true);
    EXPECT_TRUE(camera->IsGliding());
    Run(1);
    // 10 m/s: one metre a frame towards the showroom.
    EXPECT_NEAR((camera->transform()->position() - Vector3(0, 2, 0)).magnitude(), 1.0f, 1e-4f);
    // The blur fades at half its strength per second, passes and spread together: about halfway after
    // a second.
    Run(9);
    const float strength = blur->blurSpread() / 0.6f;
    EXPECT_GT(strength, 0.4f);
    EXPECT_LT(strength, 0.55f);
    EXPECT_EQ(blur->iterations(), MathExtentions::ToInt(strength * 3));
    Run(5); // 10 m away: there after 10 frames
    EXPECT_FALSE(camera->IsGliding());
    EXPECT_TRUE(Vector3::Approximately(camera->transform()->position(), showroom->position()));
    Run(10);
    EXPECT_FALSE(blur->enabled());

    camera->SetCarSelectMenu(false);
    EXPECT_TRUE(blur->enabled());
    Run(30);
    EXPECT_FALSE(camera->IsGliding());
    EXPECT_TRUE(Vector3::Approximately(camera->transform()->position(), Vector3(0, 2, 0)));
    EXPECT_EQ(blur->iterations(), 3);
    EXPECT_NEAR(blur->blurSpread(), 0.6f, 1e-4f);
}

TEST_F(MenuCameraTest, ADragSpinsTheViewOnlyInTheShowroomAfterTheGlideAndCoastsToAStop) {
    Create();
    input->SetMousePosition(Vector2(100, 300));
    input->PressMouseButton(0);
    Run(1);
    input->SetMousePosition(Vector2(140, 300));
    Run(2);
    EXPECT_EQ(camera->CurrentSpeedRotate(), 0) << "outside the showroom";

    camera->SetCarSelectMenu(true);
    input->SetMousePosition(Vector2(180, 300));
    Run(2);
    EXPECT_EQ(camera->CurrentSpeedRotate(), 0) << "during the glide";
    Run(20);
    ASSERT_FALSE(camera->IsGliding());

    input->ReleaseMouseButton(0);
    Run(1);
    input->PressMouseButton(0);
    Run(1);
    const float yaw = Yaw();
    input->SetMousePosition(Vector2(200, 300)); // 20 px in a frame: a goal of 100 degrees a second
    Run(1);
    // Speeding up: 5 × 5 per second, 2.5 in a frame.
    EXPECT_NEAR(camera->CurrentSpeedRotate(), 2.5f, 1e-4f);
    EXPECT_NE(Yaw(), yaw);
    input->ReleaseMouseButton(0);
    Run(1);
    // Coasting: a fifth of that rate.
    EXPECT_NEAR(camera->CurrentSpeedRotate(), 2.0f, 1e-4f);
    Run(10);
    EXPECT_EQ(camera->CurrentSpeedRotate(), 0);
}

TEST_F(MenuCameraTest, OnAPhoneTheBlurIsOffForGood) {
    Create(true);
    EXPECT_FALSE(blur->enabled());
    camera->SetCarSelectMenu(true);
    Run(30);
    camera->SetCarSelectMenu(false);
    Run(30);
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(blur->iterations(), 3);
}

} // namespace
