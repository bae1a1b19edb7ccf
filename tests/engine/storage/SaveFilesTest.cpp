/*
 * Checks that records survive the trip to JSON text and back, and that the store built on it keeps
 * damaged data and reports failures. The first tests convert a record directly with JsonFields;
 * the later ones go through SaveFiles in a TempFolder and read the disk themselves to confirm what
 * was really written. A LogCapture has to exist before the call whose message it should hold.
 * Records start from known defaults, so a failed load shows up as a value that moved.
 */
#include "engine/storage/SaveFiles.h"
#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Entry {
    int32_t score = 0;
    bool flag = false;
    std::string hidden; // not listed, so never written
    static constexpr auto Fields() {
        return std::tuple{JsonField{"score", &Entry::score}, JsonField{"flag", &Entry::flag}};
    }
};

struct Record {
    uint64_t zeta = 0; // declared first, so written first although it sorts last
    int32_t alpha = 0;
    // Two default elements with different hidden texts let a test tell whether a list element was
    // updated in place or replaced by a new one.
    std::vector<Entry> entries{Entry{0, false, "a"}, Entry{0, false, "b"}};
    static constexpr auto Fields() {
        return std::tuple{JsonField{"zeta", &Record::zeta}, JsonField{"alpha", &Record::alpha},
                          JsonField{"entries", &Record::entries}};
    }
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The directory order is unspecified, so a caller that cares which copy is which must sort the
// result.
std::vector<fs::path> DamagedCopies(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(name + ".damaged-")) found.push_back(entry.path());
    return found;
}

} // namespace

TEST(JsonFields, WritesPublicFieldsCompactInDeclarationOrder) {
    Record record;
    // This is 2^64 - 1, the largest uint64_t. A route through double would round it to
    // 18446744073709551616, so the exact digits show that integers stay integers.
    record.zeta = 18446744073709551615ull;
    record.alpha = -5;
    record.entries[1].flag = true;
    EXPECT_EQ(
        JsonFields::ToText(record),
        R"({"zeta":18446744073709551615,"alpha":-5,"entries":[{"score":0,"flag":false},{"score":0,"flag":true}]})");
}

TEST(JsonFields, ReadsListsByPositionKeepingUnlistedMembers) {
    struct Case {
        const char* text;
        size_t entryCount;
        bool secondFlag;
    };
    // A shorter list does not shrink the record: one entry in the text leaves both defaults, with
    // entry 1 untouched. In the longer text entry 1 gets its flag, and the empty object adds a
    // third entry made of plain defaults, so its hidden text is empty.
    const Case cases[] = {
        {R"({"zeta":3,"entries":[{"score":9,"flag":true}]})", 2, false}, // older: fewer entries
        {R"({"zeta":3,"entries":[{"score":9,"flag":true},{"flag":true},{}]})", 3, true}, // newer: one more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Record record;
        ASSERT_TRUE(JsonFields::FromText(c.text, record));
        EXPECT_EQ(record.zeta, 3u);
        EXPECT_EQ(record.alpha, 0);
        ASSERT_EQ(record.entries.size(), c.entryCount);
        EXPECT_EQ(record.entries[0].score, 9);
        EXPECT_EQ(record.entries[0].hidden, "a");
        EXPECT_EQ(record.entries[1].hidden, "b");
        EXPECT_EQ(record.entries[1].flag, c.secondFlag);
        if (c.entryCount == 3) {
            EXPECT_EQ(record.entries[2].hidden, "");
        }
    }
}

