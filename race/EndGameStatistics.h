#pragma once
// The end-of-race sequence of a mode scene, apart from how it looks: on the race controller's end it
// waits for every car, lists the order, pays the player, completes the track on a win, stores records
// and lifetime totals, and offers the reward a second time for a watched video. The end screens show
// what it filled in; the headless runner reports it. RaceEndGameStatistics and DriftEndGameStatistics
// are the two modes' sequences.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

// A result text and how it is coloured: a new record (or a lifetime total that grew) is drawn in the
// screen's better colour, anything else in its worse colour.
struct ResultText {
    std::string text;
    bool better = false;
};

// One row of the results: the shown name and the time or points beside it.
struct EndGameRow {
    int place = 0; // 1 = first
    std::string name;
    std::string value;
};

class EndGameStatistics : public Behaviour {
public:
    // Names of the records a race can set, as the results report them.
    static constexpr const char* RaceTimeRecord = "race_time";
    static constexpr const char* BestLapRecord = "best_lap";
    static constexpr const char* BestScoreRecord = "best_score";
    // Names in the game services' identifier table of what a race reports.
    static constexpr const char* FirstRaceAchievement = "achievement_first_race";
    static constexpr const char* FirstWinAchievement = "achievement_first_win";
    static constexpr const char* DriftRecordAchievement = "achievement_drift_record";
    static constexpr const char* DriftLeaderboard = "leaderboard_race_track_drift";

    Event<> OnShow;    // the race is over: the screen appears (its sequence still waits for the cars)
    Event<> OnResults; // the sequence has paid and filled everything in

    int money = 0; // money awarded for this race (paid once, and once more after a watched video)

    bool HasResults() const { return m_HasResults; }
    const std::vector<EndGameRow>& Rows() const { return m_Rows; }
    bool TrackCompleted() const { return m_TrackCompleted; }
    const std::vector<std::string>& NewRecords() const { return m_NewRecords; }
    // "+${0}": the money of this race, twice it once the video has paid.
    const std::string& MoneyCaptionText() const { return m_MoneyCaptionText; }
    bool BonusPaid() const { return m_BonusPaid; }

    // The race controller's end: shows the screen and starts the sequence (once).
    void OnEndGame();
    // A finished rewarded video pays the reward a second time, once per race and only after it was paid.
    void OnBonusVideoCompleted();

protected:
    void Start() override;
    void OnDestroy() override;

    virtual Routine ShowEndGameSequence() = 0;

    // Pays `reward` (the balance never wraps) and sets the caption.
    void PayReward(int reward);
    void CompleteTrack();
    void AddNewRecord(const char* record) { m_NewRecords.emplace_back(record); }
    void FinishResults();
    std::vector<EndGameRow> m_Rows;

private:
    bool m_Subscribed = false;     // OnEndGame is on the controller's end-of-race event
    bool m_Started = false;        // the sequence has been started
    bool m_HasResults = false;     // the sequence has finished
    bool m_TrackCompleted = false; // this race completed the track
    bool m_BonusPaid = false;      // the video's second payment was made
    std::vector<std::string> m_NewRecords;
    std::string m_MoneyCaptionText;
};
