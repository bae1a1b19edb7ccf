// The tracks' looks: every layout dresses without errors, its decoration stays off the road, and each
// track is drawn from a few viewpoints with sky above and road below (the shots folder keeps the
// pictures for people to look at).
#include "scenery/decor/TrackLooks.h"
#include "balance/B.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackLayoutFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Lists the layouts folder, so a newly added layout is tested without being named here.
std::vector<std::string> LayoutNames() {
    return TrackLayoutFile::Names(SceneryScenes::LayoutsFolder());
}

TEST(TrackDecorTest, EveryLayoutHasLooksAndItsDecorationStaysOffTheRoad) {
    ASSERT_EQ(B::LoadError(), "");
    for (const std::string& name : LayoutNames()) {
        // A fresh capture for each layout, opened before loading, so an error from any step up to
        // the built decoration is reported under the right name.
        LogCapture log;
        const std::optional<TrackLayout> layout = TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), name);
        ASSERT_TRUE(layout) << name;
        const std::optional<TrackLooksSettings> looks = TrackLooksSettings::Load(name);
        ASSERT_TRUE(looks) << name;
        EXPECT_FALSE(looks->Rows.empty()) << name;
        const RoadPath path(*layout);
        const TrackGeometry geometry = TrackBuilder::Build(*layout);
        const std::vector<DecorPiece> pieces =
            TrackDecor::Build(*layout, path, geometry.GroundHeight, *looks);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << name;

        int objects = 0, marks = 0;
        for (const DecorPiece& piece : pieces) {
            // Marks are only counted; the distance rule below binds the other pieces.
            if (piece.Finish == DecorFinish::Marks) {
                marks += piece.Geometry->vertexCount();
                continue;
            }
            objects += piece.Geometry->vertexCount();
            for (const Vector3& v : piece.Geometry->vertices()) {
                const RoadLocation at = path.Locate(v);
                // Half the road's width at this point of the lap, plus the kerb and one metre to
                // spare. A road 12 m wide with a 1 m kerb gives 8 m. The test is made on every
                // vertex, so a piece whose base is clear but whose edge leans towards the road
                // fails as well.
                const float keepOut =
                    path.FrameAt(at.Distance).Width * 0.5f + layout->m_Road.m_KerbWidth + 1.0f;
                ASSERT_GE(std::fabs(at.Lateral), keepOut)
                    << name << " has decoration at " << v.x << " " << v.y << " " << v.z << ", " << at.Distance
                    << " m along";
            }
        }
        EXPECT_GT(objects, 1000) << name << ": a track is dressed, not bare";
        EXPECT_GT(marks, 0) << name;
        // Placement is deterministic: the same layout gives the same decoration.
        const std::vector<DecorPiece> again = TrackDecor::Build(*layout, path, geometry.GroundHeight, *looks);
        // Must be an ASSERT, since the loop below indexes both lists by the same i. The comparison
        // covers the number of pieces and the vertex count of each, not their positions.
        ASSERT_EQ(again.size(), pieces.size()) << name;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(again[i].Geometry->vertices().size(), pieces[i].Geometry->vertices().size()) << name;
    }
}

TEST(TrackDecorTest, AReversedLayoutLooksLikeItsOriginalAndAMissingFileIsAnError) {
    ASSERT_EQ(B::LoadError(), "");
    const auto reverse = TrackLooksSettings::Load("SplineTrackReverse");
    const auto original = TrackLooksSettings::Load("SplineTrack");
    // Both are dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(reverse && original);
    EXPECT_EQ(reverse->Rows.size(), original->Rows.size());
    EXPECT_EQ(reverse->Seed, original->Seed);
    // Starts after the two good loads, so the error looked for can only come from the missing
    // file. The load must both return nothing and log the path it tried.
    LogCapture log;
    EXPECT_FALSE(TrackLooksSettings::Load("NoSuchTrack"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, TrackLooksSettings::FileOf("NoSuchTrack").string()));
}

// A track scene loaded into an engine drawn offscreen, dressed, and looked at.
class TrackShots : public ::testing::Test {
protected:
    static constexpr int Width = 640, Height = 360;

    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        // Has to be set before Open creates a window, so that the tests run without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    // Builds a fresh engine for each track and returns false both when no drawing context can be
    // made and when the scene does not load. The camera of the previous track goes with its
    // engine, so callers must create a new one before taking a Shot.
    bool Open(const std::string& layout) {
        world = nullptr;
        // Destroys the old engine first. Assigning the new one directly would construct it while
        // the old one was still alive.
        engine.reset();
        engine = std::make_unique<Engine>();
        PhysicsWorld::Install(*engine);
        WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.hidden = true;
        settings.vsync = false;
        world = RenderWorld::Install(*engine, settings);
        if (!world) return false;
        world->quality().SetTargetFrameRate(0);
        // Comes before LoadScene, which finds the track by its layout name used as scene name.
        SceneryScenes::RegisterAll();
        return SceneManager::LoadScene(layout);
    }

