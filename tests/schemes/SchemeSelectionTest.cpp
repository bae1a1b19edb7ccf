// Which scheme shows and holds the player car's scheme slot: the Control option picks it, a change of
// the option during a race moves it at once, a desktop hides the touch schemes (its keys then drive),
// and the canvas made from the designer's file holds all three.
#include "control/schemes/CustomButton.h"
#include "tests/schemes/SchemeFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/AssetFile.h"

#include <array>
#include <fstream>

namespace {

// Holds the three schemes side by side under the fixture's canvas. The pointers stay null until a
// test calls Make, since each test chooses its own platform and starting option.
struct Selection : SchemeFixture {
    ArrowsControlUI* arrows = nullptr;
    SteerWheelControlUI* wheel = nullptr;
    AccelerometerControlUI* tilt = nullptr;
    // Install has to run first: it stores the option and makes the canvas that Root()
    // dereferences. The option is therefore already set when the schemes are created, so what a
    // test checks right after Make is their starting state, not their answer to a change.
    void Make(bool mobile, ControlType chosen) {
        Install(mobile, chosen);
        arrows = ControlSchemesCanvas::CreateArrows(Root(), layout);
        wheel = ControlSchemesCanvas::CreateSteerWheel(Root(), layout);
        tilt = ControlSchemesCanvas::CreateAccelerometer(Root(), layout);
    }
    // Reads each scheme's own active flag in the order arrows, wheel, tilt, so {false, true,
    // false} means that only the wheel shows.
    std::array<bool, 3> Shown() const {
        return {arrows->gameObject()->activeSelf(), wheel->gameObject()->activeSelf(),
                tilt->gameObject()->activeSelf()};
    }
};

} // namespace

TEST_F(Selection, OnAPhoneTheChosenSchemeShowsAndTakesTheSlotAndAChangeMovesIt) {
    Make(true, ControlType::SteerWheel);
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(UserControl::CurrentUIControl(), wheel);

    // No frame is stepped between the change and the checks: the schemes have to switch within
    // SetCurrentControl itself.
    GameOptions::SetCurrentControl(static_cast<int>(ControlType::Accelerometr));
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(UserControl::CurrentUIControl(), tilt);

    GameOptions::SetCurrentControl(static_cast<int>(ControlType::Arrows));
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(UserControl::CurrentUIControl(), arrows);
}

TEST_F(Selection, OnADesktopTheChosenSchemeHidesButKeepsTheSlotAndIsNotInUse) {
    Make(false, ControlType::SteerWheel);
    Step();
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, false}));
    // Showing and holding the slot are separate: the hidden wheel is still the current control, so
    // ControlInUse has to be false for the keys to drive.
    EXPECT_EQ(UserControl::CurrentUIControl(), wheel);
    EXPECT_FALSE(wheel->ControlInUse());
    // A click where the wheel would be reaches nothing.
    input->SetMousePosition({300, 300});
    input->PressMouseButton(0);
    // The press reaches the event system only when a frame runs, so without this step the check
    // below would pass whatever the wheel did.
    Step();
    EXPECT_FALSE(wheel->WheelIsPressed());

    GameOptions::SetCurrentControl(static_cast<int>(ControlType::Accelerometr));
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(UserControl::CurrentUIControl(), tilt);
    EXPECT_FALSE(tilt->ControlInUse()); // a desktop has no accelerometer
}

TEST_F(Selection, AnOptionValueOfNoSchemeHidesThemAllAndLeavesTheSlot) {
    Make(true, ControlType::Arrows);
    // The option is a plain int, so a value that matches none of the schemes can be stored. Arrows
    // hides like the others but stays the current control.
    GameOptions::SetCurrentControl(7);
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(UserControl::CurrentUIControl(), arrows);
}

TEST_F(Selection, ASchemeThatGoesEmptiesTheSlotItHolds) {
    Make(true, ControlType::Arrows);
    // The wheel is not the holder, so its going must leave arrows in the slot. Only the end of the
    // holder, below, empties it.
    DestroyImmediate(wheel->gameObject());
    EXPECT_EQ(UserControl::CurrentUIControl(), arrows);
    DestroyImmediate(arrows->gameObject());
    EXPECT_EQ(UserControl::CurrentUIControl(), nullptr);
    // Nor does a later change of the option reach the dead widgets.
    GameOptions::SetCurrentControl(static_cast<int>(ControlType::Accelerometr));
    // The tilt scheme is the one still alive, and it can take a slot that was emptied before.
    EXPECT_EQ(UserControl::CurrentUIControl(), tilt);
}

