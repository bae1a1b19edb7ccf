// The room screen's rules: ping bands at their edges, the start check, and the quick-match vote.
#include "multiplayer/RoomRules.h"
#include "balance/B.h"
#include "balance/MultiplayerSettings.h"
#include "multiplayer/RoomKeys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Numbers the players from 1 in list order and keeps the map key equal to the number stored in the
// player, as CanStart and the vote are given a whole room.
NetworkRoom RoomOf(const std::vector<Properties>& players) {
    NetworkRoom room;
    int actor = 1;
    for (const Properties& properties : players) {
        room.Players[actor] =
            NetworkPlayer{actor, "P" + std::to_string(actor), properties, false, actor == 1};
        ++actor;
    }
    return room;
}

Properties Vote(const std::string& track) {
    return {{RoomKeys::TrackVote, track}};
}

} // namespace

TEST(RoomRulesTest, PingBandsIncludeTheirUpperBound) {
    const auto& settings = B::MultiplayerSettings();
    ASSERT_EQ(settings.VeryGoodPing(), 50);
    ASSERT_EQ(settings.GoodPing(), 100);
    ASSERT_EQ(settings.MediumPing(), 150);
    using RoomRules::PingBand;
    // Each upper bound is paired with the next whole number, 50 with 51 and so on, so a "<"
    // written for "<=" shows up at once.
    const std::pair<int, PingBand> cases[] = {
        {0, PingBand::VeryGood}, {50, PingBand::VeryGood}, {51, PingBand::Good}, {100, PingBand::Good},
        {101, PingBand::Medium}, {150, PingBand::Medium},  {151, PingBand::Bad}, {5000, PingBand::Bad}};
    for (const auto& [ping, band] : cases)
        EXPECT_EQ(RoomRules::PingBandFor(ping, settings), band) << ping;
}

TEST(RoomRulesTest, TheMasterStartsOnlyWithEnoughPlayersAllReady) {
    const Properties ready{{RoomKeys::Ready, true}};
    const Properties notReady{{RoomKeys::Ready, false}};
    // An integer 1 is a different property type from the flag true, and must not pass as ready.
    const Properties wrongType{{RoomKeys::Ready, std::int32_t{1}}};
    EXPECT_FALSE(RoomRules::CanStart(RoomOf({ready}), 2)); // alone, even when ready
    EXPECT_TRUE(RoomRules::CanStart(RoomOf({ready, ready}), 2));
    EXPECT_FALSE(RoomRules::CanStart(RoomOf({ready, notReady}), 2));
    EXPECT_FALSE(RoomRules::CanStart(RoomOf({ready, {}}), 2));        // no "ir": not ready
    EXPECT_FALSE(RoomRules::CanStart(RoomOf({ready, wrongType}), 2)); // not a flag: not ready
}

TEST(RoomRulesTest, TheMostVotedTrackWinsATieIsDrawnAndUnknownVotesCountForNothing) {
    const std::vector<std::string> tracks{"A", "B", "C"};
    // Picks the first candidate, which is enough where one track leads and no draw should matter.
    const auto first = [](int) { return 0; };
    EXPECT_EQ(RoomRules::SettleTrackVote(tracks, RoomOf({Vote("A"), Vote("A"), Vote("B")}), first), "A");
    // "Nowhere" has two votes against one for C, so it would win if unknown names were removed
    // only after the count.
    EXPECT_EQ(
        RoomRules::SettleTrackVote(tracks, RoomOf({Vote("C"), Vote("Nowhere"), Vote("Nowhere")}), first),
        "C");
    std::set<std::string> tie, none;
    // The picks 0, 1 and 2 reach every candidate. With two tied tracks they give indices 0, 1, 0
    // and so A and B; with all three in the draw they give A, B and C.
    for (int pick = 0; pick < 3; ++pick) {
        const auto index = [pick](int count) { return pick % count; };
        tie.insert(*RoomRules::SettleTrackVote(tracks, RoomOf({Vote("A"), Vote("B")}), index));
        none.insert(*RoomRules::SettleTrackVote(tracks, RoomOf({Vote(""), {}}), index));
    }
    EXPECT_EQ(tie, (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(none, (std::set<std::string>{"A", "B", "C"})); // no votes: any multiplayer track
    // Without any tracks the result is empty, even though a vote was cast.
    EXPECT_FALSE(RoomRules::SettleTrackVote({}, RoomOf({Vote("A")}), first).has_value());
}
