// Player files that are not plain files, files another process is writing, and entries the store cannot
// read: nothing hangs, nothing is called damaged that is not, and nothing the player had is lost.
#include "engine/core/Log.h"
#include "engine/storage/FileLock.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveFiles.h"
#include "tests/engine/storage/TempFolder.h"

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Passed as the wait for a lock, so the test that holds the locks on purpose gives up after 100 ms
// per wait.
constexpr std::chrono::milliseconds ShortPatience{100};

struct Record {
    int32_t coins = 0;
    // Ties the JSON name to the member, so a record with 10 coins is saved as {"coins":10}.
    static constexpr auto Fields() { return std::tuple{JsonField{"coins", &Record::coins}}; }
};

// Reads through stream buffer iterators, which keep white space, so callers can compare the
// content byte for byte.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks for the mark that storage puts in the name of a file it sets aside. Subfolders are not
// searched.
bool AnyDamagedCopy(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// The things a player file's path can hold besides a plain file, each made at `path`.
struct OddKind {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* problem; // what the log says about it
};

// Each kind would trouble a plain open and read in its own way: a FIFO without a writer blocks the
// open, /dev/zero has no end, and a folder is no stream of bytes. The oversized file is a regular
// one, so the size check has to catch it.
std::vector<OddKind> OddKinds() {
    return {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
        {"symlink to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is not a regular file"},
        {"oversized",
         [](const fs::path& p) {
             std::ofstream(p) << "{";
             // Grows the one-byte file to 5 * 2^20 = 5242880 bytes, past the 4 MB limit.
             fs::resize_file(p, 5u << 20);
         },
         "is larger than 4 MB"},
    };
}

// What is at `path`, to check it was left exactly as it was.
std::string Fingerprint(const fs::path& path) {
    // lstat describes a symlink itself and not its target, so replacing the link would show. The
    // content is not read, since reading the FIFO or /dev/zero would hang. The modification time
    // to the nanosecond reveals a rewrite of the same size.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "missing";
    return std::to_string(info.st_mode) + "/" + std::to_string(info.st_size) + "/" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

// Runs `check` where a file without read access really cannot be read: as another user when the tests
// run as root (who reads everything). The result is the check's.
bool WithoutRootPowers(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    // The child gives up root for good while the parent keeps it. Failed EXPECTs in the child
    // would not reach the parent's test result, so the check has to return a bool, which travels
    // back as the exit code.
    pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        // The group must change first: once the user is no longer root, setgid would be refused.
        // Exit code 2 makes a failed switch count as a failed check. _exit skips the exit handlers
        // the child inherited from the parent.
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal also counts as false, so a crash inside the check is not taken
    // for success.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Holds a file's write lock as another game process would.
class OtherWriter {
public:
    // flock locks belong to the open file, not to the process, so a second open of the lock file
    // conflicts even within this process and no real second one is needed. The lock sits on the
    // path LockPathOf gives, not on the guarded file.
    explicit OtherWriter(const fs::path& guarded) {
        m_Fd = ::open(FileLock::LockPathOf(guarded).c_str(), O_RDWR | O_CREAT, 0600);
        EXPECT_EQ(::flock(m_Fd, LOCK_EX), 0);
    }
    ~OtherWriter() { Release(); }
    void Release() {
        // Closing the descriptor drops the lock. Resetting it to -1 lets the destructor run after
        // an explicit Release without closing a number that may by then belong to another file.
        if (m_Fd >= 0) ::close(m_Fd);
        m_Fd = -1;
    }

private:
    int m_Fd = -1;
};

} // namespace

TEST(PlayerFileKinds, PreferencesThatAreNoPlainFileAreReportedAndLeftInPlace) {
    for (const OddKind& kind : OddKinds()) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        const fs::path file = folder.Path() / PreferenceStore::FileName;
        kind.make(file);
        const std::string before = Fingerprint(file);
        // The capture has to exist before the store, because the constructor reads the file and
        // logs the problem.
        LogCapture log;
        PreferenceStore store(folder.Path()); // returns at once: a FIFO is never opened
        EXPECT_FALSE(store.HasKey("nn"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + " " + kind.problem));
        // False means the value did not reach the disk; the store still holds it in memory, as the
        // next line checks.
        EXPECT_FALSE(store.SetInt("Control", 2));
        EXPECT_EQ(store.GetInt("Control"), 2); // the choice holds for this run
        EXPECT_EQ(Fingerprint(file), before);
        EXPECT_FALSE(AnyDamagedCopy(folder.Path()));
    }
}

TEST(PlayerFileKinds, SaveFilesThatAreNoPlainFileAreReportedAndLeftInPlace) {
    for (const OddKind& kind : OddKinds()) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        const fs::path file = folder.Path() / "GameData";
        kind.make(file);
        const std::string before = Fingerprint(file);
        SaveFiles files(folder.Path());
        LogCapture log;
        Record record;
        // A value unlike the default 0, so a refused Load that reset the record would show.
        record.coins = 7;
        EXPECT_EQ(files.Load("GameData", record), SaveFiles::ReadStatus::Refused);
        EXPECT_EQ(record.coins, 7);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + " " + kind.problem));
        EXPECT_FALSE(files.Save("GameData", record));
        EXPECT_EQ(Fingerprint(file), before);
        EXPECT_FALSE(AnyDamagedCopy(folder.Path()));
    }
}

