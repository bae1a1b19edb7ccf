/*
 * Keeps one current window above a root window. OpenWindow records the new window and the control
 * focused at that moment, then swaps windows; OnBack undoes this, reopening the window below or
 * the main window when the history runs out. Update polls the back input, then refreshes the back
 * button and restores lost focus.
 */
#include "ui/WindowsController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "ui/MessageBox.h"
#include "ui/WindowWithShowHideAnimators.h"

void WindowsController::AwakeSingleton() {
    for (Window* window : FindObjectsOfType<Window>(true))
        if (window->gameObject()->scene() == gameObject()->scene()) window->gameObject()->SetActive(false);
    ShowBackButton();
}

void WindowsController::Start() {
    if (Window* main = MainWindow.Get()) {
        // Opened directly rather than through OpenWindow, so it stays out of the history.
        main->Open();
        m_CurrentWindow = main;
    }
}

void WindowsController::Update() {
    if (HasNewWindowInFrame) {
        // The key that opened a window this frame must not close it again.
        HasNewWindowInFrame = false;
    } else if (!MessageBox::HasActiveMessageBox() &&
               (Input::GetKeyDown(KeyCode::Escape) || Input::GetJoystickButtonDown(BackGamepadButton))) {
        Window* current = CurrentWindow();
        // The main window is the root, so the back key does nothing on it.
        if (current && current != MainWindow.Get()) OnBack(false);
    }
    ShowBackButton();
    KeepFocus();
}

void WindowsController::KeepFocus() {
    auto* window = dynamic_cast<WindowWithShowHideAnimators*>(CurrentWindow());
    EventSystem* events = EventSystem::current();
    if (!window || !events || MessageBox::HasActiveMessageBox() || window->InTransition()) return;
    const Selectable* selected = events->selected();
    // A focused control that can still be pressed is left alone, even when it is not the window's
    // first one.
    if (selected && selected->IsInteractable()) return;
    Selectable* first = window->FirstSelected.Get();
    // A first control that cannot be pressed now (a chosen option) hands over to its neighbour.
    if (first && !first->IsInteractable()) first = first->FindSelectable(MoveDirection::Right);
    if (first && first->IsInteractable()) events->SetSelected(first);
}

void WindowsController::OpenWindow(Window* window) {
    if (!window || window == CurrentWindow()) return;
    EventSystem* events = EventSystem::current();
    // Read before the windows change, because Open may move the focus to the new window's first
    // control.
    m_FocusHistory.emplace_back(events ? events->selected() : nullptr);
    CloseCurrent();
    WindowsHistory.emplace_back(window);
    m_CurrentWindow = window;
    window->Open();
    HasNewWindowInFrame = true;
    ShowBackButton();
}

void WindowsController::CloseCurrent() {
    if (Window* current = CurrentWindow()) {
        current->Close();
        m_CurrentWindow = nullptr;
    }
}

void WindowsController::OnBack(bool ignoreCustomBackAction) {
    Window* current = CurrentWindow();
    if (!ignoreCustomBackAction && current && current->CustomBackAction) {
        // The custom action takes over completely: the history and the current window are not
        // touched here.
        current->CustomBackAction();
        return;
    }
    Ref<Selectable> focusBefore;
    if (!WindowsHistory.empty()) {
        WindowsHistory.pop_back();
        focusBefore = m_FocusHistory.back();
        m_FocusHistory.pop_back();
    }
    CloseCurrent();
    // Destroyed windows read as none and are skipped.
    while (!WindowsHistory.empty() && !WindowsHistory.back())
        WindowsHistory.pop_back();
    // With history [A, B], back has popped B and reopens A; with only [A], it reopens the main
    // window.
    Window* next = WindowsHistory.empty() ? MainWindow.Get() : WindowsHistory.back().Get();
    m_CurrentWindow = next;
    if (next) next->Open();
    // Must follow Open, which focuses the window's first control; the remembered control then wins
    // if it can still be pressed.
    if (EventSystem* events = EventSystem::current(); events && focusBefore && focusBefore->IsInteractable())
        events->SetSelected(focusBefore.Get());
    ShowBackButton();
}

void WindowsController::ShowBackButton() {
    if (GameObject* button = BackButton.Get()) button->SetActive(HasWindowsHistory());
}
