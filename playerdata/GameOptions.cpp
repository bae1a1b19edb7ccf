#include "playerdata/GameOptions.h"

#include "balance/B.h"
#include "balance/GraphicsSettings.h"
#include "balance/SoundSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/storage/Storage.h"

Event<int> GameOptions::OnControlChanged;
Event<> GameOptions::OnQualityChanged;
// Neither this pointer nor the mixer's is owned here: whoever installs an object must put null
// back before destroying it.
IQualitySettings* GameOptions::s_Quality = nullptr;
IAudioMixer* GameOptions::s_Mixer = nullptr;

namespace {

constexpr const char* ControlKey = "Control";
constexpr const char* CameraIndexKey = "CameraIndex";
constexpr const char* QualityKey = "Quality";
constexpr const char* MuteKey = "Mute";
constexpr const char* EnableAIKey = "EnableAI";
constexpr float MixerTransitionSeconds = 0.5f;
// Shader level of detail of a quality level: 100 per level above a base of 200.
constexpr int LodPerQualityLevel = 100;
constexpr int LodBase = 200;

PreferenceStore& Prefs() {
    return Storage::Preferences();
}

// A bool option is 1 or 0 and reads true only for 1.
bool GetBool(const char* key, bool defaultValue) {
    return Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(const char* key, bool value) {
    Prefs().SetInt(key, value ? 1 : 0);
}

bool GameIsPaused() {
    // Without a running engine the game counts as not paused, and the check must come first
    // because the time scale is read from the current engine.
    return Engine::HasCurrent() && Mathf::Approximately(Engine::Current().time().timeScale(), 0.0f);
}

NoQualitySettings& FallbackQuality() {
    // Created on first use and kept until the program exits, so the returned reference stays
    // valid.
    static NoQualitySettings quality;
    return quality;
}

} // namespace

int GameOptions::CurrentControl() {
    return Prefs().GetInt(ControlKey, 0);
}

void GameOptions::SetCurrentControl(int control) {
    Prefs().SetInt(ControlKey, control);
    // Raised after the store is written, so a listener that calls CurrentControl() reads the new
    // scheme.
    OnControlChanged.Invoke(control);
}

int GameOptions::ActiveCameraIndex() {
    return Prefs().GetInt(CameraIndexKey, 0);
}
void GameOptions::SetActiveCameraIndex(int index) {
    Prefs().SetInt(CameraIndexKey, index);
}

int GameOptions::CurrentQuality() {
    // While no level is stored, the renderer's own level is the answer. OnLoadScene then hands
    // that same level back, so nothing is changed, stored or announced.
    return Prefs().HasKey(QualityKey) ? Prefs().GetInt(QualityKey) : Quality().GetQualityLevel();
}

void GameOptions::SetCurrentQuality(int level) {
    IQualitySettings& quality = Quality();
    // Compares with the renderer, not with the store: at start-up a stored 2 with the renderer at
    // 0 is applied, written again and announced.
    if (quality.GetQualityLevel() != level) {
        quality.SetQualityLevel(level);
        Prefs().SetInt(QualityKey, level);
        OnQualityChanged.Invoke();
    }
    quality.SetTargetFrameRate(B::GraphicsSettings().TargetFPS(quality.IsMobilePlatform()));
    // Level 0 gives 200 and level 3 gives 500.
    quality.SetGlobalMaximumLOD(LodPerQualityLevel * level + LodBase);
}

bool GameOptions::SoundIsMute() {
    return GetBool(MuteKey, false);
}

void GameOptions::SetSoundIsMute(bool mute) {
    SetBool(MuteKey, mute);
    // Must follow the write, because the mixer update reads the mute flag back from the store.
    UpdateAudioMixer();
}

// A stored 5 is on here, whereas GetBool would read it as off.
bool GameOptions::EnableAI() {
    // Only a stored 0 turns the opponents off: a damaged value must not quietly empty every race.
    return Prefs().GetInt(EnableAIKey, 1) != 0;
}
void GameOptions::SetEnableAI(bool enable) {
    SetBool(EnableAIKey, enable);
}

void GameOptions::UpdateAudioMixer() {
    const GameBalance::SoundSettings& sound = B::SoundSettings();
    const std::string& snapshot = SoundIsMute()    ? sound.MuteSnapshot()
                                  : GameIsPaused() ? sound.PauseSnapshot()
                                                   : sound.StandartSnapshot();
    if (snapshot.empty()) return;
    static NoAudioMixer silent;
    (s_Mixer ? *s_Mixer : static_cast<IAudioMixer&>(silent))
        .TransitionToSnapshot(snapshot, MixerTransitionSeconds);
}

void GameOptions::OnLoadScene() {
    UpdateAudioMixer();
    SetCurrentQuality(CurrentQuality());
}

void GameOptions::SetQualitySettings(IQualitySettings* quality) {
    s_Quality = quality;
}
void GameOptions::SetAudioMixer(IAudioMixer* mixer) {
    s_Mixer = mixer;
}
IQualitySettings& GameOptions::Quality() {
    return s_Quality ? *s_Quality : FallbackQuality();
}
