#pragma once
// The end of a race as a player sees it, on the mode scene: the mode's end screen over the race, and the
// house clip the rewarded video plays.
class EndGameStatistics;

namespace EndScreens {
// The screen shows what `statistics` fills in. False (logged) when a screen's layout file is broken.
bool Attach(EndGameStatistics& statistics);
} // namespace EndScreens
