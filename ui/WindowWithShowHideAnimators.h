#pragma once
// The concrete window base: Open activates the object and runs the show sequence (the first time after a
// short delay, then the "Show" trigger and the show sound); Close runs the hide sequence ("Hide" trigger,
// hide sound, a delay for the animation, then the object goes inactive). The delays run in real time, so
// windows work while the game is paused.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/Window.h"

#include <memory>

class AudioClip;
class Selectable;
class WindowAnimator;

class WindowWithShowHideAnimators : public Window {
public:
    float DellayFirstShow = 0.3f;        // before the very first show, s of real time
    float DellayToDesableGO = 0.3f;      // from the hide trigger to deactivating the object, s of real time
    std::shared_ptr<AudioClip> ShowClip; // may be empty
    std::shared_ptr<AudioClip> HideClip; // may be empty
    Ref<Selectable> FirstSelected;       // takes the keyboard and gamepad focus when the window opens

    void Open() override;
    void Close() override;
    void StopCoroutine();

    bool IsInitialized() const { return m_IsInitialized; }
    // A show or hide sequence is running.
    bool InTransition() const { return static_cast<bool>(ShowHideCoroutine); }

protected:
    WindowWithShowHideAnimators() = default;

private:
    Routine FirstShowSequence();
    void Show();
    Routine HideSequence();
    WindowAnimator* Animator();

    RoutineHandle ShowHideCoroutine; // the running show or hide sequence
    bool m_IsInitialized = false;    // the first show's delay is over
    bool m_AnimatorLooked = false;   // _Animator has been looked up
    Ref<WindowAnimator> _Animator;   // the window object's animator, if any
};
