// The controls built from parts: the drop-down list, the text field (with the keyboard and with the
// on-screen keyboard) and the scrolling list, driven through the event system as players drive them.
#include "engine/input/InputSystem.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
// The dropdown's value is an index from zero, so 1 selects Medium. Other stands at x 260 to 460,
// left of the list's 660 to 1260, so a click on it hits nothing else. The Row template is not part
// of the screen until a test instantiates it.
const char* const Screen =
    R"({ "Root": { "Name": "Screen", "Type": "Rect", "Anchor": "Stretch", "Size": [0, 0],
    "Children": [
        { "Name": "Quality", "Type": "Dropdown", "Anchor": "Top", "Position": [0, -100], "Size": [600, 90],
          "Options": ["Low", "Medium", "High"], "Value": 1 },
        { "Name": "Nick", "Type": "InputField", "Anchor": "Top", "Position": [0, -260], "Size": [600, 90],
          "Placeholder": "Your name", "CharacterLimit": 8 },
        { "Name": "Other", "Type": "Button", "Anchor": "Bottom", "Position": [-600, 40], "Size": [200, 80] },
        { "Name": "List", "Type": "ScrollList", "Anchor": "Bottom", "Position": [0, 40], "Size": [600, 500],
          "Spacing": 10 }
    ] },
    "Templates": { "Row": { "Name": "Row", "Type": "Button", "Size": [0, 90], "Text": "row" } } })";

// The order of the members matters: the references are taken from the layout, so it must be parsed
// before them.
struct BuiltControls : UiFixture {
    UiLayout layout = UiLayout::Parse(Screen, "Screen.json", root);
    Dropdown& quality = *layout.Get<Dropdown>("Quality");
    InputField& nick = *layout.Get<InputField>("Nick");
    ScrollList& list = *layout.Get<ScrollList>("List");
    std::vector<int> picked;
    // The two lists keep apart what the field reports while its text changes and what it reports
    // when an edit ends, because cancelling an edit produces the first and not the second.
    std::vector<std::string> edits, ends;

    BuiltControls() {
        quality.onValueChanged.Add(this, [this](int v) { picked.push_back(v); });
        nick.onValueChanged.Add(this, [this](const std::string& t) { edits.push_back(t); });
        nick.onEndEdit.Add(this, [this](const std::string& t) { ends.push_back(t); });
        // Tests read the controls' bounds to decide where to click, so a layout pass has to come
        // before them.
        canvas->UpdateLayout();
    }
    Vector2 CentreOf(const RectTransform& rect) const { return rect.WorldBounds().center(); }
    // Opening a list, scrolling or showing keys can change what lies where, so the layout is
    // refreshed before the click. The caller has already worked out the point by then and must
    // have used bounds that were current.
    void ClickAt(Vector2 at) {
        canvas->UpdateLayout();
        Click(PointerEventData::MousePointerId, at, at);
    }
};
} // namespace

TEST_F(BuiltControls, TheDropDownOpensPicksAndClosesUnchanged) {
    EXPECT_EQ(layout.Get<Text>("Quality.Label")->text(), "Medium");
    ClickAt(CentreOf(*quality.rectTransform()));
    ASSERT_TRUE(quality.IsExpanded());
    // While open, the dropdown holds the event system's capture, and the focus moves to an option
    // inside the list.
    EXPECT_EQ(events->capture(), &quality);
    EXPECT_EQ(events->selected()->GetComponentInChildren<Text>()->text(), "Medium")
        << "the list opens on the current option";
    // One step down from Medium at index 1 reaches High at index 2, which is the value reported
    // below.
    events->Navigate(MoveDirection::Down);
    events->Submit();
    EXPECT_FALSE(quality.IsExpanded());
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(layout.Get<Text>("Quality.Label")->text(), "High");
    EXPECT_EQ(events->selected(), &quality) << "the focus comes back to the control";

    // Back, and a click beside the list, close it without a change.
    events->Submit();
    ASSERT_TRUE(quality.IsExpanded());
    int backs = 0;
    // This listener stands for whatever would react to back outside the dropdown, such as closing
    // a screen.
    events->onBack.Add(this, [&] { ++backs; });
    events->Back();
    EXPECT_FALSE(quality.IsExpanded());
    EXPECT_EQ(backs, 0) << "closing the list used the back press up";
    quality.Show();
    // The point is near the lower-left corner, away from the controls, so the click can count just
    // as one beside the list.
    ClickAt({100, 100});
    EXPECT_FALSE(quality.IsExpanded());
    EXPECT_EQ(picked, std::vector<int>{2});

    // The value was 2 and two options leave 1 as the last index. The label still reads High, but
    // now because High is the option at index 1.
    quality.SetOptions({"Low", "High"}); // fewer options: the value moves into range
    EXPECT_EQ(quality.value(), 1);
    EXPECT_EQ(layout.Get<Text>("Quality.Label")->text(), "High");
}

