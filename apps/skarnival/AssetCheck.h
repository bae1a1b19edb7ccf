#pragma once
// The designer's check of the data (--list): every file under the assets folder that the game reads,
// track layouts and the files only a window opens included, read by the same rules as in a race.

namespace AssetCheck {

// Reads every designer file past the balance data (which must be loaded) and logs each problem as the
// game would. Returns how many files or assets have one.
int CheckDesignerFiles();

} // namespace AssetCheck
