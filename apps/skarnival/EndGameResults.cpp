#include "apps/skarnival/EndGameResults.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "race/EndGameStatistics.h"

namespace {
// Game time the sequence may take after the end: every car is force-finished at the end, so it needs a
// frame or two; this only stops a broken sequence from hanging a sweep.
constexpr float MaxSecondsAfterEnd = 60;
} // namespace

const EndGameStatistics* EndGameResults::Await(Engine& engine, float frameSeconds) {
    const EndGameStatistics* results = FindObjectOfType<EndGameStatistics>();
    if (!results) return nullptr;
    for (float waited = 0; !results->HasResults() && waited < MaxSecondsAfterEnd; waited += frameSeconds)
        engine.StepFrame(frameSeconds);
    return results->HasResults() ? results : nullptr;
}

nlohmann::json EndGameResults::Json(const EndGameStatistics* results) {
    if (!results)
        return {{"money_paid", 0}, {"track_completed", false}, {"new_records", nlohmann::json::array()}};
    return {{"money_paid", results->BonusPaid() ? 2 * results->money : results->money},
            {"track_completed", results->TrackCompleted()},
            {"new_records", results->NewRecords()}};
}

void EndGameResults::Print(std::ostream& out, const EndGameStatistics* results) {
    if (!results) return;
    out << "Money paid: $" << results->money << (results->TrackCompleted() ? ", track completed" : "");
    for (const std::string& record : results->NewRecords())
        out << ", new record: " << record;
    out << '\n';
}
