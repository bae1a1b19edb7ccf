#pragma once
// The attention screen the game opens with: the desktop or the phone prompt, and on any key, mouse
// button, gamepad button or touch the click and the load of the next scene (the main menu), once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

class AudioClip;
class GameObject;

class AttentionUI final : public Behaviour {
public:
    std::shared_ptr<AudioClip> ClickClip;
    std::string NextSceneName = "MainMenuScene";
    Ref<GameObject> PCTextObject;
    Ref<GameObject> MobileTextObject;

    // Any key, mouse button, gamepad button or touch is held.
    static bool AnyInput();

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_Done = false; // reacted; the widget is on its way out
};
