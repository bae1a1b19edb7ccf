/*
 * Passes the object's enable and disable callbacks on to the window's events.
 */
#include "ui/Window.h"

#include "common/ActionExtentions.h"

void Window::OnEnable() {
    ActionExtentions::SafeInvoke(OnEnableAction);
}

void Window::OnDisable() {
    ActionExtentions::SafeInvoke(OnDisableAction);
}
