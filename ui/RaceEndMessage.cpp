/*
 * Shows a closing dialog when the race controller raises its end-of-game event. Start subscribes
 * and keeps a Ref to the controller, OnEndGame builds the text and opens the dialog, and OnDestroy
 * unsubscribes through that same Ref. The text is read from the race's statistics at the moment of
 * the event, so it gives the order and totals as they stand then.
 */
#include "ui/RaceEndMessage.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "common/OtherExtentions.h"
#include "race/CarStatistic.h"
#include "race/CarStatisticsDriftRegime.h"
#include "race/DriftRaceEntity.h"
#include "race/GameController.h"
#include "race/RaceEntity.h"
#include "ui/HudTexts.h"
#include "ui/LoadingScreenUI.h"
#include "ui/MessageBox.h"

#include <algorithm>

namespace {

std::string Ordinal(int place) {
    const int tens = place % 100, ones = place % 10;
    // The last two digits are tested before the last one, because 11 to 13 break the pattern: 112
    // gives tens 12 and "112th", while 22 gives ones 2 and "22nd".
    const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                         : ones == 1                ? "st"
                         : ones == 2                ? "nd"
                         : ones == 3                ? "rd"
                                                    : "th";
    return std::to_string(place) + suffix;
}

template <class Statistic> int PlaceOf(const std::vector<Statistic*>& order, const Statistic* player) {
    // The place is the one-based index in the given order, compared by pointer; a player who is
    // not in the list gets 0.
    const auto found = std::find(order.begin(), order.end(), player);
    return found == order.end() ? 0 : static_cast<int>(found - order.begin()) + 1;
}

} // namespace

std::string RaceEndMessage::LapRaceText(int place, int cars, float time) {
    return "You finished " + Ordinal(place) + " of " + std::to_string(cars) + "\nTime " +
           OtherExtentions::ToStringTime(time);
}

std::string RaceEndMessage::DriftRaceText(int place, int cars, float points) {
    return "You finished " + Ordinal(place) + " of " + std::to_string(cars) + "\n" +
           HudTexts::PointsText(points) + " points";
}

std::string RaceEndMessage::Message() const {
    // dynamic_cast of a null race gives null, so having no race needs no test of its own. A race
    // of another kind, or one without player statistics, falls through to the next case and at
    // last to the plain sentence.
    if (const auto* drift = dynamic_cast<const DriftRaceEntity*>(GameController::RaceEntity()))
        if (const CarStatisticsDriftRegime* player = drift->PlayerDriftStatistics())
            return DriftRaceText(PlaceOf(drift->DriftStatistics(), player),
                                 static_cast<int>(drift->DriftStatistics().size()), player->TotalScore());
    if (const auto* race = dynamic_cast<const RaceEntity*>(GameController::RaceEntity()))
        if (const CarStatistic* player = race->PlayerStatistics())
            return LapRaceText(PlaceOf(race->CarsStatistics(), player),
                               static_cast<int>(race->CarsStatistics().size()), player->TotalRaceTime());
    return "The race is over";
}

void RaceEndMessage::Start() {
    if (GameController* controller = GameController::Instance()) {
        controller->OnEndGameAction.Add(this, [this] { OnEndGame(); });
        m_Subscribed = controller;
    }
}

void RaceEndMessage::OnEndGame() {
    MessageBox::Show(
        Message(), nullptr,
        [] { LoadingScreenUI::LoadScene(B::GameSettings().MainMenuSceneName(), LoadSceneMode::Single); }, "",
        "Main menu");
}

void RaceEndMessage::OnDestroy() {
    if (GameController* controller = m_Subscribed.Get()) controller->OnEndGameAction.Remove(this);
}
