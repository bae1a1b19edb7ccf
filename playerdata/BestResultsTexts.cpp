/*
 * Formats profile values into the four strings of the best-results window. The result is a
 * snapshot: later changes to the profile do not reach it until FromProfile is called again.
 */
#include "playerdata/BestResultsTexts.h"

#include "common/TextFormat.h"
#include "common/TimeText.h"
#include "playerdata/PlayerProfile.h"

BestResultsTexts BestResultsTexts::FromProfile() {
    BestResultsTexts texts;
    texts.bestTotalScore = std::to_string(PlayerProfile::TotalScore());
    texts.bestScore = FormatText(
        "{0}: {1}", {PlayerProfile::BestScoreCar(), static_cast<long long>(PlayerProfile::BestScore())});
    texts.bestRaceTime = OtherExtentions::ToStringTime(PlayerProfile::RaceTime());
    texts.totalDistance = FormatText("{0}", {static_cast<double>(PlayerProfile::TotalDistance())});
    return texts;
}