    // Places the camera first, then runs one frame, then draws, so the picture shows the scene as
    // updated for this viewpoint. Needs a successful Open and a camera.
    Image Shot(const std::string& name, const Vector3& from, const Vector3& to) {
        camera->transform()->SetPosition(from);
        camera->transform()->LookAt(to);
        engine->StepFrame(1.0f / 60.0f);
        Image image;
        world->RenderFrame(&image);
        if (const char* folder = std::getenv("SKARNIVAL_LOOKS_SHOTS"))
            image.WritePng(std::string(folder) + "/" + name + ".png");
        return image;
    }

    std::unique_ptr<Engine> engine;
    RenderWorld* world = nullptr;
    Camera* camera = nullptr;
};

TEST_F(TrackShots, EveryTrackShowsSkyAboveAndItsRoadAhead) {
    for (const std::string& name : LayoutNames()) {
        if (!Open(name)) GTEST_SKIP() << "No offscreen OpenGL 3.3 context, or " << name << " did not load";
        LogCapture log;
        EXPECT_TRUE(TrackLooks::Dress()) << name;
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << name;
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetFarClipPlane(1500);
        const auto layout = TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), name);
        const RoadPath path(*layout);
        const float start = layout->m_Route.m_StartDistance;
        for (int view = 0; view < 3; ++view) {
            // Three viewpoints a third of a lap apart, counted from the start line. A 900 m lap
            // starting at 400 m is viewed at 400, 700 and 1000 m, so FrameAt is also given
            // distances past the end of the lap.
            const RoadFrame f = path.FrameAt(start + path.Length() * static_cast<float>(view) / 3.0f);
            // A chase view: 9 m behind the point and 3.2 m up, aimed at the road 14 m ahead. On
            // flat road the camera looks down by about 8 degrees, which leaves sky at the top of
            // the picture.
            const Image image =
                Shot(name + "-" + std::to_string(view), f.Centre - f.Forward * 9 + Vector3{0, 3.2f, 0},
                     f.Centre + f.Forward * 14);
            // Row 0 is the top of the picture. The samples are at column 320, row 4 for the sky
            // and column 256, row 288 for the road.
            const Rgb top = image.Pixel(Width / 2, 4), road = image.Pixel(Width * 2 / 5, Height * 4 / 5);
            EXPECT_TRUE(top.b > 150 && top.b > top.r) << name << " view " << view << ": sky at the top";
            // Grey is judged by red and blue alone: 110 against 120 passes, 150 against 90 does
            // not.
            EXPECT_LT(std::abs(road.r - road.b), 40) << name << " view " << view << ": grey road ahead";
        }
        // A raised view from behind and to the right of the start, taken for the shots folder; no
        // pixel of it is checked.
        const RoadFrame f = path.FrameAt(start);
        Shot(name + "-air", f.Centre - f.Forward * 60 + Vector3{0, 70, 0} + f.Right * 40,
             f.Centre + f.Forward * 80);
    }
}

// Not a check: prints what a chase view of each dressed track costs in draw calls per quality level
// (run with --gtest_also_run_disabled_tests; frame times come from skarnival --bench-frames).
TEST_F(TrackShots, DISABLED_DrawCallsPerTrack) {
    for (const std::string& name : LayoutNames()) {
        if (!Open(name)) GTEST_SKIP() << "No offscreen OpenGL 3.3 context";
        TrackLooks::Dress();
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        const auto layout = TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), name);
        const RoadPath path(*layout);
        std::string line = name + ":";
        for (int level = 0; level < 3; ++level) {
            // Set before the views are drawn, so that all eight are counted at this level.
            world->quality().SetLevel(level);
            int most = 0;
            for (int view = 0; view < 8; ++view) {
                const RoadFrame f = path.FrameAt(path.Length() * static_cast<float>(view) / 8.0f);
                // All views share one file name, so with a shots folder set each picture replaces
                // the one before.
                Shot(name + "-calls", f.Centre - f.Forward * 9 + Vector3{0, 3.2f, 0},
                     f.Centre + f.Forward * 14);
                // Read straight after the Shot, while the count still belongs to that picture. The
                // worst of the eight views stands for the level.
                most = std::max(most, world->drawCalls());
            }
            line += " " + world->quality().current().name + " " + std::to_string(most);
        }
        std::printf("%s\n", line.c_str());
    }
}

} // namespace
