/*
 * Turns an item's lock state into what the window shows and what its select button does.
 * RefreshButtonState gets the view from ShopLockViewOf, switches the holders and installs the
 * matching click listener through SetButtonState. A successful purchase calls RefreshButtonState
 * again, which replaces the buying listener with the selecting one.
 */
#include "ui/WindowWithShopLogic.h"

#include "balance/CarPreset.h"
#include "balance/LockedContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/GameServicesScript.h"
#include "playerdata/Unlocks.h"
#include "ui/ShopLockState.h"

namespace {
void ShowHolder(const Ref<GameObject>& holder, bool show) {
    if (GameObject* object = holder.Get()) object->SetActive(show);
}
void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}
} // namespace

void WindowWithShopLogic::RefreshButtonState(const LockedContent& lockContent) {
    const ShopLockView view = ShopLockViewOf(lockContent);
    ShowHolder(PriceHolder, view.showPrice);
    ShowHolder(CompleteTrackHolder, view.showCompleteTrack);
    ShowHolder(LockedHolder, view.showLocked);
    switch (view.state) {
    case ShopLock::Unlocked:
        SetButtonState(UnlockedState, [this] {
            // After a purchase in frame 500 this listener ignores a press in frame 500 and selects
            // from frame 501 on.
            if (Time::frameCount() != m_BoughtFrame) OnSelect();
        });
        break;
    case ShopLock::MoneyLock:
        SetText(PriceText, view.priceText);
        // The item is looked up again at the click: the window may have moved on since.
        SetButtonState(MoneyLockState, [this, item = &lockContent] {
            // A refused purchase changes nothing here: the price and this listener stay on the
            // button.
            if (!Unlocks::TryUnlock(*item)) return;
            m_BoughtFrame = Time::frameCount();
            if (dynamic_cast<const GameBalance::CarPreset*>(item))
                GameServicesScript::AchievementUnlockedByName(NewCarAchievement);
            RefreshButtonState(*item);
        });
        break;
    case ShopLock::TrackLock:
        SetText(CompleteTrackText, view.completeTrackText);
        SetButtonState(TrackLockState, nullptr);
        break;
    }
    if (Button* button = SelectButton.Get()) button->SetInteractable(view.interactable);
}

void WindowWithShopLogic::SetButtonState(const ButtonState& state, std::function<void()> onClick) {
    Button* button = SelectButton.Get();
    if (!button) return;
    // Removing by owner first keeps repeated refreshes from stacking listeners, and leaves
    // listeners that others added.
    button->onClick.Remove(this);
    if (onClick) button->onClick.Add(this, std::move(onClick));
    button->SetColors(state.ColorBlock);
    SetText(ButtonText, state.ButtonStr);
}

void WindowWithShopLogic::OnDestroy() {
    if (Button* button = SelectButton.Get()) button->onClick.Remove(this);
}
