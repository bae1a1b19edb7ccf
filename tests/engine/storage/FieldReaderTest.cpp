// The strict reader of designer files: every problem stops the read with one message naming the file,
// the owner and the field.
#include "engine/storage/AssetError.h"
#include "engine/storage/AssetFile.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {
enum class Gear { Low, High };

// A small record of every value type the reader knows.
struct Sample {
    float Grip = 1;
    int Count = 0;
    std::uint8_t Alpha = 255;
    bool On = false;
    std::string Name;
    Color Tint;
    Vector2 Size;
    Vector3 Offset;
    AnimationCurve Curve;
    std::vector<int> Steps;
    std::map<std::string, std::string> Texts;
    Gear Mode = Gear::Low;
    float Nested = 0;
};

// Reads the fields in a fixed order and stops at the first problem, which AssetError carries out.
// Finish has to come last: it reports the names no earlier call asked for, so a field read after
// it would count as unknown.
Sample ReadSample(const AssetFile& file) {
    Sample s;
    FieldReader reader = file.Reader();
    reader.Optional("Grip", s.Grip, Range::Between(0, 2));
    reader.Optional("Count", s.Count, Range::AtLeast(0));
    // No Range is passed, so the limits come from the std::uint8_t type: 256 is refused with
    // "between 0 and 255" instead of wrapping to 0.
    reader.Optional("Alpha", s.Alpha);
    reader.Optional("On", s.On);
    reader.Optional("Name", s.Name);
    reader.Optional("Tint", s.Tint);
    reader.Optional("Size", s.Size);
    reader.Optional("Offset", s.Offset);
    reader.Optional("Curve", s.Curve);
    reader.Optional("Steps", s.Steps);
    reader.Optional("Texts", s.Texts);
    // An enum needs its table of names, so the value is taken by hand. Has guards the Take, and a
    // file without "Mode" keeps Gear::Low.
    if (reader.Has("Mode"))
        reader.ReadName(reader.Take("Mode"), reader.Path("Mode"), s.Mode,
                        {{"Low", Gear::Low}, {"High", Gear::High}});
    if (reader.Has("Inner")) {
        // The inner reader carries the outer path, which is why its errors name 'Inner.Value'. It
        // needs its own Finish to catch extra fields such as 'Inner.Extra'.
        FieldReader inner = reader.Object("Inner");
        // Read before Finish, so {"Valu": 1} is reported as a missing 'Inner.Value' and not as an
        // unknown 'Inner.Valu'.
        inner.Required("Value", s.Nested);
        inner.Finish();
    }
    reader.Finish();
    return s;
}

// Gives the message of the AssetError that reading `text` raises. The source's two parts, file and
// owner, form the start of each message. Another kind of exception is not caught here and fails
// the test.
std::string ErrorOf(const std::string& text) {
    try {
        ReadSample(AssetFile(text, AssetSource{"looks/Sample.json", "car looks"}));
    } catch (const AssetError& error) {
        return error.what();
    }
    return "";
}
} // namespace

TEST(FieldReader, ReadsEveryValueTypeAndAllowsComments) {
    Sample s = ReadSample(AssetFile(R"({
        // designers leave notes
        "Grip": 1.5, "Count": 3, "Alpha": 128, "On": true, "Name": "Red",
        "Tint": [1, 0.5, 0, 1], "Size": [2, 3], "Offset": [1, 2, 3],
        "Curve": [[0, 0], [1, 2]], "Steps": [1, 2], "Texts": {"a": "b"}, "Mode": "High",
        /* a block comment */ "Inner": {"Value": 4}
    })",
                                    AssetSource{"Sample.json", ""}));
    EXPECT_FLOAT_EQ(s.Grip, 1.5f);
    EXPECT_EQ(s.Count, 3);
    EXPECT_EQ(s.Alpha, 128);
    EXPECT_TRUE(s.On);
    EXPECT_EQ(s.Name, "Red");
    EXPECT_FLOAT_EQ(s.Tint.g, 0.5f);
    EXPECT_FLOAT_EQ(s.Size.y, 3);
    EXPECT_FLOAT_EQ(s.Offset.z, 3);
    // Halfway between the keys (0, 0) and (1, 2) the curve gives 1.
    EXPECT_FLOAT_EQ(s.Curve.Evaluate(0.5f), 1);
    EXPECT_EQ(s.Steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.Texts.at("a"), "b");
    EXPECT_EQ(s.Mode, Gear::High);
    EXPECT_FLOAT_EQ(s.Nested, 4);
}

