// The four cleaned lists drop entries whose asset is gone, in the asset's own list, keeping order.
#include "balance/AssetLibrary.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/MultiplayerSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"
#include "tests/balance/BalanceFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Reduces a list to plain strings so that one comparison covers content, order and repeats: {"A",
// "A"} does not equal {"A"}, and a swapped pair fails too.
template <class T> std::vector<std::string> Names(const std::vector<AssetRef<T>>& list) {
    std::vector<std::string> names;
    for (const auto& entry : list)
        names.push_back(entry.Name());
    return names;
}

// Writes the fixture's files and loads them. The check is an EXPECT because gtest's ASSERT macros
// return without a value and so cannot stand in a function that returns one; after a failed load
// the error is recorded and the caller still receives whatever pointer the result held.
std::unique_ptr<AssetLibrary> Load(BalanceFixture& fixture) {
    AssetLibrary::LoadResult result = AssetLibrary::Load(fixture.Write());
    EXPECT_EQ(result.Error, "");
    return std::move(result.Library);
}

// One row per cleaned list, so a single loop can drive lists of tracks and of cars.
struct CleanedList {
    const char* List;
    const char* Removed; // asset removed from the library
    std::vector<std::string> Before, After;
    // Reads the list through its cleaning accessor; returns its address and entry names.
    std::function<std::pair<const void*, std::vector<std::string>>(AssetLibrary&)> Read;
};

// The address is given as an untyped pointer so that lists of different asset types share the
// signature of Read. The parameter is a non-const reference, so an accessor that returned its list
// by value would not compile here.
template <class T> std::pair<const void*, std::vector<std::string>> Seen(std::vector<AssetRef<T>>& list) {
    return {&list, Names(list)};
}
} // namespace

TEST(CleanUp, RemovedAssetsLeaveTheListInPlaceWithOrderKept) {
    const std::vector<CleanedList> lists{
        {"GameSettings.Tracks",
         "TrackB",
         {"TrackA", "TrackB", "TrackC"},
         {"TrackA", "TrackC"},
         [](AssetLibrary& l) { return Seen(l.Root().GameSettings()->Tracks()); }},
        {"RegimeSettings.AvailableCars",
         "CarA",
         {"CarA", "CarB"},
         {"CarB"},
         [](AssetLibrary& l) {
             return Seen(l.Find<GameBalance::RegimeSettings>("RaceMode")->AvailableCars());
         }},
        {"AvailableTracksForMultiplayer",
         "TrackA",
         {"TrackA", "TrackC"},
         {"TrackC"},
         [](AssetLibrary& l) {
             return Seen(l.Root().MultiplayerSettings()->AvailableTracksForMultiplayer());
         }},
        {"AvailableCarsForMultiplayer",
         "CarB",
         {"CarB", "CarA"},
         {"CarA"},
         [](AssetLibrary& l) { return Seen(l.Root().MultiplayerSettings()->AvailableCarsForMultiplayer()); }},
    };
    for (const CleanedList& list : lists) {
        SCOPED_TRACE(list.List);
        // A new fixture and library for each row keep the removals apart: CarA is removed in the
        // second row but expected to remain in the fourth.
        BalanceFixture fixture;
        auto library = Load(fixture);
        auto [before, beforeNames] = list.Read(*library);
        EXPECT_EQ(beforeNames, list.Before);

        library->Remove(list.Removed);
        // The list is read through the accessor again, since that read is what drops the removed
        // entry. In the first row TrackA, TrackB, TrackC becomes TrackA, TrackC at the same
        // address.
        auto [after, afterNames] = list.Read(*library);
        EXPECT_EQ(after, before) << "the accessor must return the asset's own list, not a copy";
        EXPECT_EQ(afterNames, list.After);
    }
}

// Of the four entries, "Retired" matches no asset and the JSON null names none, so TrackC and
// TrackA remain in file order, not sorted.
TEST(CleanUp, EntriesNamingNoAssetOrNoneAreDroppedWithAWarningAtLoad) {
    BalanceFixture fixture;
    fixture.Files["settings/GameSettings"]["m_Tracks"] = {"TrackC", "Retired", nullptr, "TrackA"};
    // Must exist before the load, because the warning is logged while the files are read.
    LogCapture log;
    auto library = Load(fixture);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no asset \"Retired\""));
    auto& tracks = library->Root().GameSettings()->Tracks();
    EXPECT_EQ(Names(tracks), (std::vector<std::string>{"TrackC", "TrackA"}));
    EXPECT_EQ(tracks[0]->TrackName(), "TrackC");
}

// The list does not keep its assets alive. After gone.reset() the middle entry of A, Gone, A has
// no asset and the next read drops it, while both entries for A stay because the test still holds
// that track.
TEST(CleanUp, AddingTracksAndCarsAppendsAndAllowsDuplicates) {
    auto a = std::make_shared<GameBalance::TrackPreset>();
    a->SetAssetName("A");
    auto gone = std::make_shared<GameBalance::TrackPreset>();
    gone->SetAssetName("Gone");
    GameBalance::GameSettings game;
    game.AddAvailableTrack(a);
    game.AddAvailableTrack(gone);
    game.AddAvailableTrack(a);
    gone.reset();
    EXPECT_EQ(Names(game.Tracks()), (std::vector<std::string>{"A", "A"}));

    GameBalance::MultiplayerSettings online;
    auto car = std::make_shared<GameBalance::CarPreset>();
    car->SetAssetName("Car");
    online.AddAvailableCar(car);
    online.AddAvailableCar(AssetRef<GameBalance::CarPreset>()); // none: kept until the next read cleans it
    EXPECT_EQ(Names(online.AvailableCarsForMultiplayer()), (std::vector<std::string>{"Car"}));
}
