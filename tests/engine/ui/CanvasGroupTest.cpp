// A group that unlocks its subtree restyles the buttons below it at once: a button shown while its
// window was still locked for its show must not keep the locked look once the window is unlocked.
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

struct CanvasGroupTest : UiFixture {};

TEST_F(CanvasGroupTest, UnlockingRestylesTheButtonsBelowAtOnce) {
    RectTransform& window = *UiFactory::CreateRect("Window", root);
    auto* group = window.gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Button* button = UiFactory::CreateButton("Button", window, "GO");
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true); // appears while the window is locked
    const Color locked = button->targetGraphic()->tint();
    EXPECT_EQ(locked, button->colors().disabledColor);
    group->SetInteractable(true);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().normalColor);
    group->SetInteractable(false);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabledColor);
}

} // namespace
