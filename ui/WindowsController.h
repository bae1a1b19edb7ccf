#pragma once
// The window stack of a scene: which window is open, the history for the back action (Escape, the
// gamepad's back button or the on-screen back button) and that back button, shown exactly while there
// is history. At creation it deactivates every window of its scene; at start it opens the main window,
// which is the root and never part of the history.
#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "ui/Window.h"

#include <vector>

class GameObject;
class Selectable;

class WindowsController final : public Singleton<WindowsController> {
public:
    static constexpr int BackGamepadButton = 1;

    Ref<Window> MainWindow;                  // the scene's root window, or none
    Ref<GameObject> BackButton;              // visible exactly while there is history
    std::vector<Ref<Window>> WindowsHistory; // opened with OpenWindow, oldest first
    bool HasNewWindowInFrame = false;        // a window was opened this frame

    // Nothing when `window` is already current; otherwise closes the current one and opens `window`.
    void OpenWindow(Window* window);
    void CloseCurrent();
    // Runs the current window's custom back action (unless ignored), else goes one window back.
    void OnBack(bool ignoreCustomBackAction = false);

    Window* CurrentWindow() const { return m_CurrentWindow.Get(); }
    bool HasWindowsHistory() const { return !WindowsHistory.empty(); }

protected:
    void AwakeSingleton() override;
    void Start() override;
    void Update() override;

private:
    void ShowBackButton();
    // A keyboard or gamepad player always has a focused control: when the focus is gone (a dialog
    // closed, its widget hidden), the current window's first control takes it.
    void KeepFocus();

    Ref<Window> m_CurrentWindow;
    // The focused control when each window of the history opened: back puts the focus back on it
    // (the button that opened the window).
    std::vector<Ref<Selectable>> m_FocusHistory;
};
