#include "apps/skarnival/HeadlessRace.h"

#include "apps/skarnival/EndGameResults.h"
#include "apps/skarnival/LaunchChecks.h"
#include "apps/skarnival/RaceLaunch.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "common/TimeText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "race/DriftRaceEntity.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/RaceEntity.h"
#include "vehicle/CarController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Game time per simulated frame, s: five physics steps, so per-frame work is paid once per five steps.
constexpr float FrameSeconds = 0.1f;
// A race nobody finishes (no --autoplay, or every car stuck) ends here, s of game time.
constexpr float DefaultMaxSeconds = 1800;

struct Options {
    RaceLaunchOptions race;
    std::string resultsJson;
    float maxSeconds = DefaultMaxSeconds;
};

std::optional<Options> Parse(const CommandLine& line, std::string& error) {
    Options options;
    std::optional<RaceLaunchOptions> race = RaceLaunchOptions::Read(line, error);
    const std::optional<int> seconds = WholeNumberFlag(line, "--max-seconds", error);
    if (!race || !error.empty()) return std::nullopt;
    options.race = *race;
    options.resultsJson = line.Value("--results-json");
    if (seconds) options.maxSeconds = static_cast<float>(*seconds);
    // Found out before the race, not after it.
    if (!options.resultsJson.empty())
        if (const std::string problem = LaunchChecks::ResultsFileProblem(options.resultsJson);
            !problem.empty()) {
            error = "Cannot write the results to " + options.resultsJson + ": " + problem;
            return std::nullopt;
        }
    return options;
}

// One car's row of the standings.
struct Standing {
    std::string name;
    std::string car;
    float totalTime = 0;
    float bestLap = 0;
    std::vector<float> laps;
    bool finished = false;
    bool forceFinished = false;
    bool drift = false;
    float totalScore = 0;
    float bestScore = 0;
    float topSpeed = 0;       // km/h, the fastest the car went at a frame's end
    float outOfWorldTime = 0; // s the car spent below the world's floor or beyond its sides
    float progress = 0;       // m along the route at the end: near 0 for a car that never got going
};

// Records what the end screen does not keep: every lap time, whether a finish was forced, and what a sweep
// of races looks for (cars thrown at absurd speeds, cars lost off the map).
class RaceRecorder {
public:
    void Watch(CarStatistic& statistic) {
        PositioningCar* positioning = statistic.PositioningCar();
        if (!positioning) return;
        Entry& entry = m_Entries[&statistic];
        // The statistics subscribed first, so the lap time of the step is still readable here.
        positioning->OnFinishLapAction.Add(
            this, [&entry, &statistic](int) { entry.laps.push_back(statistic.CurrentLapTime()); });
        positioning->OnForceFinishRaceAction.Add(this, [&entry] { entry.forced = true; });
        entry.car = statistic.Car();
    }
    // Once per frame.
    void Watch(float frameSeconds) {
        for (auto& [statistic, entry] : m_Entries) {
            CarController* car = entry.car.Get();
            if (!car) continue;
            entry.topSpeed = std::max(entry.topSpeed, car->SpeedInHour());
            if (car->IsOutOfWorld()) entry.outOfWorldTime += frameSeconds;
        }
    }
    Standing Row(const CarStatistic& statistic) const {
        Standing row;
        row.name = statistic.PlayerName();
        if (const CarController* car = statistic.Car()) {
            // A car object is named after its asset; a player reads the car's caption.
            const auto preset = B::Assets().Find<GameBalance::CarPreset>(car->gameObject()->name());
            row.car = preset ? preset->CarCaption() : car->gameObject()->name();
        }
        row.totalTime = statistic.TotalRaceTime();
        row.bestLap = statistic.BestLapTime();
        row.finished = statistic.IsFinished();
        const auto found = m_Entries.find(&statistic);
        if (found != m_Entries.end()) {
            row.laps = found->second.laps;
            row.forceFinished = found->second.forced;
            row.topSpeed = found->second.topSpeed;
            row.outOfWorldTime = found->second.outOfWorldTime;
            if (const PositioningCar* positioning = statistic.PositioningCar())
                row.progress = positioning->ProgressDistance();
        }
        return row;
    }

private:
    struct Entry {
        std::vector<float> laps;
        bool forced = false;
        Ref<CarController> car;
        float topSpeed = 0;
        float outOfWorldTime = 0;
    };
    std::map<const CarStatistic*, Entry> m_Entries;
};

