#pragma once
// What the game asks of the operating system beyond its window: ending the application the way
// closing the window does, and opening a web address in the player's browser.
#include <string>

namespace Platform {

// Asks the application to end (the window sees a close request). Nothing without a window.
void Quit();
// Opens an http or https address with the system's handler; false for any other address or when the
// system cannot open it.
bool OpenUrl(const std::string& url);

} // namespace Platform
