// Named axes and buttons fed through the injection API, as the headless runner and tests drive them.
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include "engine/storage/AssetFile.h"
#include "tests/engine/storage/TempFolder.h"
#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr float kFrame = 0.1f; // s; the default sensitivity (3/s) moves a held key 0.3 per frame

// sign is the direction in which the key pushes its axis, and the expected values are multiplied
// by it.
struct KeyCase {
    KeyCode key;
    const char* axis;
    float sign;
};

class AxisTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AxisTest, HeldKeyRampsAtTheSensitivityAndFallsBackAtTheGravity) {
    const KeyCase c = GetParam();
    InputSystem input;
    input.PressKey(c.key);
    input.PollFrame(kFrame);
    EXPECT_NEAR(input.GetAxis(c.axis), 0.3f * c.sign, 1e-5f);
    EXPECT_EQ(input.GetAxisRaw(c.axis), c.sign);
    // Six frames in all would add up to 1.8, so the value has to be clamped to 1.
    for (int i = 0; i < 5; ++i)
        input.PollFrame(kFrame);
    EXPECT_EQ(input.GetAxis(c.axis), c.sign) << "full after 1/3 s, then stays";

    input.ReleaseKey(c.key);
    input.PollFrame(kFrame);
    // The fall rate is 3/s as well, so one frame takes 1 down to 0.7.
    EXPECT_NEAR(input.GetAxis(c.axis), 0.7f * c.sign, 1e-5f);
    EXPECT_EQ(input.GetAxisRaw(c.axis), 0.0f);
    // The value goes 0.4, 0.1 and would then pass zero, so it must stop at exactly 0 and not swing
    // to the other side.
    for (int i = 0; i < 3; ++i)
        input.PollFrame(kFrame);
    EXPECT_EQ(input.GetAxis(c.axis), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    ArrowsAndWasd, AxisTest,
    ::testing::Values(KeyCase{KeyCode::RightArrow, "Horizontal", 1}, KeyCase{KeyCode::D, "Horizontal", 1},
                      KeyCase{KeyCode::LeftArrow, "Horizontal", -1}, KeyCase{KeyCode::A, "Horizontal", -1},
                      KeyCase{KeyCode::UpArrow, "Vertical", 1}, KeyCase{KeyCode::W, "Vertical", 1},
                      KeyCase{KeyCode::DownArrow, "Vertical", -1}, KeyCase{KeyCode::S, "Vertical", -1}));

// Release and opposite press fall in the same frame. A plain ramp from 1 would only reach 0.7, but
// the value restarts from zero and gives -0.3.
TEST(Axis, OppositeKeySnapsThroughZero) {
    InputSystem input;
    input.PressKey(KeyCode::RightArrow);
    for (int i = 0; i < 5; ++i)
        input.PollFrame(kFrame);
    input.ReleaseKey(KeyCode::RightArrow);
    input.PressKey(KeyCode::LeftArrow);
    input.PollFrame(kFrame);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f);
}

TEST(Axis, BothKeysHeldCancel) {
    InputSystem input;
    input.PressKey(KeyCode::UpArrow);
    input.PressKey(KeyCode::DownArrow);
    input.PollFrame(kFrame);
    // The two directions add up to zero, so the smoothed value has nothing to move towards.
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

struct StickCase {
    GamepadAxis axis;
    float value;
    const char* name;
    float expected;
};

// Each case feeds one physical axis of pad 0 and reads one named axis.
class StickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTest, SticksAndTriggersReadPastTheirDeadZoneWithoutSmoothing) {
    const StickCase c = GetParam();
    InputSystem input;
    input.ConnectGamepad(0);
    input.SetGamepadAxis(0, c.axis, c.value);
    input.PollFrame(kFrame);
    // A single poll already gives the final value, where a held key would have reached only 0.3.
    // The smoothed and raw reads therefore have to agree.
    EXPECT_NEAR(input.GetAxis(c.name), c.expected, 1e-5f);
    EXPECT_NEAR(input.GetAxisRaw(c.name), c.expected, 1e-5f);
}

// Past the dead zone the rest of the travel is stretched over 0 to 1, so the value does not jump
// at the edge. The triggers share one axis with opposite signs.
INSTANTIATE_TEST_SUITE_P(
    LeftStickAndTriggers, StickTest,
    ::testing::Values(StickCase{GamepadAxis::LeftX, 1.0f, "Horizontal", 1.0f},
                      StickCase{GamepadAxis::LeftX, -0.595f, "Horizontal", -0.5f}, // (0.595 - 0.19) / 0.81
                      StickCase{GamepadAxis::LeftX, 0.18f, "Horizontal", 0.0f},    // inside the dead zone
                      StickCase{GamepadAxis::LeftY, 1.0f, "Vertical", 1.0f},
                      StickCase{GamepadAxis::RightTrigger, 1.0f, "Vertical", 1.0f},
                      StickCase{GamepadAxis::LeftTrigger, 1.0f, "Vertical", -1.0f},
                      StickCase{GamepadAxis::RightX, 1.0f, "Horizontal", 0.0f})); // right stick: not bound

