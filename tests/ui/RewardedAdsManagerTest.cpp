// The rewarded-video manager of an end screen: the button asks for a video, only a finished one raises
// the bonus, every result makes it ready again with the log line of its kind, and a promotion panel is
// shown once instead of the first video, granting the reward through its own control.
#include "ui/RewardedAdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

struct AdsManagerTest : ::testing::Test {
    Engine engine;
    double now = 0;
    RewardedAdsManager* manager = nullptr;
    Button* button = nullptr;
    int bonuses = 0;

    void TearDown() override { RewardedVideo::Deactivate(); }
    void Create(AdsOutcome outcome, bool promo = false) {
        now = 0;
        RewardedVideo::Activate(RewardedVideoConfig{outcome, 1.0f, [this] { return now; }});
        GameObject* screen = GameObject::Create("EndScreen");
        button = GameObject::Create("DoubleMoneyButton")->AddComponent<Button>();
        manager = screen->AddComponent<RewardedAdsManager>();
        manager->gameId = "1234567";
        manager->m_ButtonBonus = button;
        if (promo) {
            GameObject* panel = GameObject::Create("Promo");
            panel->SetActive(false);
            manager->m_VantorPromo = panel;
        }
        manager->bonusVideoCompletedEvent.Add(nullptr, [this] { ++bonuses; });
        engine.StepFrame(0.02f); // Start: initialises the service and starts the load
        now = 2;
    }
};

TEST_F(AdsManagerTest, OnlyAFinishedVideoRaisesTheBonusAndEveryResultMakesItReadyAgain) {
    struct Case {
        AdsOutcome outcome;
        int bonuses;
        LogLevel level;
        const char* text;
    } cases[] = {{AdsOutcome::Finish, 1, LogLevel::Log, "Video completed - Offer a reward to the player"},
                 {AdsOutcome::Skip, 0, LogLevel::Warning, "Video was skipped - Do NOT reward the player"},
                 {AdsOutcome::Fail, 0, LogLevel::Error, "Video failed to show"}};
    for (const Case& c : cases) {
        LogCapture log;
        bonuses = 0;
        Create(c.outcome);
        ASSERT_TRUE(manager->ready);
        ASSERT_TRUE(manager->isReady());
        button->onClick.Invoke();
        EXPECT_EQ(bonuses, c.bonuses);
        EXPECT_TRUE(log.Contains(c.level, c.text)) << c.text;
        EXPECT_TRUE(manager->ready);
    }
}

TEST_F(AdsManagerTest, NoVideoMeansNotReadyAndAPressDoesNothing) {
    Create(AdsOutcome::None);
    EXPECT_FALSE(manager->ready);
    EXPECT_FALSE(manager->isReady());
    button->onClick.Invoke();
    EXPECT_EQ(bonuses, 0);
}

TEST_F(AdsManagerTest, ThePromotionPanelComesOnceInsteadOfTheFirstVideoAndGrantsThroughItsControl) {
    Create(AdsOutcome::Finish, true);
    button->onClick.Invoke();
    EXPECT_TRUE(manager->m_VantorPromo->activeSelf());
    EXPECT_EQ(bonuses, 0); // no video this time
    manager->RewardPlayer();
    EXPECT_EQ(bonuses, 1);
    button->onClick.Invoke(); // the panel never comes again: now the video
    EXPECT_EQ(bonuses, 2);
}

} // namespace
