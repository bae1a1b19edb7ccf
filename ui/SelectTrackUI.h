#pragma once
// The track window: browses the game's tracks (or the online rooms' tracks), showing each one's name,
// laps, mode and outline with its lock state; the select button opens the car window for an unlocked
// track (or hands the track to a room screen that asked for one), buys a priced one, or names the track
// that opens it.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/BrowseInput.h"
#include "ui/BrowseList.h"
#include "ui/WindowWithShopLogic.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class Button;
class Text;
class UiImage;
class UiPolyline;
template <class T> class AssetRef;
namespace GameBalance {
class TrackPreset;
}

class SelectTrackUI : public WindowWithShopLogic {
public:
    using TrackAction = std::function<void(GameBalance::TrackPreset&)>;

    Ref<Button> NextTrackButton;
    Ref<Button> PrevTrackButton;
    Ref<UiPolyline> TrackPath; // the outline
    float MaxRadius = 1.5f;    // the outline's largest coordinate
    Ref<Window> SelectCarkWindow;
    float PathStep = 10; // m between the outline's points
    Ref<UiImage> TrackIcon;
    Ref<Text> TrackNameText;
    Ref<Text> LapCountText;
    Ref<Text> RegimeText;
    Ref<UiImage> RegimeImage;
    TrackAction OnSelectTrackAction; // set by a room screen; cleared by Open

    // Where a track's visual route comes from (its layout, by default); tests hand their own.
    std::function<std::vector<Vector3>(const GameBalance::TrackPreset&)> VisualRoute;

    void Open() override;
    void NextTrack();
    void PrevTrack();
    void SelectTrack(GameBalance::TrackPreset& track);
    void OnSelect() override;

    std::vector<AssetRef<GameBalance::TrackPreset>>& Tracks() const;
    GameBalance::TrackPreset* CurrentTrackPreset() const { return m_CurrentTrackPreset; }
    int CurrentTrackIndex() { return m_List.Index(static_cast<int>(Tracks().size())); }
    // How many outlines have been worked out (each track's once).
    std::size_t OutlinesBuilt() const { return m_Outlines.size(); }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Step(int delta);
    const std::vector<Vector3>& Outline(const GameBalance::TrackPreset& track);

    GameBalance::TrackPreset* m_CurrentTrackPreset = nullptr;
    BrowseList m_List;
    BrowseInput m_Input;
    std::map<std::string, std::vector<Vector3>> m_Outlines; // by track asset name, built once each
};