TEST(JsonFields, AFieldOfTheWrongKindIsNamedAndLeavesTheRecordAsItWas) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The value 4294967296 is 2^32, which would become 0 if it were simply cut to 32 bits. In the
    // case with alpha 9, the valid alpha and score come before the bad flag, so a reader that
    // stored values as it went would leave them changed.
    const Case cases[] = {
        {R"({"alpha":"12345"})", R"(alpha holds "12345", not a whole number in range)"},
        {R"({"alpha":4294967296})", "alpha holds 4294967296, not a whole number in range"},
        {R"({"zeta":-1})", "zeta holds -1, not a whole number in range"},
        {R"({"alpha":1.5})", "alpha holds 1.5, not a whole number in range"},
        {R"({"entries":{"score":1}})", R"(entries holds {"score":1}, not a list)"},
        {R"({"entries":[{"score":1},7]})", "entries[1] holds 7, not an object"},
        {R"({"alpha":9,"entries":[{"score":9,"flag":1}]})", "entries[0].flag holds 1, not true or false"},
        {"[1,2]", "it is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Record record;
        // A value other than the default 0 shows that a failed read neither writes nor resets the
        // field.
        record.alpha = 4;
        std::string problem;
        EXPECT_FALSE(JsonFields::FromText(c.text, record, &problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(record.alpha, 4);
        EXPECT_EQ(record.entries[0].score, 0);
        EXPECT_FALSE(record.entries[0].flag);
    }
}

TEST(SaveFiles, SavesAndLoadsARecordByName) {
    TempFolder folder;
    SaveFiles files(folder.Path());
    Record record;
    record.alpha = 12;
    EXPECT_FALSE(files.Exists("GameData"));
    ASSERT_TRUE(files.Save("GameData", record));
    EXPECT_EQ(ReadWhole(folder.Path() / "GameData"), JsonFields::ToText(record));
    Record loaded;
    EXPECT_EQ(files.Load("GameData", loaded), SaveFiles::ReadStatus::Loaded);
    EXPECT_EQ(loaded.alpha, 12);
    EXPECT_EQ(files.Load("Other", loaded), SaveFiles::ReadStatus::Missing);
}

TEST(SaveFiles, NamesThatCouldLeaveTheFolderAreRefused) {
    TempFolder folder;
    SaveFiles files(folder.Path());
    LogCapture log;
    for (const char* name : {"../GameData", "a/b", "", ".hidden", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.Write(name, "{}"));
        EXPECT_EQ(files.Read(name).status, SaveFiles::ReadStatus::Missing);
    }
    // The first name would have landed here, beside the folder, so a refusal that still wrote
    // something would be noticed.
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "GameData"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused save file name"));
}

TEST(SaveFiles, DamagedFileIsKeptAsideAndNeverOverwritten) {
    TempFolder folder;
    SaveFiles files(folder.Path());
    for (const char* damaged : {R"({"zeta":1,"alpha")", "[]"}) {
        SCOPED_TRACE(damaged);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file. It also replaces the good record saved in the previous
        // round.
        std::ofstream(folder.Path() / "GameData") << damaged;
        // A new capture for each round keeps the first round's message from satisfying the second
        // round's check.
        LogCapture log;
        Record record;
        EXPECT_EQ(files.Load("GameData", record), SaveFiles::ReadStatus::Damaged);
        EXPECT_EQ(record.alpha, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
        // The damaged file was moved away, not just copied, which frees the name for the next
        // save.
        EXPECT_FALSE(files.Exists("GameData"));
        ASSERT_TRUE(files.Save("GameData", record)); // the game goes on and saves a fresh record
    }
    auto copies = DamagedCopies(folder.Path(), "GameData");
    ASSERT_EQ(copies.size(), 2u); // the second damaged file did not replace the first copy
    // The checks below rely on the first copy's name sorting before the second's.
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(ReadWhole(copies[0]), R"({"zeta":1,"alpha")");
    EXPECT_EQ(ReadWhole(copies[1]), "[]");
}

TEST(SaveFiles, FailedWriteIsLoggedAndLeavesNoTemporary) {
    TempFolder folder;
    SaveFiles files(folder.Path());
    // A non-empty folder in the file's place makes the final rename fail.
    fs::create_directories(folder.Path() / "GameData" / "blocker");
    // The capture starts after the folder is prepared, so it covers just the failing write.
    LogCapture log;
    EXPECT_FALSE(files.Write("GameData", "{}"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write"));
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_FALSE(entry.path().filename().string().find(".tmp-") != std::string::npos) << entry.path();
}
