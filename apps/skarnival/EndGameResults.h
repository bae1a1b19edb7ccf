#pragma once
// What the end-of-race sequence did, for the headless runner: it runs the frames the sequence needs after
// the race has ended (it waits for the last cars), then reports the money paid, whether the track was
// completed and which records were new.
#include <nlohmann/json.hpp>

#include <ostream>

class Engine;
class EndGameStatistics;

namespace EndGameResults {
// Steps `engine` by `frameSeconds` until the mode scene's sequence has its results (at most a minute of
// game time). None when the mode scene has no sequence or it produced nothing (a debug start).
const EndGameStatistics* Await(Engine& engine, float frameSeconds);
// {"money_paid", "track_completed", "new_records"}; zeros and an empty list without results.
nlohmann::json Json(const EndGameStatistics* results);
// One line for the standings table.
void Print(std::ostream& out, const EndGameStatistics* results);
} // namespace EndGameResults
