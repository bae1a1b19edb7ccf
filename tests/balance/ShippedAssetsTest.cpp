// The designer data in assets/ loads cleanly and holds what the rest of the game relies on.
#include "balance/AssetLibrary.h"
#include "balance/CarPreset.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/MultiplayerSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"
#include "engine/net/DisconnectCause.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
// Every test gets its own fresh load of the shipped folder. Cars are read from `library`, tracks
// and race modes through `game`, so a test may keep plain pointers and references into the data
// while it runs.
class ShippedAssets : public testing::Test {
protected:
    void SetUp() override {
        // The capture has to stand before the load starts, or warnings logged during loading would
        // be missed by the count below.
        LogCapture log;
        AssetLibrary::LoadResult result = AssetLibrary::Load(SKARNIVAL_SOURCE_DIR "/assets");
        // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so no test
        // goes on to use a null `library` or `game`.
        ASSERT_EQ(result.Error, "");
        EXPECT_EQ(log.entries().size(), 0u) << "the shipped data loads without warnings";
        library = std::move(result.Library);
        game = library->Root().GameSettings();
    }
    std::unique_ptr<AssetLibrary> library;
    // Not owned here; it is set again from the new library before each test.
    GameBalance::GameSettings* game = nullptr;
};

// The set sorts the names and merges equal ones, so the order in which the library lists its cars
// doesn't matter.
std::set<std::string> NamesOf(const std::vector<std::shared_ptr<GameBalance::CarPreset>>& cars) {
    std::set<std::string> names;
    for (const auto& car : cars)
        names.insert(car->AssetName());
    return names;
}
} // namespace

// Both comparisons are exact: a missing, an added or a renamed asset fails. The names must match
// letter for letter, odd spellings included.
TEST_F(ShippedAssets, HoldTheNineCarsAndFifteenTracksOfTheSavedGame) {
    EXPECT_EQ(NamesOf(library->All<GameBalance::CarPreset>()),
              (std::set<std::string>{"F1Car", "GranTurismo", "Kart", "MuscleCar", "OffRoadTruck", "ProStock",
                                     "RacingTruck", "SportCar", "StocjCar"}));
    std::set<std::string> tracks;
    for (auto& track : game->Tracks())
        tracks.insert(track->AssetName());
    EXPECT_EQ(tracks,
              (std::set<std::string>{"Downtown", "DownTownDrift", "NascarTrack", "NascarTrackDrift",
                                     "OceanDrift", "OceanRace", "ParkingLot", "PortDrift", "PortRace",
                                     "RaceTrackDrift", "RaceTrackRace", "SplineTrack", "SplineTrackRace",
                                     "SplineTrackRaceReverse", "SplineTrackReverse"}));
    // The set above merges equal names, so only this count notices a track listed twice: 15 names
    // in 16 entries would pass the set and fail here.
    EXPECT_EQ(game->Tracks().size(), 15u);
}

TEST_F(ShippedAssets, EveryTrackCanBeReachedFromTheFirst) {
    auto& tracks = game->Tracks();
    // front() on an empty list is undefined, so the test has to stop here.
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks.front()->GetUnlockType(), UnlockType::Unlocked);
    bool someByMoney = false, someByTrack = false;
    for (auto& track : tracks) {
        SCOPED_TRACE(track->AssetName());
        EXPECT_FALSE(track->SceneName().empty());
        EXPECT_NE(track->RegimeSettings(), nullptr);
        someByMoney |= track->GetUnlockType() == UnlockType::UnlockByMoney;
        if (track->GetUnlockType() == UnlockType::UnlockByTrackComleted) {
            someByTrack = true;
            // The track to finish must be in the menu, or this one could never open.
            auto* needed = track->GetCompleteTrackForUnlock().Get();
            EXPECT_TRUE(
                std::any_of(tracks.begin(), tracks.end(), [&](auto& t) { return t.Get() == needed; }));
            // A track waiting for its own completion would stay locked for good.
            EXPECT_NE(needed, track.Get());
        }
    }
    // Both kinds of lock must occur in the data; without a track-locked entry the checks inside
    // the loop's branch would pass without having run.
    EXPECT_TRUE(someByMoney);
    EXPECT_TRUE(someByTrack);
}

