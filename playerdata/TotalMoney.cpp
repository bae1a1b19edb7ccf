/*
 * Keeps a text copy of the balance, refreshed by the profile's money event between Awake and
 * OnDestroy.
 */
#include "playerdata/TotalMoney.h"

#include "common/TextFormat.h"
#include "playerdata/PlayerProfile.h"

std::string TotalMoney::MoneyText(int money) {
    return FormatText("${0}", {static_cast<long long>(money)});
}

void TotalMoney::SetMoney(int money) {
    m_Text = MoneyText(money);
}

void TotalMoney::Awake() {
    PlayerProfile::OnMoneyChanged.Add(this, [this](int money) { SetMoney(money); });
    // The event reports later changes only, so the starting balance is read here.
    SetMoney(PlayerProfile::Money());
}

void TotalMoney::OnDestroy() {
    PlayerProfile::OnMoneyChanged.Remove(this);
}
