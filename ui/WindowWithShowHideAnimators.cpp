/*
 * Runs a window's opening and closing as coroutines. Open and Close each stop the sequence in
 * progress before starting their own, so two never compete over the same object. A sequence clears
 * ShowHideCoroutine when its wait is over, and InTransition reads that handle.
 */
#include "ui/WindowWithShowHideAnimators.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "ui/SoundControllerInUI.h"
#include "ui/WindowAnimator.h"

void WindowWithShowHideAnimators::Open() {
    gameObject()->SetActive(true);
    if (EventSystem* events = EventSystem::current())
        if (FirstSelected) events->SetSelected(FirstSelected.Get());
    // Stops a hide that is still waiting, which would otherwise deactivate the window just
    // reopened.
    StopCoroutine();
    if (m_IsInitialized)
        Show();
    else
        ShowHideCoroutine = StartCoroutine(FirstShowSequence());
}

void WindowWithShowHideAnimators::Close() {
    StopCoroutine();
    // A window already gone has nothing to hide.
    if (!isActiveAndEnabled()) return;
    ShowHideCoroutine = StartCoroutine(HideSequence());
}

void WindowWithShowHideAnimators::StopCoroutine() {
    if (ShowHideCoroutine) Behaviour::StopCoroutine(ShowHideCoroutine);
    ShowHideCoroutine = {};
}

WindowAnimator* WindowWithShowHideAnimators::Animator() {
    if (!m_AnimatorLooked) {
        // Set even when no animator is found, so a window without one is searched only once.
        m_AnimatorLooked = true;
        _Animator = GetComponent<WindowAnimator>();
    }
    return _Animator.Get();
}

Routine WindowWithShowHideAnimators::FirstShowSequence() {
    co_await WaitForSecondsRealtime{DellayFirstShow};
    // A Close during the wait stops the routine before this line, so the next Open waits again.
    m_IsInitialized = true;
    ShowHideCoroutine = {};
    Show();
}

void WindowWithShowHideAnimators::Show() {
    if (WindowAnimator* animator = Animator()) animator->SetTrigger("Show");
    SoundControllerInUI::PlayAudioClip(ShowClip);
}

Routine WindowWithShowHideAnimators::HideSequence() {
    SoundControllerInUI::PlayAudioClip(HideClip);
    if (WindowAnimator* animator = Animator()) animator->SetTrigger("Hide");
    co_await WaitForSecondsRealtime{DellayToDesableGO};
    ShowHideCoroutine = {};
    gameObject()->SetActive(false);
}
