#pragma once
// Base of the track and car windows: the select button shows the browsed item's lock state. Free or
// bought, it selects (OnSelect); locked behind a price, it shows the price and buys the item when the
// player can pay, then shows it unlocked; locked behind another track, it names that track and does
// nothing.
#include "control/schemes/ButtonState.h"
#include "engine/core/Ref.h"
#include "ui/WindowWithShowHideAnimators.h"

#include <functional>

class Button;
class GameObject;
class LockedContent;
class Text;

class WindowWithShopLogic : public WindowWithShowHideAnimators {
public:
    // The achievement a bought car unlocks (a name in the game services' identifier table).
    static constexpr const char* NewCarAchievement = "achievement_new_wheels";

    Ref<GameObject> LockedHolder;        // shown for any locked item
    Ref<GameObject> PriceHolder;         // shown for an item sold for money
    Ref<GameObject> CompleteTrackHolder; // shown for an item opened by a track
    Ref<Text> PriceText;                 // "${0}"
    Ref<Text> CompleteTrackText;         // "{0}: {1}": the track and its mode
    ButtonState UnlockedState;
    ButtonState MoneyLockState;
    ButtonState TrackLockState;
    Ref<Button> SelectButton;
    Ref<Text> ButtonText; // the select button's caption

    void RefreshButtonState(const LockedContent& lockContent);
    // The select button's only listener becomes `onClick` (none: no listener), with the state's look.
    void SetButtonState(const ButtonState& state, std::function<void()> onClick);
    // What the select button does for an unlocked item.
    virtual void OnSelect() {}

protected:
    WindowWithShopLogic() = default;
    void OnDestroy() override;

private:
    // A press reaches the button twice in one frame (the focused button and the window's own submit):
    // the frame of a purchase selects nothing, so one press never buys and moves on too.
    int m_BoughtFrame = -1;
};
