/*
 * Offers videos per placement: a load timer decides when one is ready, and a show ends in a forced
 * result or in the game's clip. Initialize has to come first; the first IsReady for a placement
 * then starts its timer, and Show goes through the same check. A show that passes it restarts the
 * timer when it reports.
 */
#include "engine/services/RewardedVideo.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

std::unique_ptr<RewardedVideo> RewardedVideo::s_Active;

std::optional<AdsOutcome> ParseAdsOutcome(std::string_view text) {
    if (text == "finish") return AdsOutcome::Finish;
    if (text == "skip") return AdsOutcome::Skip;
    if (text == "fail") return AdsOutcome::Fail;
    if (text == "none") return AdsOutcome::None;
    return std::nullopt;
}

RewardedVideo::RewardedVideo(RewardedVideoConfig config) : m_Config(std::move(config)) {}

RewardedVideo& RewardedVideo::Activate(RewardedVideoConfig config) {
    s_Active = std::make_unique<RewardedVideo>(std::move(config));
    return *s_Active;
}

RewardedVideo* RewardedVideo::Active() {
    return s_Active.get();
}

void RewardedVideo::Deactivate() {
    s_Active.reset();
}

void RewardedVideo::SetClip(IRewardedVideoClip* clip) {
    // Handing over the same clip again leaves a running show alone.
    if (clip != m_Clip) m_Showing = false;
    m_Clip = clip;
}

double RewardedVideo::Now() const {
    return m_Config.clock ? m_Config.clock() : static_cast<double>(Time::unscaledTime());
}

void RewardedVideo::Initialize(std::string_view gameId) {
    if (gameId.empty()) {
        Log::Error("Rewarded video: no game id configured; no videos will be shown");
        return;
    }
    m_GameId = gameId;
}

bool RewardedVideo::IsReady(std::string_view placementId) {
    if (!IsSupported() || !IsInitialized() || m_Showing || placementId.empty()) return false;
    const auto found = m_LoadStarted.find(placementId);
    if (found == m_LoadStarted.end()) {
        StartLoad(std::string(placementId));
        return false;
    }
    // With a load of 1.5 seconds, a first question at 10.0 answers false and the placement is
    // ready from 11.5.
    return Now() - found->second >= m_Config.loadSeconds;
}

void RewardedVideo::Show(std::string_view placementId, ResultCallback result) {
    if (!IsReady(placementId)) {
        Log::Warning("Rewarded video: placement \"" + std::string(placementId) + "\" has no video ready");
        if (result) result(ShowResult::Failed);
        return;
    }
    // The placement loads its next video once this one has been seen.
    const std::string placement(placementId);
    // Clears the flag and restarts the load before calling `result`, so the callback finds no show
    // running. The placement is held as a string because the caller's view may be gone by the time
    // a clip ends.
    auto report = [this, placement, result = std::move(result)](ShowResult shown) {
        m_Showing = false;
        StartLoad(placement);
        if (result) result(shown);
    };
    switch (m_Config.outcome) {
    case AdsOutcome::Finish:
        report(ShowResult::Finished);
        return;
    case AdsOutcome::Skip:
        report(ShowResult::Skipped);
        return;
    case AdsOutcome::Fail:
        report(ShowResult::Failed);
        return;
    case AdsOutcome::None:
    case AdsOutcome::Clip:
        break;
    }
    if (!m_Clip) {
        Log::Error("Rewarded video: the game gave no clip to show");
        report(ShowResult::Failed);
        return;
    }
    // Set before Play, because a clip that cannot play may report at once, and setting the flag
    // afterwards would leave it on.
    m_Showing = true;
    m_Clip->Play(std::move(report));
}
