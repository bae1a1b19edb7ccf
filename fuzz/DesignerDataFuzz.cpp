// Fuzzes the readers of the designer's data: the first byte picks a reader, the rest is the file's text.
// A reader may refuse the text (one AssetError, or a layout error), but must not crash, hang or take
// memory without end.
#include "balance/RecordReaders.h"
#include "control/schemes/ControlSchemesLayout.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystemSettings.h"
#include "engine/storage/AssetFile.h"
#include "fuzz/ScratchFolder.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/decor/TrackLooksSettings.h"
#include "vehicle/effects/CarEffectsSettings.h"
#include "vehicle/effects/RaceEffectsSettings.h"
#include "vehicle/looks/CarLooksSettings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path& LayoutFolder() {
    static const ScratchFolder folder("skarnival-layout-fuzz");
    return folder.Path();
}

void ReadLayout(const std::string& text) {
    std::ofstream(LayoutFolder() / "Fuzz.json", std::ios::binary) << text;
    std::string error;
    TrackLayoutFile::Load(LayoutFolder(), "Fuzz", error);
}

// One reader of an in-memory designer file.
template <class Read> std::function<void(const std::string&)> Reader(Read read) {
    return [read](const std::string& text) {
        try {
            read(AssetFile(text, AssetSource{"fuzz.json", "fuzz"}).Reader());
        } catch (const AssetError&) {
            // Refused with its one-line error: what the game does with bad data.
        }
    };
}

const std::vector<std::function<void(const std::string&)>>& Readers() {
    static const std::vector<std::function<void(const std::string&)>> readers{
        ReadLayout,
        Reader([](FieldReader r) { return ReadCarTemplate(r); }),
        Reader([](FieldReader r) { return ReadCarDriftConfig(r); }),
        Reader([](FieldReader r) { return ReadWheelConfig(r, false); }),
        Reader([](FieldReader r) { return ReadAiConfig(r); }),
        Reader([](FieldReader r) { return RaceEffectsSettings::FromJson(r); }),
        Reader([](FieldReader r) { return CarEffectsSettings::FromJson(r); }),
        Reader([](FieldReader r) { return ParticleSystemSettings::PresetsFromJson(r); }),
        Reader([](FieldReader r) { return CarLooksSettings::FromJson(r); }),
        Reader([](FieldReader r) { return TrackLooksSettings::FromJson(r); }),
        Reader([](FieldReader r) { return ControlSchemesLayout::FromJson(r); }),
    };
    return readers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    LogCapture quiet; // every refused file is logged; that is expected here
    const auto& readers = Readers();
    readers[data[0] % readers.size()](std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
