#pragma once
// Shows the balance as "$N" and follows every change of it. The text widget comes with the menus; until
// then the text is kept here for whoever draws it.
#include "engine/core/Behaviour.h"

#include <string>

class TotalMoney : public Behaviour {
public:
    static std::string MoneyText(int money); // "${0}"

    void SetMoney(int money);
    const std::string& Text() const { return m_Text; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string m_Text; // what TotalMoneyText shows
};