TEST(PlayerFileKinds, AnUnreadableFileIsCalledUnreadableAndNeverReplaced) {
    TempFolder folder;
    const fs::path prefs = folder.Path() / PreferenceStore::FileName;
    const fs::path saved = folder.Path() / "GameData";
    std::ofstream(prefs) << R"({"nn":"Ann"})";
    std::ofstream(saved) << R"({"coins":500})";
    fs::permissions(prefs, fs::perms::none);
    fs::permissions(saved, fs::perms::none);
    // The stores are created inside the lambda so that their files are opened after the switch to
    // the other user.
    const bool ok = WithoutRootPowers([&] {
        LogCapture log;
        PreferenceStore store(folder.Path());
        SaveFiles files(folder.Path());
        Record record;
        // The log checks come last in the chain, as the calls before them produce the messages.
        // The first false ends it.
        return !store.HasKey("nn") && !store.SetInt("Control", 1) &&
               files.Load("GameData", record) == SaveFiles::ReadStatus::Refused &&
               !files.Save("GameData", record) &&
               log.Contains(LogLevel::Error, prefs.string() + " cannot be read: Permission denied") &&
               log.Contains(LogLevel::Error, saved.string() + " cannot be read: Permission denied") &&
               !log.Contains(LogLevel::Error, "damaged");
    });
    EXPECT_TRUE(ok);
    // Access is given back first, since ReadWhole could not open the files when the tests run as
    // an ordinary user.
    fs::permissions(prefs, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(saved, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadWhole(prefs), R"({"nn":"Ann"})");
    EXPECT_EQ(ReadWhole(saved), R"({"coins":500})");
    EXPECT_FALSE(AnyDamagedCopy(folder.Path()));
}

TEST(PlayerFileKinds, AWriteGivesUpOnALockHeldByAnotherProcessAndKeepsTheChangeForTheNextSave) {
    TempFolder folder;
    PreferenceStore store(folder.Path(), ShortPatience);
    SaveFiles files(folder.Path(), ShortPatience);
    // Both files get a first version before the locks are taken, so the checks below can tell an
    // old file from a missing one.
    ASSERT_TRUE(store.SetInt("Control", 1));
    Record record;
    record.coins = 10;
    ASSERT_TRUE(files.Save("GameData", record));

    OtherWriter prefsWriter(store.FilePath());
    OtherWriter savesWriter(folder.Path() / "GameData");
    LogCapture log;
    EXPECT_FALSE(store.SetInt("Mute", 1));
    EXPECT_EQ(store.GetInt("Mute"), 1);
    record.coins = 20;
    EXPECT_FALSE(files.Save("GameData", record));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another Skarnival is writing " + store.FilePath().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "another Skarnival is writing " + (folder.Path() / "GameData").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Mute\" was not saved"));
    // Still held: the next writes are given up too, but neither waits nor warns again.
    EXPECT_FALSE(store.SetInt("Mute", 1));
    EXPECT_FALSE(files.Save("GameData", record));
    // Four writes were given up, two per file, yet just the first for each file may warn.
    int warnings = 0;
    for (const LogEntry& entry : log.entries())
        if (entry.message.starts_with("another Skarnival is writing")) ++warnings;
    EXPECT_EQ(warnings, 2) << "one for each file";
    // A new store knows what is on disk and nothing of the first one's memory, so the missing key
    // proves that "Mute" was not written.
    EXPECT_FALSE(PreferenceStore(folder.Path(), ShortPatience).HasKey("Mute"));
    EXPECT_EQ(ReadWhole(folder.Path() / "GameData"), R"({"coins":10})");

    prefsWriter.Release();
    savesWriter.Release();
    // Saving another key also writes the pending "Mute", which the fresh store below finds. The
    // record, by contrast, is passed to Save again by the caller.
    EXPECT_TRUE(store.SetInt("CameraIndex", 2));
    EXPECT_TRUE(files.Save("GameData", record));
    PreferenceStore after(folder.Path());
    EXPECT_EQ(after.GetInt("Control"), 1);
    EXPECT_EQ(after.GetInt("Mute"), 1);
    EXPECT_EQ(after.GetInt("CameraIndex"), 2);
    EXPECT_EQ(ReadWhole(folder.Path() / "GameData"), R"({"coins":20})");
}

