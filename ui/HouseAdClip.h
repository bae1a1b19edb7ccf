#pragma once
// The rewarded video as this game shows it: a full-screen card advertising one of the game's own tracks
// or cars (one the player does not have yet, when there is one), coming in with its animation, a
// countdown of the seconds left and a skip button that appears after a delay. Watching to the end is a
// finished video; the skip button (or the back key) skips it. Runs on real time, so a paused game plays
// it too.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/RewardedVideo.h"
#include "engine/ui/UiLayout.h"

#include <functional>
#include <string>

class Button;
class Text;
class UiPolyline;

class HouseAdClip final : public Behaviour, public IRewardedVideoClip {
public:
    static constexpr const char* LayoutName = "HouseAd";

    float ClipSeconds = 5;      // the whole clip, s of real time
    float SkipAfterSeconds = 2; // until the skip button shows

    // The clip's card from its layout under `parent` (a canvas over everything), hidden until played.
    static HouseAdClip* Create(RectTransform& parent, const std::string& layoutFolder);

    void Play(std::function<void(ShowResult)> done) override;
    bool IsPlaying() const { return static_cast<bool>(m_Done); }
    void Skip();
    // What the card advertises this time: "TRACK" or "CAR" and the item's name.
    const std::string& Featured() const { return m_Featured; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Feature();
    void End(ShowResult result);

    UiLayout m_Layout;
    Ref<Text> m_Kind, m_Name, m_Details, m_Countdown;
    Ref<UiPolyline> m_Outline;
    Ref<Button> m_SkipButton;
    std::function<void(ShowResult)> m_Done; // set while playing
    double m_Started = 0;                   // real time the clip began
    int m_Shown = 0;                        // which item comes next
    std::string m_Featured;
};
