// A frame of a window race, drawn offscreen by the game itself (`--screenshot FILE --frames N`) and read
// back from its PNG: the sky above, the road below and the player's car in the middle, not a blank or a
// garbled picture; and under --mobile the on-screen controls drawn over that same race. The frame is one of
// the countdown, so the cars still stand on the grid.
#include "GameProcess.h"
#include "Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One frame as the game wrote it.
struct Shot {
    Picture picture;
    std::string skipReason; // no GL context to draw with
    std::string failure;    // the game failed or wrote no picture
};

// `profile` names the player's data folder; a shot sharing another's has the same player (and nickname).
Shot TakeShot(const TemporaryFolder& folder, const std::string& name, const std::vector<std::string>& extra,
              const std::string& profile = "") {
    Shot shot;
    const std::filesystem::path file = folder.path() / (name + ".png");
    std::vector<std::string> arguments{"--race",
                                       "Downtown",
                                       "--autoplay",
                                       "--seed",
                                       "1",
                                       "--frames",
                                       "120",
                                       "--screenshot",
                                       file.string(),
                                       "--data-dir",
                                       (folder.path() / (profile.empty() ? name : profile)).string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const GameRun game =
        RunGame(arguments, folder.path() / (name + ".log"),
                // No display needed. Under AddressSanitizer: Mesa's shader compiler frees with free() some
                // memory it took with operator new, and the driver leaves allocations behind once it is
                // unloaded at exit (without symbols, so no suppression can name them); both are the
                // driver's, and the headless test checks the game's own leaks.
                {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0"});
    if (game.exitCode != 0) {
        for (const char* noGl :
             {"context could not be made", "Video could not start", "Window could not open"})
            if (game.log.find(noGl) != std::string::npos) shot.skipReason = game.log;
        shot.failure = "the game failed:\n" + game.log;
        return shot;
    }
    int channels = 0;
    shot.picture.pixels.reset(
        stbi_load(file.c_str(), &shot.picture.width, &shot.picture.height, &channels, 3));
    if (!shot.picture.pixels) shot.failure = "no PNG at " + file.string() + "\n" + game.log;
    return shot;
}

// The game runs once per picture for the suite; the tests read the same pictures.
class WindowRaceScreenshot : public ::testing::Test {
protected:
    static inline std::unique_ptr<TemporaryFolder> folder;
    static inline Shot desktop, mobile, benchmark;
    const Picture& picture = desktop.picture;

    static void SetUpTestSuite() {
        folder = std::make_unique<TemporaryFolder>("race-screenshot");
        desktop = TakeShot(*folder, "desktop", {});
        if (!desktop.failure.empty()) return;
        mobile = TakeShot(*folder, "mobile", {"--mobile"});
        // The benchmark forces its own number of computer drivers; Downtown's is three. The same player,
        // so the HUD's ranking shows the same nickname.
        benchmark = TakeShot(*folder, "benchmark", {"--bench-frames", "130", "--bots", "3"}, "desktop");
    }
    static void TearDownTestSuite() {
        desktop = {};
        mobile = {};
        benchmark = {};
        folder.reset();
    }
    void SetUp() override {
        if (!desktop.skipReason.empty())
            GTEST_SKIP() << "No offscreen OpenGL here (EGL missing?):\n" << desktop.skipReason;
        ASSERT_TRUE(desktop.failure.empty()) << desktop.failure;
    }
};

TEST_F(WindowRaceScreenshot, SkyAboveRoadBelowAndThePlayersCarInTheMiddle) {
    EXPECT_EQ(picture.width * 9, picture.height * 16) << "the window's 16:9 frame";
    const struct {
        Region region;
        bool (*test)(const Rgb&);
        float atLeast; // share of the region's pixels
    } expected[] = {
        {{"sky over the road, top middle", 0.44f, 0.0f, 0.56f, 0.12f}, Sky, 0.8f},
        {{"road in front of the car, bottom middle", 0.35f, 0.86f, 0.65f, 1.0f}, Road, 0.8f},
        {{"the player's car, middle", 0.40f, 0.50f, 0.60f, 0.75f}, Paint, 0.03f},
    };
    for (const auto& [region, test, atLeast] : expected)
        EXPECT_GE(picture.Share(region, test), atLeast) << region.name;
    // The paint is the car's, not a colour cast over the whole frame.
    EXPECT_LT(picture.Share({"whole frame", 0, 0, 1, 1}, Paint), 0.2f);
}

TEST_F(WindowRaceScreenshot, TheFrameIsAPictureNotAFlatOrNoisyFill) {
    // A blank frame has one colour; a garbled one (random memory) has as many colours as pixels and
    // neighbours that have nothing to do with each other.
    std::set<int> colours;
    double jump = 0;
    long pairs = 0;
    for (int y = 0; y < picture.height; y += 2)
        for (int x = 0; x + 1 < picture.width; x += 2) {
            const Rgb c = picture.At(x, y), next = picture.At(x + 1, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
            jump += std::abs(c.r - next.r) + std::abs(c.g - next.g) + std::abs(c.b - next.b);
            ++pairs;
        }
    EXPECT_GT(colours.size(), 200u) << "too few colours: blank or flat";
    EXPECT_LT(jump / static_cast<double>(pairs), 30.0) << "neighbouring pixels differ like noise";
}

} // namespace

TEST_F(WindowRaceScreenshot, UnderMobileTheOnScreenControlsAreDrawnOverTheSameRace) {
    ASSERT_TRUE(mobile.failure.empty()) << mobile.failure;
    const Picture& phone = mobile.picture;
    // The left-turn button sits in the lower-left corner, light and see-through over the road.
    const Region leftButton{"left-turn button", 0.04f, 0.75f, 0.14f, 0.92f};
    EXPECT_GE(picture.Share(leftButton, Road), 0.8f) << "a desktop shows the bare road there";
    EXPECT_GT(phone.Brightness(leftButton), picture.Brightness(leftButton) + 40);
    const Region sky{"sky over the road", 0.44f, 0.0f, 0.56f, 0.12f};
    EXPECT_NEAR(phone.Brightness(sky), picture.Brightness(sky), 2.0f) << "the race below is the same";
}

TEST_F(WindowRaceScreenshot, ABenchmarkTakesItsPictureAtFramesNotAtItsLastFrame) {
    ASSERT_TRUE(benchmark.failure.empty()) << benchmark.failure;
    const Picture& bench = benchmark.picture;
    ASSERT_EQ(bench.width, picture.width);
    ASSERT_EQ(bench.height, picture.height);
    // Ten frames later the cars idling on the grid have shaken a few dozen pixels; at the same frame the
    // race is the same to the pixel.
    long differing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgb a = picture.At(x, y), b = bench.At(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
}

TEST(WindowRaceFlags, APictureFrameBeyondTheBenchmarkIsRefusedBeforeAWindowOpens) {
    TemporaryFolder folder("race-flags");
    const GameRun game =
        RunGame({"--race", "Downtown", "--bench-frames", "10", "--frames", "11", "--screenshot",
                 (folder.path() / "never.png").string(), "--data-dir", (folder.path() / "data").string()},
                folder.path() / "game.log", {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(game.exitCode, 2) << game.log;
    EXPECT_NE(game.log.find("--frames must not be beyond --bench-frames"), std::string::npos) << game.log;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "never.png"));
}