TEST(Axis, UnpluggedPadIsIgnoredAndReleasesItsButtons) {
    InputSystem input;
    input.ConnectGamepad(0);
    input.SetGamepadAxis(0, GamepadAxis::LeftX, 1);
    input.PressGamepadButton(0, GamepadButton::A);
    input.PollFrame(kFrame);
    // Makes sure the button was seen as held, so that the later false comes from unplugging the
    // pad.
    ASSERT_TRUE(input.GetButton("Jump"));
    // No release event and no return to centre is sent. Disconnecting alone has to clear both the
    // button and the stick.
    input.DisconnectGamepad(0);
    input.PollFrame(kFrame);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.gamepadConnected(0));
}

TEST(Buttons, JumpAndSubmitFromKeysAndGamepadA) {
    InputSystem input;
    input.PressKey(KeyCode::Space);
    input.PollFrame(kFrame);
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // At the key sensitivity of 3/s one frame would give only 0.3, so this axis must ramp much
    // faster.
    EXPECT_EQ(input.GetAxis("Jump"), 1.0f) << "buttons snap to full";
    // Both events land in the same poll, and each button reports its own edge.
    input.ReleaseKey(KeyCode::Space);
    input.PressKey(KeyCode::Return);
    input.PollFrame(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonDown("Submit"));

    input.ConnectGamepad(0);
    input.PressGamepadButton(0, GamepadButton::A);
    // Jump was let go earlier, so the pad's A gives a fresh down.
    input.PollFrame(kFrame);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
}

TEST(Buttons, UnknownNameReadsNothingAndIsReportedOnce) {
    LogCapture log;
    InputSystem input;
    input.PollFrame(kFrame);
    EXPECT_EQ(input.GetAxis("Throttle"), 0.0f);
    EXPECT_FALSE(input.GetButton("Throttle"));
    // The axis read and the button read both fail on the same name, but only one error is logged,
    // so polling code does not flood the log each frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input axis 'Throttle' is not set up"));
}

TEST(Settings, DesignerFileReplacesTheBindings) {
    InputSystem input(InputSettings::FromJson(AssetFile(R"({"m_Axes": [
        {"m_Name": "Horizontal", "m_PositiveKeys": ["e"], "m_Sensitivity": 10,
         "m_GamepadAxes": [{"Axis": "RightX"}], "m_PositiveButtons": [3]}]})",
                                                        AssetSource{"Input.json", ""})
                                                  .Reader()));
    input.PressKey(KeyCode::E);
    input.PollFrame(0.05f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-5f);
    input.PressKey(KeyCode::RightArrow);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f) << "axes not in the file are gone";
}

TEST(Settings, ABadFileIsReportedOnceAndTheDefaultsStay) {
    TempFolder folder;
    struct Case {
        const char* text;
        const char* expected; // after "<file>: input settings: "
    };
    const Case cases[] = {
        {R"({"m_Axes": [{"m_Name": "Horizontal", "m_PositiveKeys": ["e", "nokey"]}]})",
         "field 'm_Axes[0].m_PositiveKeys[1]': no key \"nokey\""},
        {R"({"m_Axes": [{"m_Name": "Horizontal", "m_GamepadAxes": [{"Axis": "Sideways"}]}]})",
         "field 'm_Axes[0].m_GamepadAxes[0].Axis': no gamepad axis \"Sideways\""},
        {R"({"m_Axes": [{"m_Name": "Horizontal", "m_PositiveButtons": [99]}]})",
         "field 'm_Axes[0].m_PositiveButtons[0]': must be between 0 and 14"},
        {R"({"m_Axes": [{"m_Name": "Horizontal", "m_Sensitvity": 10}]})",
         "field 'm_Axes[0].m_Sensitvity': unknown field (misspelt, or not part of this asset)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::filesystem::path file = folder.Path() / "Input.json";
        std::ofstream(file) << c.text;
        LogCapture log;
        const InputSettings settings = InputSettings::Load(file.string());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ": input settings: " + c.expected));
        EXPECT_EQ(settings.Axes().size(), InputSettings::Default().Axes().size());
    }
}

TEST(Settings, MissingFileFallsBackToTheDefaults) {
    LogCapture log;
    const InputSettings settings = InputSettings::Load("/nonexistent/InputSettings.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/InputSettings.json: cannot be read"));
    EXPECT_EQ(settings.Axes().size(), InputSettings::Default().Axes().size());
}

} // namespace
