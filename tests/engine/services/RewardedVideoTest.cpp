// The local rewarded-video service: ready per placement after its load, the clip's result passed on,
// the forced outcomes of --ads, and the refusals (no game id, not ready, no clip).
#include "engine/services/RewardedVideo.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A clip the test ends by hand, as the player would by watching or skipping.
struct HandClip : IRewardedVideoClip {
    // Holds the callback of the latest Play, so the test chooses when the clip ends and with which
    // result. It is empty until Play has run, so calling it earlier would throw.
    std::function<void(ShowResult)> done;
    int plays = 0;
    void Play(std::function<void(ShowResult)> d) override {
        ++plays;
        done = std::move(d);
    }
};

struct RewardedVideoTest : ::testing::Test {
    double now = 0;
    RewardedVideo Service(AdsOutcome outcome = AdsOutcome::Clip) {
        RewardedVideoConfig config;
        config.outcome = outcome;
        config.loadSeconds = 1.5f;
        // The clock reads the fixture's `now` through `this`, so a test moves time by assigning to
        // it and needs no sleeping. The service must not outlive the fixture.
        config.clock = [this] { return now; };
        RewardedVideo service(config);
        service.Initialize("1234567");
        return service;
    }
};

TEST_F(RewardedVideoTest, APlacementIsReadyAShortLoadAfterItIsFirstAskedForAndAgainAfterEachShow) {
    RewardedVideo service = Service();
    HandClip clip;
    service.SetClip(&clip);
    EXPECT_FALSE(service.IsReady("rewardedVideo")); // starts the load
    now = 1.0;
    EXPECT_FALSE(service.IsReady("rewardedVideo"));
    EXPECT_FALSE(service.IsReady("other")); // every placement loads on its own
    // Reaching the load time exactly is enough: asked for at 0 with a 1.5 s load, the placement is
    // ready at 1.5.
    now = 1.5;
    EXPECT_TRUE(service.IsReady("rewardedVideo"));

    std::vector<ShowResult> results;
    service.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(clip.plays, 1);
    EXPECT_TRUE(service.IsShowing());
    EXPECT_FALSE(service.IsReady("rewardedVideo")); // not while it plays
    // The next load counts from the end of the show, not its start: ended at 5, ready at 6.5.
    // Counted from the start at 1.5 it would already be ready at 3, and the check right after the
    // clip would fail.
    now = 5;
    clip.done(ShowResult::Skipped);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(service.IsShowing());
    EXPECT_FALSE(service.IsReady("rewardedVideo")); // the next video loads
    now = 6.5;
    EXPECT_TRUE(service.IsReady("rewardedVideo"));
}

TEST_F(RewardedVideoTest, ForcedOutcomesAnswerWithoutAClipAndNoneHasNothingReady) {
    struct Case {
        AdsOutcome outcome;
        std::optional<ShowResult> result;
    } cases[] = {{AdsOutcome::Finish, ShowResult::Finished},
                 {AdsOutcome::Skip, ShowResult::Skipped},
                 {AdsOutcome::Fail, ShowResult::Failed},
                 {AdsOutcome::None, std::nullopt}};
    for (const Case& c : cases) {
        now = 0;
        RewardedVideo service = Service(c.outcome);
        // The answer is ignored on purpose; the first question starts the load at 0, so `now = 10`
        // is far past the 1.5 s.
        service.IsReady("rewardedVideo");
        now = 10;
        EXPECT_EQ(service.IsSupported(), c.result.has_value());
        EXPECT_EQ(service.IsReady("rewardedVideo"), c.result.has_value());
        if (!c.result) continue;
        std::vector<ShowResult> results;
        service.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
        // No clip was set, and the result is already there when Show returns.
        EXPECT_EQ(results, std::vector<ShowResult>{*c.result});
    }
    EXPECT_EQ(ParseAdsOutcome("skip"), AdsOutcome::Skip);
    EXPECT_EQ(ParseAdsOutcome("Skip"), std::nullopt);
}

TEST_F(RewardedVideoTest, AShowThatCannotHappenFailsAndSaysWhy) {
    LogCapture log;
    RewardedVideo noClip = Service();
    noClip.IsReady("rewardedVideo");
    now = 2;
    std::vector<ShowResult> results;
    noClip.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); }); // no clip given
    // The failed show before this one used up the loaded video. At the same `now` the placement is
    // loading again, so this call gets the "no video ready" warning instead of the "no clip"
    // error.
    noClip.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); }); // reloading
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no video ready"));

    // A zero load time and a forced Finish rule out waiting and a lacking clip as reasons for the
    // refusal below.
    RewardedVideo unconfigured(RewardedVideoConfig{AdsOutcome::Finish, 0, [] { return 0.0; }});
    unconfigured.Initialize("");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no game id"));
    EXPECT_FALSE(unconfigured.IsReady("rewardedVideo"));
    unconfigured.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // Two failures come from `noClip` and one from `unconfigured`: a refused show still calls
    // back, exactly once.
    EXPECT_EQ(results, std::vector<ShowResult>(3, ShowResult::Failed));
}

} // namespace
