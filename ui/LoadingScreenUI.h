#pragma once
// The loading overlay: made from the template named by ResourcesSettings.m_LoadingScreenUI when a load
// starts, kept across scene loads, showing "Loading: N%" as the scene builds (a race: 0-70 % for the
// track scene, 70-100 % for its mode scene), then fading out and going. A second load asked for while
// one runs is refused with a warning.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <memory>
#include <string>

class Text;
class UiImage;

class LoadingScreenUI final : public Behaviour {
public:
    Ref<Text> LoadedProcentText;  // "Loading: N%"
    Ref<UiImage> BackGroundInage; // the full-screen backdrop
    Ref<Text> TrackNameText;      // the track's caption while a race loads (may be absent)
    Ref<Text> RegimeNameText;     // the mode's caption while a race loads (may be absent)
    Ref<UiImage> ProgressImage;   // a bar filled to the percentage (may be absent)
    float HideObjectsTime = 0.5f; // fade-out, s

    static void LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    // The track scene alone, then its mode scene added to it.
    static void LoadScene(const std::string& sceneName, const std::string& regimeSceneName);
    static void ReloadCurrentScene();
    // For a race loaded without the overlay (straight from the command line): what a restart reloads.
    static void SetCurrentScenes(std::string sceneName, std::string regimeSceneName) {
        s_CurrentLevelName = std::move(sceneName);
        s_CurrentRegimeSceneName = std::move(regimeSceneName);
    }

    // False from the start of a load until its last scene is in and the fade begins.
    static bool IsLoaded() { return s_IsLoaded; }
    static LoadingScreenUI* Instance() { return s_Instance.Get(); }
    static const std::string& CurrentLevelName() { return s_CurrentLevelName; }
    static const std::string& CurrentRegimeSceneName() { return s_CurrentRegimeSceneName; }

    // The percentage shown for a load's progress (0..1) within its share of the whole.
    static int Procent(float startFraction, float progress, float multiplier);

private:
    // Makes the overlay; null (with the warning or error logged) when a load already runs or there is
    // no template.
    static LoadingScreenUI* Begin();
    Routine Progress(std::shared_ptr<AsyncOperation> load, float startFraction, float multiplier,
                     bool destroy, std::function<void()> completed);
    void ShowProcent(int procent);
    void ShowRaceNames();

    inline static bool s_IsLoaded = true;
    inline static Ref<LoadingScreenUI> s_Instance;
    inline static std::string s_CurrentLevelName;
    inline static std::string s_CurrentRegimeSceneName;
};