TEST(FieldReader, EachProblemNamesFileOwnerAndField) {
    struct Case {
        const char* text;
        std::string expected; // the whole message after "looks/Sample.json: car looks: "
    };
    // Each text holds the problem its message names. List elements are named by index from 0, so
    // the 2 in [1, 0, 2, 1] is 'Tint[2]', and map entries by key, as 'Texts.a'. A list at the top
    // level has no field to name, so its message goes straight to the problem.
    const std::vector<Case> cases{
        {R"({"Grp": 1})", "field 'Grp': unknown field (misspelt, or not part of this asset)"},
        {R"({"Grip": "high"})", "field 'Grip': expected a number, got a string"},
        {R"({"Count": 2.5})", "field 'Count': expected an integer, got a number"},
        {R"({"Alpha": 256})", "field 'Alpha': must be between 0 and 255, not 256"},
        {R"({"On": 1})", "field 'On': expected true or false, got an integer"},
        {R"({"Tint": [1, 0]})", "field 'Tint': expected a colour [r, g, b] or [r, g, b, a], got a list"},
        {R"({"Tint": [1, 0, 2, 1]})", "field 'Tint[2]': must be between 0 and 1"},
        {R"({"Size": [1, 2, 3]})", "field 'Size': expected a vector [x, y], got a list"},
        {R"({"Offset": {"x": 1}})", "field 'Offset': expected a vector [x, y, z], got an object"},
        {R"({"Curve": [[1, 0], [0, 1]]})", "field 'Curve[1]': must come later than the key before it"},
        {R"({"Steps": [1, "two"]})", "field 'Steps[1]': expected an integer, got a string"},
        {R"({"Texts": {"a": 1}})", "field 'Texts.a': expected a string, got an integer"},
        {R"({"Mode": "Middle"})", "field 'Mode': must be \"Low\" or \"High\", not \"Middle\""},
        {R"({"Inner": {"Valu": 1}})", "field 'Inner.Value': required but left out"},
        {R"({"Inner": {"Value": 1, "Extra": 2}})",
         "field 'Inner.Extra': unknown field (misspelt, or not part of this asset)"},
        {R"({"Inner": 3})", "field 'Inner': expected an object, got an integer"},
        {R"([1, 2])", "expected an object, got a list"},
        {R"({"Grip": 2.5})", "field 'Grip': must be between 0 and 2, not 2.5"},
        {R"({"Count": -1})", "field 'Count': must be at least 0, not -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf(c.text), "looks/Sample.json: car looks: " + c.expected);
    }
}

TEST(AssetFile, ReadsAFileByPathAndNamesItWhenItCannot) {
    TempFolder folder;
    std::filesystem::path good = folder.Path() / "Good.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before AssetFile opens it.
    std::ofstream(good) << R"({"Name": "Blue"})";
    EXPECT_EQ(ReadSample(AssetFile(good)).Name, "Blue");

    std::filesystem::path broken = folder.Path() / "Broken.json";
    // The comma before the closing brace is what makes this text malformed.
    std::ofstream(broken) << R"({"Name": "Blue",})";
    std::filesystem::path missing = folder.Path() / "Missing.json";
    struct Case {
        std::filesystem::path file;
        std::string expected;
    };
    // The first expected text stops where the parser's own wording begins, so the test does not
    // depend on that wording.
    for (const Case& c : {Case{broken, broken.string() + ": malformed JSON: "},
                          Case{missing, missing.string() + ": cannot be read"}}) {
        try {
            // The constructor itself reads and parses, so both failures show up here, before a
            // reader is asked for.
            AssetFile file(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const AssetError& error) {
            // rfind with start position 0 can match at the beginning alone, so this checks that
            // the message starts with the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
        }
    }
}

TEST(AssetFile, TextNoValueCanHoldIsMalformedNotACrash) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // 1e400 is beyond the largest double, about 1.8e308. The second text opens 100000 lists, far
    // over the limit of 64, and has to end in an error instead of exhausting the stack.
    const Case cases[] = {
        {R"({"Grip": 1e400})", "Sample.json: malformed JSON: number overflow parsing '1e400'"},
        {"{\"Grip\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "Sample.json: malformed JSON: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The nested text is over 200000 characters long, so the trace shows just its start.
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            AssetFile file(c.text, AssetSource{"Sample.json", "sample"});
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& error) {
            // The owner "sample" does not appear: a text that fails to parse is reported by file
            // name alone.
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
    }
}
