// The game's button: press and release events, its sounds going to the UI sound player, the focus
// taken a frame after it is enabled, no focus navigation on a phone; and the toggle's on/off events.
#include "control/schemes/CustomButton.h"
#include "control/schemes/ToggleEvent.h"
#include "engine/audio/AudioClip.h"
#include "tests/schemes/SchemeFixture.h"

#include <string>
#include <vector>

namespace {

// Drives real widgets and compares what they raise with lists kept by the tests. A player that
// only notes clip names takes the place of the UI sound output, so sounds can be checked by name
// and order. The button tests call Install before making a button, because the canvas behind Root
// exists only from then on, and feed pointer events straight into the event system. The toggle
// test needs neither: it builds its own engine and switches the toggle from code.
struct RecordingPlayer : IUiSoundPlayer {
    std::vector<std::string> played;
    void PlayAudioClip(const std::shared_ptr<AudioClip>& clip) override { played.push_back(clip->name()); }
};

std::shared_ptr<AudioClip> Clip(const char* name) {
    // The length and the silence do not matter, as the recorder reads only the name.
    return AudioClip::FromFloats(name, std::vector<float>(64, 0.0f), 44100);
}

struct Buttons : SchemeFixture {
    RecordingPlayer player;
    Buttons() { CustomButton::SetSoundPlayer(&player); }
    // The registration is static but the player is a member of this fixture, so it is cleared
    // before the member goes; a later button would otherwise play into a dead object.
    ~Buttons() override { CustomButton::SetSoundPlayer(nullptr); }
    CustomButton* Make(const char* name, Vector2 position) {
        auto* button = UiFactory::CreateButton<CustomButton>(name, Root(), name);
        button->rectTransform()->SetSizeDelta({300, 100});
        button->rectTransform()->SetAnchoredPosition(position);
        return button;
    }
};

} // namespace

TEST_F(Buttons, PressAndReleaseRaiseTheirEventsAndPlayTheirSoundsWhenEnabled) {
    Install(false, ControlType::Arrows);
    CustomButton* button = Make("Play", {});
    button->OnDownSound = Clip("down");
    button->OnUpSound = Clip("up");
    button->OnClickSound = Clip("click");
    std::vector<std::string> heard;
    button->onPointerDown.Add(
        this, [&](const PointerEventData& e) { heard.push_back("down " + std::to_string(e.pointerId)); });
    button->onPointerUp.Add(
        this, [&](const PointerEventData& e) { heard.push_back("up " + std::to_string(e.pointerId)); });
    int clicks = 0;
    button->onClick.Add(this, [&] { ++clicks; });

    events->PointerDown(4, Centre(*button));
    EXPECT_TRUE(button->ButtonIsPressed());
    events->PointerUp(4, Centre(*button));
    EXPECT_FALSE(button->ButtonIsPressed());
    EXPECT_EQ(heard, (std::vector<std::string>{"down 4", "up 4"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(player.played.empty()); // sounds are off until enabled

    button->EnableSounds = true;
    button->OnUpSound.reset(); // an empty clip plays nothing
    events->PointerDown(4, Centre(*button));
    events->PointerUp(4, {1900, 1060}); // released elsewhere: no click
    events->PointerDown(4, Centre(*button));
    events->PointerUp(4, Centre(*button));
    // Two presses give two downs. The up clip is gone, and only the second release lands on the
    // button, which leaves a single click at the end.
    EXPECT_EQ(player.played, (std::vector<std::string>{"down", "down", "click"}));
    // An inactive button is never pressed.
    events->PointerDown(5, Centre(*button));
    // Finger 5 is still down here, so it is the loss of interactability, not a release, that ends
    // the press.
    button->SetInteractable(false);
    EXPECT_FALSE(button->ButtonIsPressed());
    button->onPointerDown.Remove(this);
    button->onPointerUp.Remove(this);
}

TEST_F(Buttons, SelectedOnStartTakesTheFocusOneFrameLaterButNotOnAPhone) {
    for (const bool mobile : {false, true}) {
        Install(mobile, ControlType::Arrows);
        // Made while hidden, so it wakes (and is enabled) when shown, as a window's button does.
        RectTransform* holder = UiFactory::CreateRect("Holder", Root());
        holder->gameObject()->SetActive(false);
        auto* button = UiFactory::CreateButton<CustomButton>("Start", *holder, "GO");
        // Set while the holder is still hidden, so the flag is in place when the button is
        // enabled.
        button->SelectedOnStart = true;
        holder->gameObject()->SetActive(true);
        EXPECT_EQ(events->selected(), nullptr);
        // The navigation mode is settled by enabling alone, before a frame has run, whereas the
        // focus needs the Step below.
        EXPECT_EQ(button->navigation().mode == NavigationMode::None, mobile);
        Step();
        EXPECT_EQ(events->selected() == button, !mobile) << "mobile " << mobile;
        // The next pass installs a new event system and canvas, so this pass removes its own
        // first; the holder and the button go with the canvas.
        DestroyImmediate(events->gameObject());
        DestroyImmediate(canvas->gameObject());
    }
}

TEST(ToggleEventTest, SwitchingTheToggleRaisesOnOrOff) {
    Engine engine;
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    Toggle* toggle = UiFactory::CreateToggle("Toggle", *canvas->rectTransform());
    auto* relay = toggle->gameObject()->AddComponent<ToggleEvent>();
    EXPECT_EQ(relay->toggle(), toggle);
    std::vector<bool> raised;
    relay->toggleOn.Add(nullptr, [&] { raised.push_back(true); });
    relay->toggleOff.Add(nullptr, [&] { raised.push_back(false); });
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    // Calling the relay directly raises the event as well: this is the third entry, with no
    // SetIsOn behind it.
    relay->SwapToggle(true);
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
}
