#pragma once
// The best-results window: the player's lifetime figures (best total, best drift with its car, total
// driving time, distance) and, for every track, its best race time and best lap, read when it opens.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "ui/WindowWithShowHideAnimators.h"

#include <string>

class RectTransform;
class Text;

class BestResultsUI final : public WindowWithShowHideAnimators {
public:
    Ref<Text> BestTotalScoreText;
    Ref<Text> BestScoreText;
    Ref<Text> BestRaceTimeText;
    Ref<Text> TotalDistanceText;
    Template TrackRowRef;                // one track's row: a TrackResultRow on a rect
    Ref<RectTransform> TrackRows;        // where the rows go
    std::string NoTimeText = "--:--:--"; // a track not finished yet
    float RowSpacing = 36;               // from one track's row to the next, units

    void Open() override;

private:
    void FillTracks();
    bool m_RowsMade = false;
};

// One row of the results window: the track's caption, its mode and its two best times.
class TrackResultRow final : public Behaviour {
public:
    Ref<Text> TrackText;
    Ref<Text> RegimeText;
    Ref<Text> RaceTimeText;
    Ref<Text> LapTimeText;
};
