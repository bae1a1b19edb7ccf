#pragma once
// Keeps SDL's offscreen video and its GL library (and with them Mesa's driver) loaded for the whole test run
// of the one test binary that includes this (include it from exactly one file). Windows come and go per
// test; unloading the driver each time would leave its internal allocations looking leaked.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace OffscreenVideo {
class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Failures here are reported by the GL tests themselves.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};
[[maybe_unused]] inline ::testing::Environment* const g_Registered =
    ::testing::AddGlobalTestEnvironment(new Environment);
} // namespace OffscreenVideo
