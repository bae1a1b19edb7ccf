/*
 * Checks how layout JSON on disk becomes a TrackLayout, and which messages come out when it can't.
 * The tests write small files into a scratch folder, load them by name without the extension, and
 * compare the fields or the error text. Two forms of Load are used: one hands the error back in a
 * string, the other is checked through the captured log. Files have to be written before the load
 * that needs them, and a reverse layout needs its base in the same folder.
 */
#include "scenery/TrackLayoutFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
// A scratch layouts folder, removed afterwards.
class LayoutFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests of one run in separate folders, so a file written by one can't
        // turn up in another's listing.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("scenery-layouts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
    }
    // GoogleTest runs this even after a failed ASSERT, so the folder goes away in that case too.
    void TearDown() override { std::filesystem::remove_all(m_Folder); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Load. Writing a name again replaces the old content.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_Folder / (name + ".json")) << text;
    }

    std::filesystem::path m_Folder;
};

// A fragment without its outer braces: callers put "{" in front and add further fields and "}"
// behind. The second point leaves out the banking and the third the width, which gives the default
// checks something to look at.
const char* Triangle = R"("m_ControlPoints": [
    {"m_Position": [0, 0, 0], "m_Width": 10, "m_Banking": 4},
    {"m_Position": [0, 0, 100], "m_Width": 12},
    {"m_Position": [80, 1, 50], "m_Banking": -2}])";
} // namespace

TEST_F(LayoutFolder, ReadsEveryFieldAndKeepsDefaultsForTheRest) {
    Write("Small", std::string("{") + Triangle + R"(, "m_Caption": "tiny",
        "m_Road": {"m_KerbHeight": 0.04, "m_BarrierTag": "ResetDriftCollision"},
        "m_Route": {"m_StartDistance": 12.5, "m_SmoothRoute": false},
        "m_Palette": {"m_Asphalt": [0.1, 0.2, 0.3]},
        "m_Obstacles": [{"m_Distance": 5, "m_Offset": -7, "m_Size": [1, 2, 3], "m_Tag": "ResetDriftCollision"}]})");
    std::string error;
    std::optional<TrackLayout> layout = TrackLayoutFile::Load(m_Folder, "Small", error);
    // ASSERT rather than EXPECT, because the lines below dereference the optional; the size checks
    // guard the indexing in the same way.
    ASSERT_TRUE(layout) << error;
    // The JSON holds no name, so this one comes from the name passed to Load.
    EXPECT_EQ(layout->m_Name, "Small");
    ASSERT_EQ(layout->m_ControlPoints.size(), 3u);
    EXPECT_EQ(layout->m_ControlPoints[1].m_Width, 12);
    // Compared with a default-built point rather than a number, so the test still holds when the
    // default changes.
    EXPECT_EQ(layout->m_ControlPoints[2].m_Width, TrackControlPoint{}.m_Width);
    EXPECT_EQ(layout->m_ControlPoints[2].m_Position, Vector3(80, 1, 50));
    EXPECT_FLOAT_EQ(layout->m_Road.m_KerbHeight, 0.04f);
    EXPECT_EQ(layout->m_Road.m_VergeWidth, RoadSettings{}.m_VergeWidth);
    EXPECT_EQ(layout->m_Road.m_BarrierTag, "ResetDriftCollision");
    EXPECT_FLOAT_EQ(layout->m_Route.m_StartDistance, 12.5f);
    EXPECT_FALSE(layout->m_Route.m_SmoothRoute);
    // Three numbers in the file give an alpha of 1.
    EXPECT_EQ(layout->m_Palette.m_Asphalt, Color(0.1f, 0.2f, 0.3f, 1));
    ASSERT_EQ(layout->m_Obstacles.size(), 1u);
    EXPECT_EQ(layout->m_Obstacles[0].m_Size, Vector3(1, 2, 3));
}

TEST_F(LayoutFolder, ReverseLayoutTakesItsBaseAndDrivesItBackwards) {
    Write("Base", std::string("{") + Triangle +
                      R"(, "m_Road": {"m_VergeWidth": 7}, "m_Route": {"m_StartDistance": 30}})");
    Write("Back", R"({"m_ReverseOf": "Base", "m_Route": {"m_StartDistance": -30}})");
    std::string error;
    std::optional<TrackLayout> back = TrackLayoutFile::Load(m_Folder, "Back", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->m_Name, "Back");
    EXPECT_FLOAT_EQ(back->m_Road.m_VergeWidth, 7);       // from the base
    EXPECT_FLOAT_EQ(back->m_Route.m_StartDistance, -30); // its own
    ASSERT_EQ(back->m_ControlPoints.size(), 3u);
    // Reversing keeps the first point in place and turns the rest round: base points 0, 1, 2 come
    // out as 0, 2, 1. Banking changes sign, so 4 becomes -4.
    EXPECT_EQ(back->m_ControlPoints[0].m_Position, Vector3(0, 0, 0));
    EXPECT_EQ(back->m_ControlPoints[1].m_Position, Vector3(80, 1, 50));
    EXPECT_FLOAT_EQ(back->m_ControlPoints[0].m_Banking, -4);
}

