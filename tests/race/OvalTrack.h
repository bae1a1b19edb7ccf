#pragma once
// A race scene for the race tests: the vehicle test ground's plane with an oval route on it (two 200 m
// straights joined by 60 m half circles, driven clockwise seen from above), an eight-slot grid behind the
// line, the positioning system and the race controller.
#include <string>

class Engine;

namespace OvalTrack {
inline constexpr const char* SceneName = "OvalTrack";
inline constexpr int GridSlots = 8;
// Registers the scene, the test ground and the car templates with the current engine, and installs physics.
void Install(Engine& engine);
} // namespace OvalTrack