TEST_F(BuiltControls, TheTextFieldEditsAtTheCaretWithinItsLimitInCharacters) {
    // The placeholder shows while the field is empty and idle. Starting the edit hides it even
    // before anything is typed.
    EXPECT_TRUE(layout.Get<Text>("Nick.Placeholder")->enabled());
    ClickAt(CentreOf(*nick.rectTransform()));
    ASSERT_TRUE(nick.IsEditing());
    EXPECT_TRUE(events->KeyboardCaptured());
    EXPECT_FALSE(layout.Get<Text>("Nick.Placeholder")->enabled());

    events->TypeText("Zoë\tR"); // the tab is dropped; ë is two bytes but one character
    EXPECT_EQ(nick.text(), "ZoëR");
    // The caret moves from behind R to between ë and R. Backspace then has to take both bytes of
    // ë, or the text would be left with half a character.
    events->EditKey(KeyCode::LeftArrow);
    events->EditKey(KeyCode::Backspace); // removes the whole ë
    EXPECT_EQ(nick.text(), "ZoR");
    events->EditKey(KeyCode::Home);
    // The text holds 3 characters and the limit is 8, so ÀÉÎõü fits and 12345 is cut off. Typing
    // inserts at the caret, which Home had put before Z. The caret then reads 5 although those
    // letters take 10 bytes, so it counts characters.
    events->TypeText("ÀÉÎõü12345"); // room for five more characters only
    EXPECT_EQ(nick.text(), "ÀÉÎõüZoR");
    EXPECT_EQ(nick.caret(), 5);
    events->EditKey(KeyCode::End);
    events->EditKey(KeyCode::Delete); // nothing after the caret
    EXPECT_EQ(nick.text(), "ÀÉÎõüZoR");
    EXPECT_EQ(layout.Get<Text>("Nick.Text")->text(), "ÀÉÎõüZoR");
    // Typing and moving the caret report no end of edit; Return reports exactly one.
    EXPECT_TRUE(ends.empty());
    events->EditKey(KeyCode::Return);
    EXPECT_FALSE(nick.IsEditing());
    EXPECT_EQ(ends, std::vector<std::string>{"ÀÉÎõüZoR"});

    // Back cancels an edit: the text from before it comes back, and no end of edit is reported.
    events->Submit();
    events->EditKey(KeyCode::Backspace);
    events->Back();
    EXPECT_EQ(nick.text(), "ÀÉÎõüZoR");
    EXPECT_EQ(ends.size(), 1u);
    // Restoring the old text is itself reported as a change, so a listener that mirrors the field
    // does not keep the cancelled text.
    EXPECT_EQ(edits.back(), "ÀÉÎõüZoR");

    // Pressing elsewhere finishes the edit as it stands.
    events->Submit();
    events->EditKey(KeyCode::Backspace);
    ClickAt(CentreOf(*layout.Get<RectTransform>("Other")));
    EXPECT_FALSE(nick.IsEditing());
    EXPECT_EQ(ends.back(), "ÀÉÎõüZo");
}

