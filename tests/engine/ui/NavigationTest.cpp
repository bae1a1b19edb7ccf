// Keyboard and gamepad focus: moving between buttons by direction, submit, and the navigation modes.
#include "engine/ui/FocusScope.h"
#include "tests/engine/ui/UiFixture.h"

struct Focus : UiFixture {
    // A row of three buttons and one below the middle one:   [Left] [Middle] [Right]
    //                                                                [Below]
    Button* left = Make("Left", {-500, 0});
    Button* middle = Make("Middle", {0, 0});
    Button* right = Make("Right", {500, 0});
    Button* below = Make("Below", {40, -300});
    int submitted = 0;

    Button* Make(const char* name, Vector2 position) {
        Button* b = UiFactory::CreateButton(name, root, name);
        b->rectTransform()->SetSizeDelta({300, 100});
        b->rectTransform()->SetAnchoredPosition(position);
        return b;
    }
};

TEST_F(Focus, MovesToTheNearestSelectableInEachDirection) {
    canvas->UpdateLayout();
    middle->Select();
    struct Step {
        MoveDirection move;
        Button* Focus::*expected;
    } steps[] = {
        {MoveDirection::Right, &Focus::right}, {MoveDirection::Right, &Focus::right}, // nothing further right
        {MoveDirection::Left, &Focus::middle}, {MoveDirection::Left, &Focus::left},
        {MoveDirection::Down, &Focus::below},  {MoveDirection::Up, &Focus::middle},
    };
    for (const Step& s : steps) {
        events->Navigate(s.move);
        EXPECT_EQ(events->selected(), this->*s.expected) << static_cast<int>(s.move);
    }
    EXPECT_EQ(middle->currentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(left->currentSelectionState(), SelectionState::Normal);
}

TEST_F(Focus, SubmitClicksTheFocusedButtonOnly) {
    middle->onClick.Add(this, [this] { ++submitted; });
    left->onClick.Add(this, [this] { submitted += 10; });
    events->Submit(); // nothing focused yet
    EXPECT_EQ(submitted, 0);
    middle->Select();
    events->Submit();
    EXPECT_EQ(submitted, 1);
    middle->SetInteractable(false); // a disabled button loses the focus and never submits
    EXPECT_EQ(events->selected(), nullptr);
    events->Submit();
    EXPECT_EQ(submitted, 1);
}

TEST_F(Focus, NavigationModesLimitWhereFocusGoes) {
    canvas->UpdateLayout();
    Navigation none;
    none.mode = NavigationMode::None;
    right->SetNavigation(none); // (touch-screen buttons take no focus)
    middle->Select();
    events->Navigate(MoveDirection::Right);
    EXPECT_EQ(events->selected(), middle);

    Navigation horizontal;
    horizontal.mode = NavigationMode::Horizontal;
    middle->SetNavigation(horizontal);
    events->Navigate(MoveDirection::Down);
    EXPECT_EQ(events->selected(), middle);

    Navigation explicitly;
    explicitly.mode = NavigationMode::Explicit;
    explicitly.selectOnDown = left;
    middle->SetNavigation(explicitly);
    events->Navigate(MoveDirection::Down);
    EXPECT_EQ(events->selected(), left);

    // A click with the mouse does not focus a button that takes no focus.
    Click(PointerEventData::MousePointerId, {1460, 540}, {1460, 540});
    EXPECT_EQ(events->selected(), nullptr);
}

TEST_F(Focus, WithNothingFocusedMovesDoNothingAndHiddenButtonsAreSkipped) {
    canvas->UpdateLayout();
    events->Navigate(MoveDirection::Down); // steering with the arrows must not wake up a HUD button
    EXPECT_EQ(events->selected(), nullptr);

    left->gameObject()->SetActive(false);
    middle->Select();
    events->Navigate(MoveDirection::Left); // the hidden button is not a candidate
    EXPECT_EQ(events->selected(), middle);
    middle->gameObject()->SetActive(false); // hiding the focused button drops the focus
    EXPECT_EQ(events->selected(), nullptr);
}

// A dialog over a menu: each is a focus scope, so the arrows stay inside the dialog.
TEST_F(Focus, MovesStayInsideTheirFocusScope) {
    RectTransform* dialog = UiFactory::CreateRect("Dialog", root);
    dialog->SetSizeDelta({800, 300});
    dialog->SetAnchoredPosition({0, -300});
    FocusScope* scope = dialog->gameObject()->AddComponent<FocusScope>();
    Button* ok = UiFactory::CreateButton("Ok", *dialog, "OK");
    ok->rectTransform()->SetSizeDelta({200, 80});
    ok->rectTransform()->SetAnchoredPosition({-150, 0});
    Button* cancel = UiFactory::CreateButton("Cancel", *dialog, "CANCEL");
    cancel->rectTransform()->SetSizeDelta({200, 80});
    cancel->rectTransform()->SetAnchoredPosition({150, 0});
    int cancels = 0;
    cancel->onClick.Add(this, [&] { ++cancels; });
    canvas->UpdateLayout();

    cancel->Select();
    for (MoveDirection move : {MoveDirection::Up, MoveDirection::Right, MoveDirection::Down}) {
        events->Navigate(move);
        EXPECT_EQ(events->selected(), cancel) << "left the dialog moving " << static_cast<int>(move);
    }
    events->Navigate(MoveDirection::Left);
    EXPECT_EQ(events->selected(), ok);

    // With nothing focused, the first arrow or press lands on the newest scope's first focus.
    scope->SetFirstFocus(cancel);
    events->SetSelected(nullptr);
    events->Submit();
    EXPECT_EQ(events->selected(), cancel);
    EXPECT_EQ(cancels, 0) << "the press only focused";
    cancel->gameObject()->SetActive(false);
    events->Navigate(MoveDirection::Down); // its first focus is gone: nothing to land on
    EXPECT_EQ(events->selected(), nullptr);
}

namespace {
// A widget that holds the capture while "open", as a drop-down list does.
struct Opened : Button {
    bool open = true;
    bool OnCancel() override {
        const bool was = open;
        open = false;
        return was;
    }
};
} // namespace

TEST_F(Focus, BackGoesToTheCapturingWidgetFirst) {
    int backs = 0;
    events->onBack.Add(this, [&] { ++backs; });
    Opened* list = UiFactory::CreateButton<Opened>("List", root, "LIST");
    events->SetCapture(list);
    events->Back();
    EXPECT_FALSE(list->open);
    EXPECT_EQ(backs, 0) << "closing the list used the back press up";
    EXPECT_FALSE(events->BackPressed());
    events->Back();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(events->BackPressed());
}

// From a bar of buttons, Down goes to the next line even when its control there is off to the side,
// not to one further down that lines up:   [Left] [Middle] [Right]
//                                                              [Side]
//                                           [Far]
TEST_F(Focus, DownGoesToTheNextLineBeforeALinedUpOneFurtherDown) {
    below->gameObject()->SetActive(false);
    Button* side = Make("Side", {500, -150});
    Button* far = Make("Far", {-500, -300});
    canvas->UpdateLayout();
    left->Select();
    events->Navigate(MoveDirection::Down);
    EXPECT_EQ(events->selected(), side);
    events->Navigate(MoveDirection::Down);
    EXPECT_EQ(events->selected(), far);
    events->Navigate(MoveDirection::Up);
    EXPECT_EQ(events->selected(), side);
    events->Navigate(MoveDirection::Up);
    EXPECT_EQ(events->selected(), right) << "within the line, the one straight above";
}
