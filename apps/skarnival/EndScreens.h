#pragma once
// What a race started from the command line shows at its end, as the mode scene would carry it: the
// mode's end screen over the race, and the house clip the rewarded video plays.
#include <functional>

namespace EndScreens {
// `restart` and `exit` replace the screen's reload and main menu, for a race not loaded by the menus.
// False (logged) when a screen's layout file is broken.
bool Attach(std::function<void()> restart, std::function<void()> exit);
} // namespace EndScreens