TEST_F(BuiltControls, WhileEditingTheArrowsAndReturnOfTheKeyboardEditInsteadOfMovingTheFocus) {
    auto system = std::make_unique<InputSystem>();
    // The reference is taken before ownership moves to the engine. The object itself does not
    // move, so the test can go on pressing keys through it.
    InputSystem& input = *system;
    engine.SetInput(std::move(system));
    // This component carries the engine's input to the event system, so here keys take effect when
    // a frame is stepped and not at the call.
    events->gameObject()->AddComponent<UiInputFeed>();
    nick.Select();
    input.PressKey(KeyCode::Return);
    engine.StepFrame(0.02f);
    // Released after its frame, so that the second Return further down counts as a new press.
    input.ReleaseKey(KeyCode::Return);
    ASSERT_TRUE(nick.IsEditing());
    // Text and arrow get separate frames, which fixes their order: Ab puts the caret at 2, the
    // arrow moves it to 1, and x lands between the two letters.
    input.TypeText("Ab");
    engine.StepFrame(0.02f);
    input.PressKey(KeyCode::LeftArrow);
    engine.StepFrame(0.02f);
    input.ReleaseKey(KeyCode::LeftArrow);
    input.TypeText("x");
    engine.StepFrame(0.02f);
    EXPECT_EQ(nick.text(), "Axb");
    // The arrow was used by the edit, so it did not move the focus to a neighbour.
    EXPECT_EQ(events->selected(), &nick);
    // The same key that began the edit now ends it; which one it does depends on whether the field
    // is being edited.
    input.PressKey(KeyCode::Return);
    engine.StepFrame(0.02f);
    EXPECT_FALSE(nick.IsEditing());
    EXPECT_EQ(ends, std::vector<std::string>{"Axb"});
}

TEST_F(BuiltControls, OnAPhoneEditingOpensKeysThatTypeIntoTheField) {
    InputOptions options;
    // Mobile emulation is what makes an edit bring up the keys here, even though it is started
    // from code with no device involved.
    options.mobileEmulation = true;
    engine.SetInput(std::make_unique<InputSystem>(InputSettings::Default(), options));
    nick.BeginEdit();
    auto* keyboard = root.gameObject()->GetComponentInChildren<OnScreenKeyboard>();
    ASSERT_NE(keyboard, nullptr);
    canvas->UpdateLayout();
    // The y axis points up, so the top of the keys must not be higher than the bottom of the
    // field.
    EXPECT_LE(keyboard->GetComponent<RectTransform>()->WorldBounds().yMax(),
              nick.rectTransform()->WorldBounds().yMin())
        << "the keys cover the field";
    // Keys are found by object name, which does not change with the case. The cast in the last
    // return is needed because both returns of the lambda must have the same type.
    auto key = [&](const char* name) {
        for (Button* b : keyboard->gameObject()->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name) return b;
        ADD_FAILURE() << "no key " << name;
        return static_cast<Button*>(nullptr);
    };
    // The keys start in upper case, so k types K. Case switches to lower for the a, then come a
    // space and a 7, and Backspace removes the 7, which leaves a trailing space.
    ClickAt(CentreOf(*key("k")->rectTransform()));
    ClickAt(CentreOf(*key("Case")->rectTransform()));
    ClickAt(CentreOf(*key("a")->rectTransform()));
    ClickAt(CentreOf(*key("Space")->rectTransform()));
    ClickAt(CentreOf(*key("7")->rectTransform()));
    ClickAt(CentreOf(*key("Backspace")->rectTransform()));
    EXPECT_EQ(nick.text(), "Ka ");
    EXPECT_TRUE(nick.IsEditing()) << "the keys took the focus without ending the edit";
    // The gamepad types too: the keys are a focus scope of their own.
    events->SetSelected(key("x"));
    events->Submit();
    EXPECT_EQ(nick.text(), "Ka x");
    ClickAt(CentreOf(*key("Done")->rectTransform()));
    EXPECT_FALSE(nick.IsEditing());
    EXPECT_EQ(ends.size(), 1u);
    // The keys are looked for after one more frame, which gives their removal time to take effect.
    engine.StepFrame(0.02f);
    EXPECT_EQ(root.gameObject()->GetComponentInChildren<OnScreenKeyboard>(), nullptr);
}

