#pragma once
// The drift race's end-of-race sequence: the cars by points, the place and point money, the track
// completed only by a clear lead (a tie does not complete it), and the lifetime points, best drift,
// driving time and distance with what this race added. A debug start shows results with no money.
#include "race/EndGameStatistics.h"

class DriftEndGameStatistics : public EndGameStatistics {
public:
    const std::string& EndTotalScoreText() const { return m_EndTotalScoreText; }
    const std::string& EndBestScoreText() const { return m_EndBestScoreText; }
    const std::string& EndTotalTimeText() const { return m_EndTotalTimeText; }
    const std::string& TotalDistanceText() const { return m_TotalDistanceText; }
    const ResultText& PrevTotalScoreText() const { return m_PrevTotalScoreText; }
    const ResultText& PrevBestScoreText() const { return m_PrevBestScoreText; }
    const ResultText& PrevRaceTimeText() const { return m_PrevRaceTimeText; }
    const ResultText& PrevTotalDistanceText() const { return m_PrevTotalDistanceText; }

    // Points as the screens print them: a whole number, no grouping ("########0").
    static std::string PointsText(float points);

protected:
    Routine ShowEndGameSequence() override;

private:
    std::string m_EndTotalScoreText;
    std::string m_EndBestScoreText;
    std::string m_EndTotalTimeText;
    std::string m_TotalDistanceText;
    ResultText m_PrevTotalScoreText;
    ResultText m_PrevBestScoreText;
    ResultText m_PrevRaceTimeText;
    ResultText m_PrevTotalDistanceText;
};
