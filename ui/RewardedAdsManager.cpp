/*
 * Turns a press of the bonus or extra-life button into a promotion panel or a rewarded video, and
 * a finished video into the matching completed event. Both buttons meet in ShowAd, and both
 * results meet in HandleResult. The ready flag allows one video at a time: Start raises it, ShowAd
 * lowers it and HandleResult raises it again.
 */
#include "ui/RewardedAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void RewardedAdsManager::Start() {
    vantorShown = false;
    RewardedVideo* service = RewardedVideo::Active();
    if (service && service->IsSupported()) {
        service->Initialize(gameId);
        ready = true;
        // Asking starts the placement's load, so a video is there by the time the race is over.
        service->IsReady(placementId);
    }
    if (Button* button = m_ButtonBonus.Get()) button->onClick.Add(this, [this] { ShowBonusAd(); });
    if (Button* button = m_ButtonExtraLife.Get()) button->onClick.Add(this, [this] { ShowExtraLifeAd(); });
}

void RewardedAdsManager::OnDestroy() {
    if (Button* button = m_ButtonBonus.Get()) button->onClick.Remove(this);
    if (Button* button = m_ButtonExtraLife.Get()) button->onClick.Remove(this);
}

bool RewardedAdsManager::isReady() const {
    RewardedVideo* service = RewardedVideo::Active();
    return service && service->IsReady(placementId);
}

void RewardedAdsManager::ShowBonusAd() {
    ShowAd(true);
}

void RewardedAdsManager::ShowExtraLifeAd() {
    ShowAd(false);
}

void RewardedAdsManager::ShowAd(bool forBonus) {
    // The panel takes the place of one request only. The bonus flag remembers which button opened
    // it, for RewardPlayer to choose the event; ready is untouched, so the next press can go on to
    // a video.
    if (!vantorShown && m_VantorPromo) {
        ShowVantorAd();
        vantorShown = true;
        bonus = forBonus;
        return;
    }
    RewardedVideo* service = RewardedVideo::Active();
    if (!ready || !service) return;
    // Lowered before Show, so a second press during the clip returns above, and a result delivered
    // from within Show would not have its ready overwritten.
    ready = false;
    // The result may come after this screen is gone (a clip that outlives its scene): then nobody hears it.
    const Ref<RewardedAdsManager> self(this);
    // The request's kind travels in the callback by value, apart from the bonus flag, which
    // belongs to the panel.
    service->Show(placementId, [self, forBonus](ShowResult result) {
        if (RewardedAdsManager* manager = self.Get())
            forBonus ? manager->HandleShowBonusResult(result) : manager->HandleShowExtraLifeResult(result);
    });
}

void RewardedAdsManager::ShowVantorAd() {
    if (GameObject* panel = m_VantorPromo.Get()) panel->SetActive(true);
}

void RewardedAdsManager::RewardPlayer() {
    (bonus ? bonusVideoCompletedEvent : extraLifeVideoCompletedEvent).Invoke();
}

void RewardedAdsManager::HandleShowBonusResult(ShowResult result) {
    HandleResult(result, bonusVideoCompletedEvent);
}

void RewardedAdsManager::HandleShowExtraLifeResult(ShowResult result) {
    HandleResult(result, extraLifeVideoCompletedEvent);
}

void RewardedAdsManager::HandleResult(ShowResult result, Event<>& completed) {
    switch (result) {
    case ShowResult::Failed:
        Log::Error("Video failed to show");
        break;
    case ShowResult::Skipped:
        Log::Warning("Video was skipped - Do NOT reward the player");
        break;
    case ShowResult::Finished:
        Log::Info("Video completed - Offer a reward to the player");
        completed.Invoke();
        break;
    }
    // Raised after each outcome, failures included, so the player can try again. Listeners of the
    // completed event run before this and still find ready false.
    ready = true;
}