TEST(PlayerFileKinds, EntriesTheStoreCannotReadKeepTheirStoredValueOnRewrite) {
    TempFolder folder;
    const fs::path file = folder.Path() / PreferenceStore::FileName;
    // Values outside the store's kinds or ranges: 4294967296 is 2^32, -2147483649 is one below the
    // smallest int32_t, and 1e39 exceeds the largest float, about 3.4e38. 0.1 is readable, but
    // must not return as the nearest float, roughly 0.100000001.
    const PreferenceStore::Json stored = PreferenceStore::Json::parse(
        R"({"Mute":true,"list":[1,"a"],"object":{"a":{"b":null}},"wide":4294967296,"negative":-2147483649,)"
        R"("huge":1e39,"nothing":null,"TotalDistance":0.1,"nn":"Ann"})");
    std::ofstream(file) << stored.dump();
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("Mute"));
    EXPECT_FALSE(store.HasKey("wide"));
    EXPECT_EQ(store.GetString("nn"), "Ann");
    ASSERT_TRUE(store.SetInt("Control", 1));

    PreferenceStore::Json rewritten = PreferenceStore::Json::parse(ReadWhole(file));
    EXPECT_EQ(rewritten["Control"], 1);
    // With the one new key removed, the rest must equal the original. Parsed values are compared,
    // so the layout of the text does not matter.
    rewritten.erase("Control");
    EXPECT_EQ(rewritten, stored);
}

TEST(PlayerFileKinds, TextNestedDeeperThanAnyPlayerFileIsDamagedNotACrash) {
    // A million brackets parse and print by recursion: well within the size limit, far beyond the stack.
    const std::string deep = "{\"a\":" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}";
    TempFolder folder;
    std::ofstream(folder.Path() / PreferenceStore::FileName) << deep;
    std::ofstream(folder.Path() / "GameData") << deep;
    LogCapture log;
    PreferenceStore store(folder.Path());
    Record record;
    // Damaged, not Refused: the file could be read, and its content is what is wrong.
    EXPECT_EQ(SaveFiles(folder.Path()).Load("GameData", record), SaveFiles::ReadStatus::Damaged);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "The preferences file " + store.FilePath().string() + " is damaged"));
    EXPECT_TRUE(AnyDamagedCopy(folder.Path()));

    struct Case {
        std::string text;
        bool tooDeep;
    };
    // Exactly MaxDepth levels are still allowed and one more is too deep. The cases without
    // closing brackets show that the count needs no complete text.
    const std::string limit(JsonText::MaxDepth, '[');
    const Case cases[] = {
        {limit + std::string(JsonText::MaxDepth, ']'), false},
        {limit + "[", true},
        {"{\"k\":\"" + limit + "[[\"}", false},           // brackets inside a string
        {"{\"k\":\"\\\"" + limit + "[[\"}", false},       // after an escaped quote, still inside it
        {std::string(JsonText::MaxDepth + 1, '{'), true}, // objects count as lists do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonText::NestsDeeperThan(c.text, JsonText::MaxDepth), c.tooDeep);
    }
}
