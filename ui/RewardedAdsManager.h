#pragma once
// The rewarded video beside an end screen: asks the service for a video when the bonus (or extra-life)
// button is pressed, shows the cross-promotion panel once instead of the first video when there is one,
// and raises the completed event only for a video watched to the end (or the panel's reward).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/RewardedVideo.h"

#include <string>

class Button;
class GameObject;

class RewardedAdsManager : public Behaviour {
public:
    static constexpr const char* DefaultPlacementId = "rewardedVideo";

    std::string gameId;            // the service's id of this game (deployment setting)
    Ref<Button> m_ButtonBonus;     // requests the bonus video (the screen's double-money button)
    Ref<Button> m_ButtonExtraLife; // requests the extra-life video; may be absent
    Ref<GameObject> m_VantorPromo; // cross-promotion panel shown once instead; may be absent
    std::string placementId = DefaultPlacementId;

    Event<> bonusVideoCompletedEvent;     // the bonus video was watched (or the panel granted it)
    Event<> extraLifeVideoCompletedEvent; // the same for the extra life; nothing subscribes to it yet

    bool ready = false;       // a video may be started
    bool vantorShown = false; // the promotion panel has been shown (once per manager)
    bool bonus = false;       // the panel was opened for the bonus (true) or the extra life

    // The service has a video ready for the placement.
    bool isReady() const;
    void ShowBonusAd();
    void ShowExtraLifeAd();
    void ShowVantorAd();
    // Wired to the promotion panel's control.
    void RewardPlayer();
    void HandleShowBonusResult(ShowResult result);
    void HandleShowExtraLifeResult(ShowResult result);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowAd(bool forBonus);
    void HandleResult(ShowResult result, Event<>& completed);
};
