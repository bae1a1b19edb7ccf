#pragma once
// The money holder: the balance in memory, mirrored into the saved-game record, saved after every
// change of the balance except a purchase. One per process: the first instance wins and survives scene
// changes.
#include "engine/core/Behaviour.h"

#include <cstdint>

class CashManager : public Behaviour {
public:
    static CashManager* instance; // the process-wide money holder, null when none

    int32_t coins = 0; // the balance in memory

    int GetCash() const { return coins; }
    // Each of these sets the balance, mirrors it into the record and saves. When the save fails they log,
    // put balance and record back as they were and return false.
    bool SaveCash(int amount);
    bool AddCash(int amount);
    // Adds score / 100 (truncated toward zero, so -150 takes 1 away).
    bool ConvertScoreToCash(int score);
    // Takes `value` when the balance covers it (no save). A negative value is refused: a purchase never adds.
    bool Buy(int value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Sets balance and record to `amount` and saves; undoes both when the save fails.
    bool Commit(int64_t amount);
};
