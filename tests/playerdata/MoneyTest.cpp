/*
 * Checks that the player's balance, its change event and the saved record agree when money is set,
 * converted from score, spent or paid for an unlock. The tests begin from a known balance in a new
 * data folder and, where saving matters, read the JSON record back from disk. Its "updated" number
 * rises by one with a save, so comparing it before and after shows whether a call wrote the file.
 */
#include "engine/core/Log.h"
#include "playerdata/PlayerProfile.h"
#include "playerdata/TotalMoney.h"
#include "playerdata/Unlocks.h"
#include "tests/playerdata/PlayerDataFixture.h"

#include <vector>

namespace {
// Records every OnMoneyChanged value while alive.
struct MoneyEvents {
    std::vector<int> values;
    MoneyEvents() {
        // The lambda keeps this object's address, so the destructor has to remove it under the
        // same key; a later change would otherwise push into a destroyed vector.
        PlayerProfile::OnMoneyChanged.Add(this, [this](int v) { values.push_back(v); });
    }
    ~MoneyEvents() { PlayerProfile::OnMoneyChanged.Remove(this); }
};
} // namespace

class Money : public PlayerDataTest {
protected:
    // Each start with a balance is a fresh install of its own.
    void StartWith(int coins) {
        // StartGame ends the previous run before it opens the new folder, so the old record cannot
        // land there. Folders are install0, install1 and so on, which lets a loop start over
        // without inheriting coins or unlocks.
        StartGame(std::nullopt, m_Folder.Path() / ("install" + std::to_string(m_Installs++)));
        ASSERT_TRUE(CashManager::instance->SaveCash(coins));
    }
    int m_Installs = 0;
    uint64_t SavedCounter() const { return StoredRecord()["updated"].get<uint64_t>(); }
};

TEST_F(Money, WritingTheSameBalanceRaisesNothingAndSavesNothing) {
    StartWith(500);
    const uint64_t counter = SavedCounter();
    MoneyEvents events;
    EXPECT_TRUE(PlayerProfile::SetMoney(500));
    EXPECT_TRUE(events.values.empty());
    EXPECT_EQ(SavedCounter(), counter);

    std::vector<uint64_t> counterSeenByCallback;
    // Captures locals by reference, so it must be removed before the test returns.
    PlayerProfile::OnMoneyChanged.Add(this, [&](int) { counterSeenByCallback.push_back(SavedCounter()); });
    EXPECT_TRUE(PlayerProfile::SetMoney(650));
    PlayerProfile::OnMoneyChanged.Remove(this);
    EXPECT_EQ(events.values, std::vector<int>{650});
    EXPECT_EQ(counterSeenByCallback, std::vector<uint64_t>{counter}); // raised before the save
    EXPECT_EQ(SavedCounter(), counter + 1);
    EXPECT_EQ(StoredRecord()["coins"], 650);
}

TEST_F(Money, ScoreConvertsAtOneCoinPerHundredTruncatedTowardZero) {
    struct Case {
        int score;
        int change;
    };
    // The fraction is dropped on both sides of zero: -150 costs 1 coin, not 2, and leaves 99,
    // while a score of 99 changes nothing yet still counts as success.
    for (Case c : {Case{199, 1}, Case{-150, -1}, Case{99, 0}, Case{1000, 10}}) {
        SCOPED_TRACE(c.score);
        StartWith(100);
        EXPECT_TRUE(CashManager::instance->ConvertScoreToCash(c.score));
        EXPECT_EQ(PlayerProfile::Money(), 100 + c.change);
        EXPECT_EQ(StoredRecord()["coins"], 100 + c.change);
    }
}

TEST_F(Money, BuyNeverTakesTheBalanceBelowZeroAndSavesNothing) {
    StartWith(300);
    const uint64_t counter = SavedCounter();
    CashManager& cash = *CashManager::instance;
    EXPECT_FALSE(cash.Buy(301));
    EXPECT_EQ(cash.GetCash(), 300);
    EXPECT_FALSE(cash.Buy(-50)); // a purchase never adds money
    EXPECT_EQ(cash.GetCash(), 300);
    EXPECT_TRUE(cash.Buy(300));
    EXPECT_EQ(cash.GetCash(), 0);
    // The record object already holds the new balance although the counter has not moved: Buy
    // leaves writing the file to a later save.
    EXPECT_EQ(GameData::instance->GetCoins(), 0);
    EXPECT_EQ(SavedCounter(), counter);
}

