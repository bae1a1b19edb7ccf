// Fuzzes the whole balance load, references included: the first byte picks one file of a copy of the
// shipped balance data, the rest replaces its text, and the library is loaded from the copy. A load may
// fail with its one error; it must not crash, hang or loop through references, and a load that succeeds
// must leave the game a car to drive and a track to drive it on.
#include "balance/AssetLibrary.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Copy {
    fs::path folder;
    std::vector<fs::path> files;    // every balance file of the copy, in a fixed order
    std::vector<std::string> texts; // their shipped content
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The balance folders of the shipped data (not the layouts, looks or effects below them).
const Copy& Shipped() {
    static const Copy copy = [] {
        Copy c;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        c.folder = base / ("skarnival-balance-fuzz-" + std::to_string(getpid()));
        fs::remove_all(c.folder);
        const fs::path source = SKARNIVAL_DEFAULT_ASSETS_DIR;
        fs::create_directories(c.folder);
        fs::copy_file(source / "Settings.json", c.folder / "Settings.json");
        for (const char* folder : {"settings", "modes", "cars", "tracks"}) {
            fs::create_directories(c.folder / folder);
            for (const auto& entry : fs::directory_iterator(source / folder))
                if (entry.is_regular_file())
                    fs::copy_file(entry.path(), c.folder / folder / entry.path().filename());
        }
        for (const auto& entry : fs::recursive_directory_iterator(c.folder))
            if (entry.is_regular_file()) c.files.push_back(entry.path());
        std::sort(c.files.begin(), c.files.end());
        for (const fs::path& file : c.files)
            c.texts.push_back(ReadWhole(file));
        return c;
    }();
    return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Copy& copy = Shipped();
    const std::size_t which = data[0] % copy.files.size();
    std::ofstream(copy.files[which], std::ios::binary)
        << std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        LogCapture quiet; // dropped list entries are warned about; that is expected here
        AssetLibrary::LoadResult result = AssetLibrary::Load(copy.folder);
        if (result.Library) {
            GameBalance::GameSettings* game = result.Library->Root().GameSettings();
            bool anyCar = false;
            if (game && game->DefaultRegimeSettings())
                for (const auto& car : game->DefaultRegimeSettings()->AvailableCars())
                    anyCar = anyCar || static_cast<bool>(car);
            if (!game || game->Tracks().empty() || !anyCar) {
                std::fprintf(stderr, "balance fuzz: a load without a track or a car passed\n");
                std::abort();
            }
        }
    }
    std::ofstream(copy.files[which], std::ios::binary) << copy.texts[which];
    return 0;
}