// Revs after an up-shift scale with the ratio of the two gears. Shifting at 6000 rpm from a ratio
// of 2.0 to 1.5 lands at 6000 * 1.5 / 2.0 = 4500, so the down-shift point must be below 4500. The
// top gear has no next one, and g + 1 < size() also keeps an empty gear list out of the loop.
TEST_F(ShippedAssets, CarsHaveThreeToSixColoursAndAGearboxThatDoesNotHunt) {
    for (const auto& car : library->All<GameBalance::CarPreset>()) {
        SCOPED_TRACE(car->AssetName());
        EXPECT_GE(car->AvailibleColors().size(), 3u);
        EXPECT_LE(car->AvailibleColors().size(), 6u);
        EXPECT_FALSE(car->CarCaption().empty());
        EXPECT_GT(car->GetMass(), 0);
        const CarConfig& c = car->CarPrefab().CarConfig;
        // The limiter must sit between the up-shift point and the top of the rev range.
        EXPECT_LT(c.RpmToNextGear, c.CutOffRPM);
        EXPECT_LE(c.CutOffRPM, c.MaxRPM);
        EXPECT_LT(c.MinRPM, c.RpmToPrevGear);
        // After an up-shift the engine must land above the down-shift point, or the box hunts.
        for (std::size_t g = 0; g + 1 < c.GearsRatio.size(); ++g)
            EXPECT_GT(c.RpmToNextGear * c.GearsRatio[g + 1] / c.GearsRatio[g], c.RpmToPrevGear)
                << "gear " << g + 1;
    }
}

TEST_F(ShippedAssets, CarsFeelDifferent) {
    std::set<DriveType> drives;
    std::set<float> torques, masses;
    for (const auto& car : library->All<GameBalance::CarPreset>()) {
        drives.insert(car->CarPrefab().CarConfig.DriveType);
        torques.insert(car->GetPower());
        masses.insert(car->GetMass());
    }
    EXPECT_EQ(drives.size(), 3u);
    // Nine distinct values among nine cars means no two are equal; one shared value would leave
    // eight. A tenth car changes these counts as well.
    EXPECT_EQ(torques.size(), 9u);
    EXPECT_EQ(masses.size(), 9u);
}

// Apart from the null checks, the settings are compared with each other, not with fixed numbers,
// so they can be retuned freely as long as their order holds.
TEST_F(ShippedAssets, TheRaceModeGripsAndTheDriftModeSlides) {
    GameBalance::RegimeSettings* race = game->RaceRegimeSettings();
    GameBalance::DriftRegimeSettings* drift = game->DriftRegimeSettings();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(drift, nullptr);
    EXPECT_NE(static_cast<GameBalance::RegimeSettings*>(drift), race);
    // Rear grip below front grip lets the tail step out; the race mode keeps the rear planted.
    EXPECT_LT(drift->RearWheelsConfig().SidewaysFriction, drift->FrontWheelsConfig().SidewaysFriction);
    // Equal grip front and rear is still allowed in the race mode, while the drift mode needs a
    // real difference.
    EXPECT_GE(race->RearWheelsConfig().SidewaysFriction, race->FrontWheelsConfig().SidewaysFriction);
    EXPECT_LT(drift->RearWheelsConfig().SidewaysFriction, race->RearWheelsConfig().SidewaysFriction);
    EXPECT_GT(drift->CarDriftConfig().HelpSteerPower, race->CarDriftConfig().HelpSteerPower);
    // The cast gives both list entries one pointer type, without which the loop's list could not
    // be deduced.
    for (auto* mode : {race, static_cast<GameBalance::RegimeSettings*>(drift)}) {
        SCOPED_TRACE(mode->AssetName());
        EXPECT_FALSE(mode->AvailableCars().empty());
        EXPECT_TRUE(std::any_of(mode->AvailableCars().begin(), mode->AvailableCars().end(), [](auto& car) {
            return car->GetUnlockType() == UnlockType::Unlocked;
        })) << "a new player needs a car";
    }
}

TEST_F(ShippedAssets, EveryDisconnectCauseAPlayerSeesHasItsText) {
    const GameBalance::MultiplayerSettings& online = *library->Root().MultiplayerSettings();
    // The causes are picked by hand, so a new one that players can see is checked only once it is
    // added here.
    for (auto cause : {DisconnectCause::ServerTimeout, DisconnectCause::ClientTimeout,
                       DisconnectCause::MaxCcuReached, DisconnectCause::Kicked,
                       DisconnectCause::ProtocolMismatch, DisconnectCause::DisconnectByServerLogic}) {
        const std::string name(DisconnectCauseName(cause));
        // Texts are looked up by the cause's name, so renaming a cause means renaming its key in
        // the asset too.
        EXPECT_TRUE(online.DisconnectCauseStrings().contains(name)) << name;
    }
}
