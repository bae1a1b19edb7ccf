#pragma once
// The player's persistent objects for a race started from the command line: the saved-game record and
// the money holder, as the main menu holds them, so a race run this way pays, unlocks and saves like one
// started from the menus.
namespace PlayerDataHolder {
// Creates them in the current engine unless they exist already (a restart keeps them).
void Ensure();
} // namespace PlayerDataHolder
