// Fuzzes the readers of the player's files with any bytes as "Preferences.json" and "GameData", and checks
// what the readers promise besides not crashing:
// - the preference store rewrites a file it could read with every stored entry as it was, readable or not;
// - a file it could not read is set aside whole, never lost;
// - a saved game it takes in writes back as text that reads to the same record.
// The folder lies in /dev/shm when there is one, so the flushes of every write cost nothing.
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveFiles.h"
#include "fuzz/ScratchFolder.h"
#include "playerdata/CustomData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* ProbeKey = "FuzzProbe";

const fs::path& Folder() {
    static const ScratchFolder folder("skarnival-fuzz");
    return folder.Path();
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "player-file fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// The one damaged copy the store set aside, which must hold `text`; removed for the next input.
void ExpectSetAside(const std::string& text) {
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
        ++copies;
        if (ReadWhole(entry.path()) != text) Fail("a damaged file was not kept whole", entry.path().string());
        fs::remove(entry.path());
    }
    if (copies != 1) Fail("a damaged file was not set aside once", std::to_string(copies) + " copies");
}

void FuzzPreferences(const std::string& text) {
    const fs::path file = Folder() / PreferenceStore::FileName;
    std::ofstream(file, std::ios::binary) << text;
    const std::optional<PreferenceStore::Json> stored = PreferenceStore::ParseDocument(text);
    PreferenceStore store(Folder(), std::chrono::milliseconds(0));
    if (!stored) ExpectSetAside(text);
    if (!store.SetInt(ProbeKey, 1)) Fail("a preference could not be written", text);

    std::optional<PreferenceStore::Json> rewritten = PreferenceStore::ParseDocument(ReadWhole(file));
    if (!rewritten || (*rewritten)[ProbeKey] != 1) Fail("the rewritten file lost the new entry", text);
    if (stored) {
        PreferenceStore::Json expected = *stored;
        expected.erase(ProbeKey);
        rewritten->erase(ProbeKey);
        if (*rewritten != expected)
            Fail("a rewrite changed a stored entry", text + "\n->\n" + rewritten->dump());
    }
    fs::remove(file);
}

void FuzzSavedGame(const std::string& text) {
    std::optional<CustomData> record = CustomData::FromText(text);
    if (record) {
        const std::string written = record->ToText();
        std::optional<CustomData> again = CustomData::FromText(written);
        if (!again || again->ToText() != written) Fail("a saved game does not read back as written", text);
    }
    // The same bytes through the file reader: refused or read, never half of each.
    std::ofstream(Folder() / "GameData", std::ios::binary) << text;
    CustomData loaded;
    const SaveFiles::ReadStatus status = SaveFiles(Folder()).Load("GameData", loaded);
    if ((status == SaveFiles::ReadStatus::Loaded) != record.has_value())
        Fail("the file and the text readers disagree", text);
    if (status == SaveFiles::ReadStatus::Loaded && loaded.ToText() != record->ToText())
        Fail("the file reader read another record", text);
    if (status == SaveFiles::ReadStatus::Damaged) ExpectSetAside(text);
    fs::remove(Folder() / "GameData");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture quiet; // the readers log every damaged file; that is expected here
    FuzzPreferences(text);
    FuzzSavedGame(text);
    return 0;
}