TEST_F(BuiltControls, AGamepadThatStartsAnEditGetsTheKeysOnADesktopToo) {
    auto system = std::make_unique<InputSystem>();
    InputSystem& input = *system;
    engine.SetInput(std::move(system));
    events->gameObject()->AddComponent<UiInputFeed>();
    // No mobile emulation is set in this test, so it is the gamepad press that starts the edit
    // which brings up the keys.
    input.ConnectGamepad(0);
    nick.Select();
    input.PressGamepadButton(0, GamepadButton::A);
    engine.StepFrame(0.02f);
    input.ReleaseGamepadButton(0, GamepadButton::A);
    ASSERT_TRUE(nick.IsEditing());
    EXPECT_NE(root.gameObject()->GetComponentInChildren<OnScreenKeyboard>(), nullptr);
    // A frame with the button up separates the two presses of A: the first began the edit and the
    // second must count as a new press.
    engine.StepFrame(0.02f);
    input.PressGamepadButton(0, GamepadButton::A); // types the focused key
    engine.StepFrame(0.02f);
    // Q has the focus when the keys open, and they open in upper case.
    EXPECT_EQ(nick.text(), "Q");
    input.ReleaseGamepadButton(0, GamepadButton::A);
    input.PressGamepadButton(0, GamepadButton::B); // back cancels the edit and closes the keys
    engine.StepFrame(0.02f);
    EXPECT_FALSE(nick.IsEditing());
    // The typed Q is gone: back restores the text from before the edit, which was empty.
    EXPECT_EQ(nick.text(), "");
}

TEST_F(BuiltControls, TheListScrollsByWheelAndDragAndFollowsTheFocus) {
    std::vector<Button*> rows;
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        UiLayout row = layout.Instantiate("Row", *list.content());
        // The row's layout object ends with each turn of the loop, while the button lives on under
        // the list's content, so the pointer stays usable until the list is cleared.
        rows.push_back(row.Get<Button>("Row"));
        rows.back()->onClick.Add(this, [&] { ++clicks; });
    }
    canvas->UpdateLayout();
    // 20 rows of 90 and 19 gaps of 10 in a view of 500.
    EXPECT_FLOAT_EQ(list.maxOffset(), 20 * 90 + 19 * 10 - 500);
    const Vector2 inside = CentreOf(*list.GetComponent<RectTransform>());
    events->Scroll(inside, -2); // towards the user: further down the list
    EXPECT_FLOAT_EQ(list.offset(), 2 * list.wheelStep);
    // Far more than the two steps scrolled before, so the offset has to stop at 0 and not go below
    // it.
    events->Scroll(inside, 50);
    EXPECT_FLOAT_EQ(list.offset(), 0);

    // A drag that starts on a row scrolls the list and does not click the row.
    canvas->UpdateLayout();
    // The layout pass above puts the rows back at offset 0 first. Row 1 then covers 100 to 190
    // from the top of the list, so its centre is well inside the view.
    const Vector2 onRow = CentreOf(*rows[1]->rectTransform());
    events->PointerDown(PointerEventData::MousePointerId, onRow);
    events->PointerMove(PointerEventData::MousePointerId, onRow + Vector2{0, 150});
    events->PointerUp(PointerEventData::MousePointerId, onRow + Vector2{0, 150});
    EXPECT_EQ(clicks, 0);
    // The content follows the pointer one to one: 150 units up move the list 150 further down.
    EXPECT_NEAR(list.offset(), 150, 0.01f);

    // Moving the focus onto a row out of view scrolls it in.
    list.SetNormalizedPosition(0);
    canvas->UpdateLayout(); // as each drawn frame does
    // Row 15 covers 1500 to 1590 from the top of the content while the view shows 0 to 500, so the
    // list has to scroll to reach it. The frame lets the list follow the focus, and the layout
    // pass after it updates the bounds compared below.
    rows[15]->Select();
    engine.StepFrame(0.02f);
    canvas->UpdateLayout();
    const Rect view = list.GetComponent<RectTransform>()->WorldBounds(),
               shown = rows[15]->rectTransform()->WorldBounds();
    // Both edges are checked, so a row that is just partly in view does not pass; the small margin
    // allows for float rounding.
    EXPECT_GE(shown.yMin(), view.yMin() - 0.01f);
    EXPECT_LE(shown.yMax(), view.yMax() + 0.01f);

    list.Clear();
    EXPECT_EQ(list.content()->transform()->childCount(), 0);
    // Clearing also returns the offset to 0, so rows added later start at the top.
    EXPECT_FLOAT_EQ(list.offset(), 0);
}