TEST_F(Money, TryUnlockPaysTheExactPriceAndSavesThePurchase) {
    struct Case {
        int money;
        bool unlocks;
        int balanceAfter;
    };
    for (Case c : {Case{1000, true, 0}, Case{999, false, 999}}) {
        SCOPED_TRACE(c.money);
        StartWith(c.money);
        auto car = Car("SportCar", {}, UnlockType::UnlockByMoney, 1000);
        EXPECT_EQ(Unlocks::CanUnlock(*car), c.unlocks);
        EXPECT_EQ(Unlocks::TryUnlock(*car), c.unlocks);
        EXPECT_EQ(PlayerProfile::Money(), c.balanceAfter);
        EXPECT_EQ(Unlocks::IsUnlocked(*car), c.unlocks);
        // Payment and flag reach the file together.
        EXPECT_EQ(StoredRecord()["coins"], c.balanceAfter);
        // The asset name "SportCar" ties this car to entry 7. After a refused purchase the entry
        // must still exist and hold false.
        EXPECT_EQ(StoredRecord()["vehicles"][7]["unlocked"], c.unlocks);
    }
}

TEST_F(Money, OnlyContentSoldForMoneyCanBeUnlocked) {
    StartWith(5000);
    auto needed = Track("MyTrack");
    auto free = Track("Downtown", UnlockType::Unlocked, 10);
    // The price of 10 is well within the 5000 coins, so the refusals below come from the unlock
    // type and not from lack of money.
    auto byTrack = Track("PortRace", UnlockType::UnlockByTrackComleted, 10, needed);
    EXPECT_TRUE(Unlocks::IsUnlocked(*free));
    EXPECT_FALSE(Unlocks::TryUnlock(*free));
    EXPECT_FALSE(Unlocks::CanUnlock(*byTrack));
    EXPECT_FALSE(Unlocks::TryUnlock(*byTrack));
    EXPECT_FALSE(Unlocks::IsUnlocked(*byTrack));
    PlayerProfile::SetTrackAsComplited(*needed);
    EXPECT_TRUE(Unlocks::IsUnlocked(*byTrack));
    EXPECT_EQ(PlayerProfile::Money(), 5000);
}

TEST_F(Money, AFailedSaveKeepsTheBalanceThePlayerHad) {
    StartWith(1000);
    BlockRecordFile();
    MoneyEvents events;
    LogCapture log;
    // AddCash fails without raising an event, so the list below holds two pairs: 40 and 1000 from
    // SetMoney, then 1000 - 600 = 400 and 1000 from the unlock.
    EXPECT_FALSE(CashManager::instance->AddCash(200));
    EXPECT_FALSE(PlayerProfile::SetMoney(40));
    auto car = Car("MyCar", {}, UnlockType::UnlockByMoney, 600);
    EXPECT_FALSE(Unlocks::TryUnlock(*car));

    EXPECT_EQ(PlayerProfile::Money(), 1000);
    EXPECT_EQ(GameData::instance->customData.coins, 1000);
    EXPECT_FALSE(Unlocks::IsUnlocked(*car));
    EXPECT_FALSE(Storage::Preferences().HasKey("MyCar_Bought"));
    // Each change shown is taken back.
    EXPECT_EQ(events.values, (std::vector<int>{40, 1000, 400, 1000}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "was not saved"));
}

TEST_F(Money, TotalMoneyFollowsTheBalance) {
    StartWith(70);
    GameObject* label = GameObject::Create("Money");
    auto* total = label->AddComponent<TotalMoney>();
    EXPECT_EQ(total->Text(), "$70");
    PlayerProfile::SetMoney(1500);
    EXPECT_EQ(total->Text(), "$1500");
    // Destroying the label must end its subscription, or the next change would call into a dead
    // component.
    DestroyImmediate(label);
    EXPECT_FALSE(PlayerProfile::OnMoneyChanged.HasSubscribers());
}
