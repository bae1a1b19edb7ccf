/*
 * Awake shows one of the two prompts, then Update polls AnyInput each frame until it first returns
 * true, after which m_Done closes that path.
 */
#include "ui/AttentionUI.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/LoadingScreenUI.h"
#include "ui/SoundControllerInUI.h"

bool AttentionUI::AnyInput() {
    if (Input::touchCount() > 0 || Input::anyKey()) return true;
    for (int button = 0; button < GamepadButtonCount; ++button)
        if (Input::GetJoystickButton(button)) return true;
    return false;
}

void AttentionUI::Awake() {
    const bool mobile = Input::isMobile();
    if (GameObject* pc = PCTextObject.Get()) pc->SetActive(!mobile);
    if (GameObject* phone = MobileTextObject.Get()) phone->SetActive(mobile);
}

void AttentionUI::Update() {
    if (m_Done || !AnyInput()) return;
    // Set before anything else, so an Update that still runs after Destroy can't load the scene
    // twice.
    m_Done = true;
    Destroy(this);
    SoundControllerInUI::PlayAudioClip(ClickClip);
    LoadingScreenUI::LoadScene(NextSceneName, LoadSceneMode::Single);
}
