#pragma once
// The --play-script file: one timed input action a line, "#" starts a comment.
//   T key NAME down|up          SDL key name: Return, Escape, Down, Left Shift, A, F12 ...
//   T pad BUTTON down|up        A B X Y Back Guide Start LeftStick RightStick LeftShoulder
//                               RightShoulder DPadUp DPadDown DPadLeft DPadRight
//   T pad AXIS VALUE            LeftX LeftY RightX RightY (-1..1, +Y pushed forward),
//                               LeftTrigger RightTrigger (0..1)
//   T mouse X Y down|up|move    X, Y: 0..1 across the window from its top-left corner
//   T finger X Y down|up|move
//   T screenshot FILE           a PNG of that frame
//   T quit
// T is seconds of the game's clock, which advances 1/60 s a frame while a script runs.
#include "engine/input/InputScript.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace PlayScript {

// Game time of a frame while a script runs, s: the same script does the same thing on any machine.
inline constexpr float FrameSeconds = 1.0f / 60;

// The actions of `text`; none, with `error` naming `fileName` and the line, when a line is wrong or
// a time goes backwards.
std::optional<std::vector<InputScriptAction>> Parse(const std::string& text, const std::string& fileName,
                                                    std::string& error);
// Reads and parses a file.
std::optional<std::vector<InputScriptAction>> Load(const std::filesystem::path& path, std::string& error);

} // namespace PlayScript
