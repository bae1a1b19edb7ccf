// Toggles flip on click and submit; sliders follow the pointer along their length and step with the
// keyboard, clamped to their range.
#include "tests/engine/ui/UiFixture.h"

#include <vector>

namespace {
constexpr int Finger = 1;
} // namespace

struct Controls : UiFixture {
    Toggle* toggle = UiFactory::CreateToggle("EnableAI", root); // 60 x 60 at the centre
    Slider* slider = UiFactory::CreateSlider("Volume", root, {400, 40});
    std::vector<bool> toggled;
    std::vector<float> slid;

    Controls() {
        slider->rectTransform()->SetAnchoredPosition({0, -200}); // x 760..1160 at y 340
        toggle->onValueChanged.Add(this, [this](bool on) { toggled.push_back(on); });
        slider->onValueChanged.Add(this, [this](float v) { slid.push_back(v); });
    }
};

TEST_F(Controls, AToggleFlipsOnClickAndSubmitAndShowsItsMarkOnlyWhenOn) {
    EXPECT_FALSE(toggle->graphic()->enabled());
    Click(Finger, {960, 540}, {960, 540});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic()->enabled());
    toggle->Select();
    events->Submit();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));

    toggle->SetIsOnWithoutNotify(true); // mirrors a stored option: no event
    EXPECT_TRUE(toggle->graphic()->enabled());
    toggle->SetIsOn(true); // no change, no event
    EXPECT_EQ(toggled.size(), 2u);
    toggle->SetInteractable(false);
    Click(Finger, {960, 540}, {960, 540});
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Controls, ASliderFollowsThePointerWithinItsRange) {
    slider->SetRange(0, 10);
    events->PointerDown(Finger, {860, 340}); // a quarter along
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    events->PointerMove(Finger, {1060, 400}); // three quarters, dragged off the track vertically
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    events->PointerMove(Finger, {1500, 340}); // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 10);
    events->PointerUp(Finger, {1500, 340});
    events->PointerMove(Finger, {760, 340}); // a lifted finger no longer drags
    EXPECT_FLOAT_EQ(slider->value(), 10);
    ASSERT_EQ(slid.size(), 3u);

    canvas->UpdateLayout(); // the fill reaches the value, the handle sits on it
    EXPECT_EQ(slider->fillRect()->anchorMax(), (Vector2{1, 1}));
    slider->SetValue(4);
    EXPECT_EQ(slider->handleRect()->anchorMin(), (Vector2{0.4f, 0.5f}));
    canvas->UpdateLayout();
    EXPECT_NEAR(slider->handleRect()->transform()->position().x, 760 + 0.4f * 400, 0.01f);

    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4); // rounded; unchanged, so no event
    EXPECT_EQ(slid.size(), 4u);
}

TEST_F(Controls, LeftAndRightStepAFocusedSliderAndUpAndDownLeaveIt) {
    slider->SetRange(0, 100);
    slider->SetValue(50);
    slider->Select();
    events->Navigate(MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider->value(), 60);
    events->Navigate(MoveDirection::Left);
    events->Navigate(MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider->value(), 40);
    canvas->UpdateLayout();
    events->Navigate(MoveDirection::Up); // the toggle lies above
    EXPECT_EQ(events->selected(), toggle);
}
