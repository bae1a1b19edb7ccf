/*
 * Drives scene loads behind one overlay. Both LoadScene forms get the overlay from Begin, start an
 * asynchronous load held back from activation, and give it to the Progress coroutine, which shows
 * the percentage, lets the scene activate and fades the overlay out. A race chains two such runs:
 * the first keeps the overlay, and its completion callback starts the second. The static instance
 * is the lock that lets one load run at a time, and the static scene names are what a restart
 * loads again.
 */
#include "ui/LoadingScreenUI.h"

#include "balance/B.h"
#include "balance/RegimeSettings.h"
#include "balance/ResourcesSettings.h"
#include "balance/TrackPreset.h"
#include "common/UIExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "race/WorldLoading.h"

#include <cmath>

// Start and share are rounded apart, so the stages of a race meet without a jump: the track stage
// ends at 0 + 70 = 70 and the mode stage starts at 70 + 0 = 70. Half way through the mode scene,
// 0.7, 0.5 and 0.3 give 70 + 15 = 85.
int LoadingScreenUI::Procent(float startFraction, float progress, float multiplier) {
    return static_cast<int>(std::lround(startFraction * 100.0f)) +
           static_cast<int>(std::lround(progress * 100.0f * multiplier));
}

LoadingScreenUI* LoadingScreenUI::Begin() {
    if (s_Instance) {
        Log::Warning("Loading in process!");
        return nullptr;
    }
    const std::string& name = B::ResourcesSettings().LoadingScreenUI();
    const Template* templ = Template::Find(name);
    GameObject* made = templ ? templ->Instantiate(Vector3::zero(), Quaternion::identity()) : nullptr;
    LoadingScreenUI* overlay = made ? made->GetComponent<LoadingScreenUI>() : nullptr;
    if (!overlay) {
        Log::Error("No loading screen template named \"" + name + "\"");
        return nullptr;
    }
    // Set only once the overlay exists. A refused or failed start leaves IsLoaded as it was, so
    // nobody waits for a load that never began.
    s_IsLoaded = false;
    s_Instance = overlay;
    // A Single load removes the old scene's objects; the overlay and its coroutine have to outlive
    // that.
    DontDestroyOnLoad(made);
    overlay->ShowProcent(0);
    return overlay;
}

void LoadingScreenUI::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    LoadingScreenUI* overlay = Begin();
    if (!overlay) return;
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(sceneName, mode);
    // Keeps the scene from activating until Progress allows it. A null load is passed on as it is:
    // Progress then skips its loop and goes straight to the fade.
    if (load) load->allowSceneActivation = false;
    overlay->StartCoroutine(overlay->Progress(std::move(load), 0, 1, true, nullptr));
}

void LoadingScreenUI::LoadScene(const std::string& sceneName, const std::string& regimeSceneName) {
    LoadingScreenUI* overlay = Begin();
    if (!overlay) return;
    // Stored after Begin has succeeded, so a refused request does not change what a restart
    // reloads.
    s_CurrentLevelName = sceneName;
    s_CurrentRegimeSceneName = regimeSceneName;
    overlay->ShowRaceNames();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
    if (load) load->allowSceneActivation = false;
    // The callback runs many frames later, so it holds a reference it can test, and its own copy
    // of the mode scene's name.
    Ref<LoadingScreenUI> self = overlay;
    overlay->StartCoroutine(overlay->Progress(std::move(load), 0, 0.7f, false, [self, regimeSceneName] {
        if (!self) return;
        std::shared_ptr<AsyncOperation> mode =
            SceneManager::LoadSceneAsync(regimeSceneName, LoadSceneMode::Additive);
        if (mode) mode->allowSceneActivation = false;
        // The second stage runs as a new coroutine on the same overlay, from 70 % over the last 30
        // %, and this time removes the overlay.
        self->StartCoroutine(self->Progress(std::move(mode), 0.7f, 0.3f, true, nullptr));
    }));
}

void LoadingScreenUI::ReloadCurrentScene() {
    LoadScene(s_CurrentLevelName, s_CurrentRegimeSceneName);
}

Routine LoadingScreenUI::Progress(std::shared_ptr<AsyncOperation> load, float startFraction, float multiplier,
                                  bool destroy, std::function<void()> completed) {
    // A scene with no builder has logged its error; the overlay still goes so the game stays usable.
    while (load && !load->isDone()) {
        ShowProcent(Procent(startFraction, load->progress(), multiplier));
        // A held load waits at 0.9 and can't finish by itself, so this release is what lets isDone
        // become true. In the track stage the text then reads 63 %.
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await WaitForNextFrame{};
    }
    // Shows the full share even if the load ended between two frames or was null.
    ShowProcent(Procent(startFraction, 1, multiplier));
    // Between stages the overlay stays and IsLoaded stays false, so the race does not count as
    // loaded while its mode scene is missing.
    if (!destroy) {
        if (completed) completed();
        co_return;
    }
    s_IsLoaded = true;
    std::vector<Graphic*> graphics = GetComponentsInChildren<Graphic>();
    // Alpha falls in a line from 1: with 0.5 s, a timer of 0.25 gives 0.5. A fade time of 0 skips
    // the loop, so there is no division by zero.
    for (float timer = HideObjectsTime; timer > 0; timer -= Time::deltaTime()) {
        for (Graphic* graphic : graphics)
            UIExtentions::SetAlpha(graphic, timer / HideObjectsTime);
        co_await WaitForNextFrame{};
    }
    Destroy(gameObject());
    // Reopens Begin. Until here a new load is refused, even during the fade, when IsLoaded is
    // already true.
    s_Instance = nullptr;
    if (completed) completed();
}

void LoadingScreenUI::ShowProcent(int procent) {
    if (LoadedProcentText) LoadedProcentText->SetText("Loading: " + std::to_string(procent) + "%");
    if (ProgressImage) ProgressImage->SetFillAmount(static_cast<float>(procent) / 100.0f);
}

void LoadingScreenUI::ShowRaceNames() {
    const GameBalance::TrackPreset* track = WorldLoading::LoadingTrack();
    const GameBalance::RegimeSettings* mode = WorldLoading::RegimeSettings();
    if (TrackNameText) TrackNameText->SetText(track ? track->TrackName() : "");
    if (RegimeNameText) RegimeNameText->SetText(mode ? mode->RegimeCaption() : "");
}
