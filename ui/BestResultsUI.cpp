/*
 * Copies the player's saved figures into the window's texts on every opening. The track rows are
 * built from the template on the first opening and only refilled after that.
 */
#include "ui/BestResultsUI.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "common/OtherExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playerdata/BestResultsTexts.h"
#include "playerdata/PlayerProfile.h"

namespace {
// A text that isn't wired up in the scene is skipped.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}
} // namespace

// The texts are filled before the base class opens the window, so it never appears with the
// figures of the last opening.
void BestResultsUI::Open() {
    const BestResultsTexts texts = BestResultsTexts::FromProfile();
    SetText(BestTotalScoreText, texts.bestTotalScore);
    SetText(BestScoreText, texts.bestScore);
    SetText(BestRaceTimeText, texts.bestRaceTime);
    SetText(TotalDistanceText, texts.totalDistance);
    FillTracks();
    WindowWithShowHideAnimators::Open();
}

// Without a parent this returns before m_RowsMade is set, so a later opening can still build the
// rows.
void BestResultsUI::FillTracks() {
    RectTransform* parent = TrackRows.Get();
    if (!parent) return;
    if (!m_RowsMade) {
        m_RowsMade = true;
        for (std::size_t i = 0; i < B::GameSettings().Tracks().size(); ++i) {
            GameObject* row =
                TrackRowRef.Instantiate(Vector3::zero(), Quaternion::identity(), parent->transform());
            if (auto* rect = row ? row->GetComponent<RectTransform>() : nullptr) {
                rect->SetAnchors({0.5f, 1}, {0.5f, 1});
                rect->SetPivot({0.5f, 1});
                // Rows hang from the top centre of the parent: at a spacing of 36, row 2 sits at
                // -72.
                rect->SetAnchoredPosition({0, -RowSpacing * static_cast<float>(i)});
            }
        }
    }
    // Rows and tracks are paired by position, so the row order must follow the track list. The
    // loop ends with the shorter of the two.
    const std::vector<TrackResultRow*> rows = parent->GetComponentsInChildren<TrackResultRow>(true);
    const auto& tracks = B::GameSettings().Tracks();
    for (std::size_t i = 0; i < rows.size() && i < tracks.size(); ++i) {
        const GameBalance::TrackPreset& track = *tracks[i];
        const GameBalance::RegimeSettings* mode = track.RegimeSettings();
        const float raceTime = PlayerProfile::GetRaceTimeForTrack(track);
        const float lapTime = PlayerProfile::GetBestLapForTrack(track);
        SetText(rows[i]->TrackText, track.TrackName());
        SetText(rows[i]->RegimeText, mode ? mode->RegimeCaption() : "");
        // A time of 0 means there is no result yet.
        SetText(rows[i]->RaceTimeText, raceTime > 0 ? OtherExtentions::ToStringTime(raceTime) : NoTimeText);
        SetText(rows[i]->LapTimeText, lapTime > 0 ? OtherExtentions::ToStringTime(lapTime) : NoTimeText);
    }
}
