// Fuzzes the whole balance load, references included: the first byte picks one file of a copy of the
// shipped balance data, the rest replaces its text, and the library is loaded from the copy. A load may
// fail with its one error; it must not crash, hang or loop through references, and a load that succeeds
// must leave the game a car to drive and a track to drive it on.
#include "balance/AssetLibrary.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/Log.h"
#include "fuzz/ScratchFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the balance folders of the shipped data (not the layouts, looks or effects below them).
struct Copy {
    ScratchFolder scratch{"skarnival-balance-fuzz"};
    fs::path folder = scratch.Path();
    std::vector<fs::path> files;    // every balance file of the copy, in a fixed order
    std::vector<std::string> texts; // their shipped content

    Copy() {
        const fs::path source = SKARNIVAL_DEFAULT_ASSETS_DIR;
        fs::copy_file(source / "Settings.json", folder / "Settings.json");
        for (const char* sub : {"settings", "modes", "cars", "tracks"}) {
            fs::create_directories(folder / sub);
            for (const auto& entry : fs::directory_iterator(source / sub))
                if (entry.is_regular_file())
                    fs::copy_file(entry.path(), folder / sub / entry.path().filename());
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            texts.push_back(ReadWhole(file));
    }
};

const Copy& Shipped() {
    static const Copy copy;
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
