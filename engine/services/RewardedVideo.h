#pragma once
// The rewarded-video service, served locally: there is no ad network, so a "video" is a short house clip
// the game hands over (an animated card for another track or car, with a countdown and a skip button);
// the player's choice while it plays is the result. A placement is ready a short load after it is first
// asked for and again after each show. One per process once activated; results are delivered on the main
// thread. A forced outcome (the --ads flag) replaces the clip for tests and scripted runs.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class ShowResult { Failed, Skipped, Finished };

// What --ads asks for: the real clip, or a result given at once, or no video ever ready.
enum class AdsOutcome { Clip, Finish, Skip, Fail, None };

// "finish", "skip", "fail" or "none"; none for any other text.
std::optional<AdsOutcome> ParseAdsOutcome(std::string_view text);

// Plays a clip full screen and reports how the player left it. Implemented by the game, which knows what
// to advertise; the service knows nothing of cars or tracks.
class IRewardedVideoClip {
public:
    virtual ~IRewardedVideoClip() = default;
    // `done` is called once, on the main thread, when the clip ends (finished or skipped) or cannot play.
    virtual void Play(std::function<void(ShowResult)> done) = 0;
};

struct RewardedVideoConfig {
    AdsOutcome outcome = AdsOutcome::Clip;
    float loadSeconds = 1.5f;      // real seconds until a placement is ready
    std::function<double()> clock; // real seconds; none: the engine's unscaled time
};

class RewardedVideo {
public:
    using ResultCallback = std::function<void(ShowResult)>;

    explicit RewardedVideo(RewardedVideoConfig config);

    // Makes `config` the process's service, replacing any earlier one.
    static RewardedVideo& Activate(RewardedVideoConfig config);
    // The active service, or null before Activate.
    static RewardedVideo* Active();
    static void Deactivate();

    // Videos can be shown on this device (always, unless --ads none).
    bool IsSupported() const { return m_Config.outcome != AdsOutcome::None; }
    // Starts the service for the game `gameId`; an empty id is refused (logged).
    void Initialize(std::string_view gameId);
    bool IsInitialized() const { return !m_GameId.empty(); }
    // A video is ready to show on `placementId` (the first question starts its load).
    bool IsReady(std::string_view placementId);
    // Shows the placement: `result` gets failed (not ready, not initialised, no clip), skipped or finished.
    void Show(std::string_view placementId, ResultCallback result);
    bool IsShowing() const { return m_Showing; }

    // The game's clip player; null leaves only the forced outcomes (a real show then fails). A clip
    // taken away while it plays ends that show unreported.
    void SetClip(IRewardedVideoClip* clip);
    IRewardedVideoClip* Clip() const { return m_Clip; }
    const RewardedVideoConfig& Config() const { return m_Config; }

private:
    double Now() const;
    void StartLoad(const std::string& placementId) { m_LoadStarted[placementId] = Now(); }

    RewardedVideoConfig m_Config;
    std::string m_GameId;                                     // set by Initialize
    std::map<std::string, double, std::less<>> m_LoadStarted; // placement -> when its load began
    IRewardedVideoClip* m_Clip = nullptr;                     // the game's clip player
    bool m_Showing = false;                                   // a clip is on screen
    static std::unique_ptr<RewardedVideo> s_Active;
};
