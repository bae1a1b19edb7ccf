// Keeps SDL's offscreen video and its GL library (and with them Mesa's driver) loaded for the whole test run.
// Windows come and go per test; unloading the driver each time would leave its internal allocations looking
// leaked.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class VideoEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Failures here are reported by the GL tests themselves.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};
[[maybe_unused]] ::testing::Environment* const g_Video =
    ::testing::AddGlobalTestEnvironment(new VideoEnvironment);
} // namespace