std::vector<Standing> Standings(const RaceRecorder& recorder) {
    std::vector<Standing> rows;
    // Drift rows keep the order in which the race entity lists them, and place is simply the
    // position in this list. Only lap-race rows are sorted below. With neither kind of race the
    // result is empty.
    if (auto* drift = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity())) {
        for (const CarStatisticsDriftRegime* statistic : drift->DriftStatistics()) {
            Standing row = recorder.Row(*statistic);
            row.drift = true;
            row.totalScore = statistic->TotalScore();
            row.bestScore = statistic->BestScore();
            rows.push_back(row);
        }
    } else if (auto* race = dynamic_cast<RaceEntity*>(GameController::RaceEntity())) {
        for (const CarStatistic* statistic : race->CarsStatistics())
            rows.push_back(recorder.Row(*statistic));
        // The end screen ranks a lap race by total time.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Standing& a, const Standing& b) { return a.totalTime < b.totalTime; });
    }
    return rows;
}

void PrintTable(std::ostream& out, const std::vector<Standing>& rows) {
    // The first row decides the heading and the total column for the whole table, as all rows come
    // from one race entity. An empty list prints the lap-race heading alone.
    const bool drift = !rows.empty() && rows.front().drift;
    char line[256];
    std::snprintf(line, sizeof line, "%-5s %-18s %-14s %-12s %-10s %s\n", "Place", "Name", "Car",
                  drift ? "Points" : "Total time", "Best lap", "Result");
    out << line;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Standing& row = rows[i];
        // The cast drops the fraction, so 1234.9 points print as 1234; the JSON keeps the full
        // score.
        const std::string total = drift ? std::to_string(static_cast<long long>(row.totalScore))
                                        : OtherExtentions::ToStringTime(row.totalTime);
        std::snprintf(line, sizeof line, "%-5zu %-18s %-14s %-12s %-10s %s\n", i + 1, row.name.c_str(),
                      row.car.c_str(), total.c_str(), OtherExtentions::ToStringTime(row.bestLap).c_str(),
                      row.forceFinished ? "force-finished" : (row.finished ? "finished" : "running"));
        out << line;
    }
}

// Empty when written, else the system's reason.
std::string WriteJson(const std::string& path, const Options& options, float simulated,
                      const std::vector<Standing>& rows, const nlohmann::json& reward) {
    nlohmann::json standings = nlohmann::json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Standing& row = rows[i];
        nlohmann::json entry{{"place", i + 1},
                             {"name", row.name},
                             {"car", row.car},
                             {"total_time", row.totalTime},
                             {"best_lap", row.bestLap},
                             {"laps", row.laps},
                             {"finished", row.finished && !row.forceFinished},
                             {"force_finished", row.forceFinished},
                             {"top_speed", row.topSpeed},
                             {"out_of_world_seconds", row.outOfWorldTime},
                             {"progress", row.progress}};
        if (row.drift) {
            entry["total_score"] = row.totalScore;
            entry["best_score"] = row.bestScore;
        }
        standings.push_back(entry);
    }
    nlohmann::json document{{"track", options.race.track},
                            {"seed", options.race.seed},
                            {"simulated_seconds", simulated},
                            {"standings", standings}};
    document.update(reward);
    errno = 0;
    std::ofstream file(path);
    file << document.dump(2) << '\n';
    file.close();
    if (file) return {};
    return errno != 0 ? std::strerror(errno) : "the write failed";
}

} // namespace

int RunHeadlessRace(const CommandLine& line, std::ostream& out) {
    std::string error;
    const std::optional<Options> options = Parse(line, error);
    if (!options) {
        Log::Error(error);
        return 2;
    }
    int exitCode = 0;
    const std::unique_ptr<RaceLaunch> launch = RaceLaunch::Resolve(options->race, exitCode);
    if (!launch) return exitCode;
    Engine engine;
    if (!launch->Install(engine) || !launch->LoadScenes()) return 1;
    GameController* controller = GameController::Instance();
    RaceRecorder recorder;
    if (auto* race = dynamic_cast<RaceEntity*>(GameController::RaceEntity()))
        for (CarStatistic* statistic : race->CarsStatistics())
            recorder.Watch(*statistic);
    if (auto* drift = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity()))
        for (CarStatisticsDriftRegime* statistic : drift->DriftStatistics())
            recorder.Watch(*statistic);

    while (!GameController::RaceIsEnded()) {
        if (Time::time() >= options->maxSeconds) {
            Log::Warning("Time limit reached: the race is ended for every car");
            controller->EndGame();
            break;
        }
        engine.StepFrame(FrameSeconds);
        recorder.Watch(FrameSeconds);
    }
    const float simulated = Time::time();
    // The end-of-race sequence pays and stores records once the last cars are in, as behind the end screen.
    const EndGameStatistics* results = EndGameResults::Await(engine, FrameSeconds);
    const std::vector<Standing> rows = Standings(recorder);
    PrintTable(out, rows);
    EndGameResults::Print(out, results);
    if (!options->resultsJson.empty())
        if (const std::string problem =
                WriteJson(options->resultsJson, *options, simulated, rows, EndGameResults::Json(results));
            !problem.empty()) {
            Log::Error("Cannot write the results to " + options->resultsJson + ": " + problem);
            return 1;
        }
    return 0;
}