TEST_F(Selection, TheDesignersFileBuildsTheCanvasWithItsValues) {
    const auto loaded = ControlSchemesLayout::Load(std::filesystem::path(SKARNIVAL_SOURCE_DIR) / "assets" /
                                                   "ui" / "ControlSchemes.json");
    ASSERT_TRUE(loaded);
    Install(true, ControlType::SteerWheel);
    // Create makes a canvas of its own beside the fixture's, which is why it is given its screen
    // size and laid out separately here.
    Canvas* schemes = ControlSchemesCanvas::Create(*loaded);
    schemes->SetScreenSize({1920, 1080});
    EXPECT_EQ(schemes->sortingOrder(), loaded->SortingOrder);
    auto* built = schemes->gameObject()->GetComponentInChildren<SteerWheelControlUI>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(UserControl::CurrentUIControl(), built);
    EXPECT_EQ(built->MaxSteerWheelAngle, loaded->SteerWheelScheme.MaxSteerWheelAngle);
    EXPECT_EQ(built->SteerWheelToDefaultSpeed, loaded->SteerWheelScheme.SteerWheelToDefaultSpeed);
    // Positions are read only after a layout has placed the widgets.
    schemes->UpdateLayout();
    const Vector3 centre = built->SteerWheelButton->transform()->position();
    EXPECT_NEAR(centre.x, loaded->SteerWheelScheme.WheelCentre.x, 0.01f);
    EXPECT_NEAR(centre.y, loaded->SteerWheelScheme.WheelCentre.y, 0.01f);
    // A finger on the file's gas pedal is read by the scheme.
    input->TouchDown(1, built->AccelerationButton->rectTransform()->WorldBounds().center());
    Step();
    EXPECT_EQ(built->GetVerticalAxis(), 1);
}

TEST(ControlSchemesLayoutTest, MissingKeysKeepTheDefaultsAndABadFileIsReported) {
    const ControlSchemesLayout defaults;
    const ControlSchemesLayout partial = ControlSchemesLayout::FromJson(
        AssetFile(
            R"({"m_SteerWheel": {"m_MaxSteerWheelAngle": 180, "m_AccelerationButton": {"m_Size": [100, 120]}}})",
            AssetSource{"ControlSchemes.json", ""})
            .Reader());
    // The text sets one value of the wheel scheme and one of a button inside it. Their neighbours,
    // the spring speed and the button's caption, keep their defaults, so the merge goes key by key
    // at both depths and does not replace whole objects.
    EXPECT_EQ(partial.SteerWheelScheme.MaxSteerWheelAngle, 180);
    EXPECT_EQ(partial.SteerWheelScheme.SteerWheelToDefaultSpeed,
              defaults.SteerWheelScheme.SteerWheelToDefaultSpeed);
    EXPECT_EQ(partial.SteerWheelScheme.AccelerationButton.Size, (Vector2{100, 120}));
    EXPECT_EQ(partial.SteerWheelScheme.AccelerationButton.Caption,
              defaults.SteerWheelScheme.AccelerationButton.Caption);
    EXPECT_EQ(partial.AccelerometerScheme.DeadZone, 5);

    TempFolder folder;
    const std::filesystem::path damaged = folder.Path() / "ControlSchemes.json";
    // This is well-formed JSON with a string where a number belongs, so the failure comes from
    // reading the value. The temporary stream closes at the end of the statement, so the text is
    // on disk before Load opens the file.
    std::ofstream(damaged) << R"({"m_SteerWheel": {"m_MaxSteerWheelAngle": "wide"}})";
    for (const std::filesystem::path& file : {damaged, folder.Path() / "missing.json"}) {
        // A fresh capture for each file keeps the second case from passing on the first one's
        // message.
        LogCapture log;
        EXPECT_FALSE(ControlSchemesLayout::Load(file));
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << file;
    }
}
