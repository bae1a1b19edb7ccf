#pragma once
// The lap race's end-of-race sequence: the cars by total time with the gaps to the winner, the place
// money, the track completed by a win, the stored race time and best lap compared with this race's
// (an equal time is not a record), and the lifetime driving time and distance.
#include "race/EndGameStatistics.h"

class RaceEndGameStatistics : public EndGameStatistics {
public:
    const std::string& RaceTimeText() const { return m_RaceTimeText; }
    const std::string& BestLapText() const { return m_BestLapText; }
    const ResultText& PrevRaceTimeText() const { return m_PrevRaceTimeText; }
    const ResultText& PrevBestLapText() const { return m_PrevBestLapText; }

    // Compares `time` with the stored `record` (about 0: none yet): "{record}\n{sign}{|difference|}",
    // better (and to be stored) when there was none or the time is strictly smaller.
    static ResultText CompareWithRecord(float record, float time);

protected:
    Routine ShowEndGameSequence() override;

private:
    std::string m_RaceTimeText;
    std::string m_BestLapText;
    ResultText m_PrevRaceTimeText;
    ResultText m_PrevBestLapText;
};
