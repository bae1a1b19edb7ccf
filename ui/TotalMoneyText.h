#pragma once
// Puts the money holder's "$N" on screen, shown exactly while the window stack has history (the money
// belongs to the shop and selection windows, not to the main menu itself).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class Text;
class TotalMoney;

class TotalMoneyText final : public Behaviour {
public:
    Ref<TotalMoney> Money;
    Ref<Text> MoneyText;
    Ref<GameObject> Holder; // shown while there is history

protected:
    void Update() override;
};