TEST_F(LayoutFolder, ProblemsNameTheFileAndTheKey) {
    const std::string triangle = std::string("{") + Triangle;
    // A square nearly as wide as the world: 39 km of centre line.
    const std::string square = R"({"m_ControlPoints": [{"m_Position": [-4900, 0, -4900]}, )"
                               R"({"m_Position": [4900, 0, -4900]}, {"m_Position": [4900, 0, 4900]}, )"
                               R"({"m_Position": [-4900, 0, 4900]}])";
    // One entry here plus 2000 from the loop makes 2001, one more than the limit.
    std::string manyPoints = "{}";
    for (int i = 1; i < 2001; ++i)
        manyPoints += ", {}";
    // The expected text is a part of the message, so a case can stop before digits that may vary.
    // For the square, four sides of 9800 m at 0.1 m spacing come to about 392,000 steps, and the
    // text ends after the leading 3.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"not json", "malformed JSON"},
        {"[1, 2]", "track layout 'Bad': expected an object, got a list"},
        {R"({"m_Caption": "x"})", "field 'm_ControlPoints': required but left out"},
        {R"({"m_ControlPoints": [{"m_Position": [0, 0, 0]}, {"m_Position": [0, 0, 9]}]})",
         "needs at least 3 points"},
        {R"({"m_ControlPoints": [{"m_Position": [0, 0, 0]}, {"m_Position": [0, 0, 0.5]}, {"m_Position": [9, 0, 0]}]})",
         "field 'm_ControlPoints[0]': closer than 1 m to the next point"},
        {R"({"m_ControlPoints": [{"m_Position": [0, 0]}]})",
         "field 'm_ControlPoints[0].m_Position': expected a vector [x, y, z], got a list"},
        {R"({"m_ControlPoints": [{"m_Widht": 3}]})", "field 'm_ControlPoints[0].m_Widht': unknown field"},
        {R"({"m_ControlPoints": [{"m_Width": 0}]})",
         "field 'm_ControlPoints[0].m_Width': must be between 1 and 100, not 0"},
        {triangle + R"(, "m_Road": {"m_SampleSpacing": "far"}})",
         "field 'm_Road.m_SampleSpacing': expected a number, got a string"},
        {triangle + R"(, "m_Road": {"m_SampleSpacing": -1}})",
         "field 'm_Road.m_SampleSpacing': must be between 0.1 and 100, not -1"},
        {triangle + R"(, "m_StartGrid": {"m_Slots": 2.5}})",
         "field 'm_StartGrid.m_Slots': expected an integer, got a number"},
        {triangle + R"(, "m_Routes": {}})", "field 'm_Routes': unknown field"},
        {triangle + R"(, "m_Palette": {"m_Verge": [1, 0]}})",
         "field 'm_Palette.m_Verge': expected a colour [r, g, b] or [r, g, b, a], got a list"},
        {triangle + R"(, "m_SpeedZones": {"m_MinBoxLength": 80, "m_MaxBoxLength": 40}})",
         "field 'm_SpeedZones.m_MinBoxLength': must not be longer than m_MaxBoxLength"},
        {triangle + R"(, "m_SpeedZones": {"m_LimitStep": 0}})",
         "field 'm_SpeedZones.m_LimitStep': must be between 0.1 and 1000, not 0"},
        {triangle + R"(, "m_Ground": {"m_TrapCellSize": 0}})",
         "field 'm_Ground.m_TrapCellSize': must be between 1 and 1000, not 0"},
        // Slips that grew memory until the system stopped the game.
        {R"({"m_ControlPoints": [{"m_Position": [1e30, 0, 0]}]})",
         "field 'm_ControlPoints[0].m_Position[0]': must be between -5000 and 5000, not 1e+30"},
        {triangle + R"(, "m_Road": {"m_SampleSpacing": 0.0001}})",
         "field 'm_Road.m_SampleSpacing': must be between 0.1 and 100, not 0.0001"},
        {triangle + R"(, "m_StartGrid": {"m_Slots": 1000000000}})",
         "field 'm_StartGrid.m_Slots': must be between 1 and 64, not 1e+09"},
        {"{\"m_ControlPoints\": [" + manyPoints + "]}",
         "field 'm_ControlPoints': has 2001 entries, at most 2000 are allowed"},
        // Each value in range, but together more than a phone holds.
        {square + R"(, "m_Road": {"m_SampleSpacing": 0.1}})",
         "field 'm_Road.m_SampleSpacing': the track would need 3"},
        {square + R"(, "m_Ground": {"m_TrapCellSize": 1}})",
         "field 'm_Ground.m_TrapCellSize': the track would need"},
    };
    for (const Case& c : cases) {
        Write("Bad", c.text);
        std::string error;
        EXPECT_FALSE(TrackLayoutFile::Load(m_Folder, "Bad", error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the message begins with the file's full path.
        EXPECT_EQ(error.rfind((m_Folder / "Bad.json").string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST_F(LayoutFolder, MissingFilesAndReverseLoopsAreLoggedErrors) {
    Write("A", R"({"m_ReverseOf": "B"})");
    Write("B", R"({"m_ReverseOf": "A"})");
    Write("C", R"({"m_ReverseOf": "Nowhere"})");
    // One capture serves all three loads, so each check looks for text that belongs to its own
    // load.
    LogCapture log;
    EXPECT_FALSE(TrackLayoutFile::Load(m_Folder, "Nothing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (m_Folder / "Nothing.json").string() + ": cannot be read"));
    EXPECT_FALSE(TrackLayoutFile::Load(m_Folder, "A"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "reverse layouts refer to each other in a loop"));
    // C itself is readable; the error has to name the base that is absent, not C.json.
    EXPECT_FALSE(TrackLayoutFile::Load(m_Folder, "C"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (m_Folder / "Nowhere.json").string() + ": cannot be read"));
    // Names come without the extension and in this order, and A and C are listed although they
    // failed to load. The parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(TrackLayoutFile::Names(m_Folder), (std::vector<std::string>{"A", "B", "C"}));
}
