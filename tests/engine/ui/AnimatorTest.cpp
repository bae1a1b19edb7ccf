// The window animator: "Show" and "Hide" tween offset, scale and alpha on real time (also while the game
// is paused), bools drive their own transitions, and a hidden window takes no pointers.
#include "engine/core/Time.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
// A state lists just what differs from rest: the empty Shown means offset zero, scale 1 and alpha
// 1. Show and Hide name no From state, while the Selected pair is tied to Shown and Pulse. A
// duration of 0 makes a change land within one frame.
const char* const Window = R"({ "Root": {
    "Name": "Window", "Type": "Panel", "Size": [600, 400],
    "Animator": {
        "Initial": "Hidden",
        "States": {
            "Hidden": { "Offset": [0, -100], "Scale": 0.5, "Alpha": 0, "Interactable": false },
            "Shown": {},
            "Pulse": { "Scale": 1.2 }
        },
        "Transitions": [
            { "Trigger": "Show", "To": "Shown", "Duration": 0.5, "Ease": "Linear" },
            { "Trigger": "Hide", "To": "Hidden", "Duration": 0.25, "Ease": "Linear" },
            { "Bool": "Selected", "Value": true, "From": "Shown", "To": "Pulse", "Duration": 0 },
            { "Bool": "Selected", "Value": false, "From": "Pulse", "To": "Shown", "Duration": 0 }
        ]
    },
    "Children": [ { "Name": "Ok", "Type": "Button", "Size": [200, 80], "Text": "OK" } ]
} })";

// The members depend on their order: the layout is parsed under the fixture's root first, and the
// animator reference then points into that layout.
struct AnimatorTest : UiFixture {
    UiLayout layout = UiLayout::Parse(Window, "Window.json", root);
    UiAnimator& animator = *layout.animator();
    int clicks = 0;

    AnimatorTest() {
        layout.Get<Button>("Ok")->onClick.Add(this, [this] { ++clicks; });
    }
    // The layout is brought up to date before the bounds are read, because the animator moves and
    // scales the window and the button's centre moves with it.
    void ClickOk() {
        canvas->UpdateLayout();
        const Vector2 at = layout.Get<Button>("Ok")->rectTransform()->WorldBounds().center();
        Click(PointerEventData::MousePointerId, at, at);
    }
};
} // namespace

TEST_F(AnimatorTest, ShowAndHideTweenOnRealTimeWhileTheGameIsPaused) {
    // With a time scale of 0, a tween that ran on game time would stand still and the checks below
    // would fail.
    engine.time().SetTimeScale(0);
    EXPECT_EQ(animator.currentState(), "Hidden");
    EXPECT_FLOAT_EQ(animator.pose().alpha, 0);

    std::vector<std::string> entered;
    animator.onStateEnter.Add(this, [&](const std::string& state) { entered.push_back(state); });
    animator.SetTrigger("Show");
    engine.StepFrame(0.25f); // the trigger fires and the tween moves a quarter second of its half
    EXPECT_EQ(animator.currentState(), "Shown");
    EXPECT_TRUE(animator.IsInTransition());
    // 0.25 of 0.5 seconds with a linear ease is half-way: alpha from 0 to 1 gives 0.5, scale from
    // 0.5 to 1 gives 0.75, and the offset from -100 to 0 gives -50.
    EXPECT_NEAR(animator.pose().alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(animator.pose().scale, 0.75f, 1e-4f);
    EXPECT_NEAR(layout.root()->animatedOffset().y, -50, 1e-3f);
    EXPECT_FALSE(animator.IsTriggerSet("Show")) << "a trigger is used up by its transition";

    // The total is now 0.55 seconds, past the 0.5 of the tween. The pose has to stop at the
    // state's own values and not run on by the extra time.
    engine.StepFrame(0.3f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.pose().alpha, 1);
    EXPECT_FLOAT_EQ(layout.root()->transform()->localScale().x, 1);
    EXPECT_EQ(layout.root()->animatedOffset(), Vector2::zero());

    animator.SetTrigger("Show"); // already there: nothing moves, the trigger is still used up
    engine.StepFrame(0.1f);
    EXPECT_FALSE(animator.IsTriggerSet("Show"));
    // One entry for two Show triggers: asking for the state it is already in does not report it as
    // entered again.
    EXPECT_EQ(entered, std::vector<std::string>{"Shown"});

    // Hiding half-way through a show starts from where the show had got to.
    animator.SetTrigger("Hide");
    // Half of the 0.25 second hide, so alpha has dropped from 1 to 0.5.
    engine.StepFrame(0.125f);
    EXPECT_NEAR(animator.pose().alpha, 0.5f, 1e-4f);
    animator.SetTrigger("Show");
    // A frame of zero length lets the trigger fire without moving the tween. Alpha therefore shows
    // the new starting point: 0.5, where the hide had got to, and not the 0 of Hidden. The current
    // state is the target from the moment a transition begins.
    engine.StepFrame(0);
    EXPECT_NEAR(animator.pose().alpha, 0.5f, 1e-4f);
    EXPECT_EQ(animator.currentState(), "Shown");
}

TEST_F(AnimatorTest, AHiddenWindowTakesNoClicksAndNoFocus) {
    // The first click is made in the initial Hidden state, before any transition has run.
    ClickOk();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(layout.Get<Button>("Ok")->IsInteractable());
    animator.SetTrigger("Show");
    engine.StepFrame(1);
    ClickOk();
    EXPECT_EQ(clicks, 1);
    animator.SetTrigger("Hide");
    // Just 0.01 of 0.25 seconds has passed, so the window is still almost fully visible. The lock
    // comes from the state being entered and does not wait for the tween to end.
    engine.StepFrame(0.01f); // locked as soon as it starts to go
    ClickOk();
    EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatorTest, BoolsDriveTheirTransitionsFromTheirStates) {
    // Unlike a trigger, a bool keeps its value after a frame in which no transition could use it.
    // That is why the pulse can start later, once Shown has been reached, without being set again.
    animator.SetBool("Selected", true);
    engine.StepFrame(0.1f);
    EXPECT_EQ(animator.currentState(), "Hidden") << "the pulse leaves only from Shown";
    animator.SetTrigger("Show");
    engine.StepFrame(1);
    // The long frame before this one completes the show; this one gives the waiting bool a frame
    // in which to start its transition from Shown.
    engine.StepFrame(0.1f);
    EXPECT_EQ(animator.currentState(), "Pulse");
    EXPECT_FLOAT_EQ(animator.pose().scale, 1.2f);
    animator.SetBool("Selected", false);
    engine.StepFrame(0.1f);
    EXPECT_EQ(animator.currentState(), "Shown");
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::OutBack}) {
        // Both ends must be met closely, or a tween would jump when it starts or when its final
        // pose is set.
        EXPECT_NEAR(ApplyEase(ease, 0), 0, 1e-5f) << static_cast<int>(ease);
        EXPECT_NEAR(ApplyEase(ease, 1), 1, 1e-5f) << static_cast<int>(ease);
        EXPECT_NEAR(ApplyEase(ease, 2), 1, 1e-5f) << "progress is clamped";
    }
    // Code that uses eased progress must accept values above 1 and not treat the result as a
    // fraction.
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1) << "overshoots before settling";
}

