/*
 * Polls the money holder every frame instead of waiting for a change event, and writes the label
 * only when its text differs from the holder's.
 */
#include "ui/TotalMoneyText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "playerdata/TotalMoney.h"
#include "ui/WindowsController.h"

void TotalMoneyText::Update() {
    const WindowsController* stack = WindowsController::Instance();
    if (GameObject* holder = Holder.Get()) holder->SetActive(stack && stack->HasWindowsHistory());
    const TotalMoney* money = Money.Get();
    Text* text = MoneyText.Get();
    if (money && text && text->text() != money->Text()) text->SetText(money->Text());
}