// A button's own animator hears its focus and its press.
TEST(ControlAnimator, AFocusedButtonPulsesAndAPressedOneSquashes) {
    Engine engine;
    Canvas* canvas = UiFactory::CreateScreenCanvas("Screen");
    EventSystem* events = UiFactory::CreateEventSystem();
    // The press transition has no From, so it can interrupt the pulse. The release leads from
    // Squash to Rest, and from there the Selected transition can start again if the focus is still
    // held.
    const char* const file =
        R"({ "Root": { "Name": "Play", "Type": "Button", "Size": [300, 100], "Text": "PLAY",
        "Animator": { "Initial": "Rest",
            "States": { "Rest": {}, "Pulse": { "Scale": 1.08 }, "Squash": { "Scale": 0.94 } },
            "Transitions": [
                { "Bool": "Pressed", "Value": true, "To": "Squash", "Duration": 0 },
                { "Bool": "Selected", "Value": true, "From": "Rest", "To": "Pulse", "Duration": 0 },
                { "Bool": "Pressed", "Value": false, "From": "Squash", "To": "Rest", "Duration": 0 },
                { "Bool": "Selected", "Value": false, "From": "Pulse", "To": "Rest", "Duration": 0 } ] } } })";
    UiLayout layout = UiLayout::Parse(file, "Play.json", *canvas->rectTransform());
    UiAnimator& animator = *layout.animator();
    Button& play = *layout.Get<Button>("Play");
    // The test sets no bool itself: focusing the button is what turns Selected on in its animator,
    // and the pointer calls below do the same for Pressed.
    play.Select();
    engine.StepFrame(0.02f);
    EXPECT_EQ(animator.currentState(), "Pulse");
    canvas->UpdateLayout();
    const Vector2 at = play.rectTransform()->WorldBounds().center();
    events->PointerDown(PointerEventData::MousePointerId, at);
    engine.StepFrame(0.02f);
    EXPECT_EQ(animator.currentState(), "Squash");
    events->PointerUp(PointerEventData::MousePointerId, at);
    engine.StepFrame(0.02f);
    // Two frames are needed because the way back has two transitions, Squash to Rest and then Rest
    // to Pulse.
    engine.StepFrame(0.02f); // back to rest, and from rest to the pulse it still has the focus for
    EXPECT_EQ(animator.currentState(), "Pulse");
    events->SetSelected(nullptr);
    engine.StepFrame(0.02f);
    EXPECT_EQ(animator.currentState(), "Rest");
}
