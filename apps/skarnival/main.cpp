// The game binary: reads the flags and hands over to the function of the chosen mode.
#include "apps/skarnival/CommandLine.h"
#include "apps/skarnival/Commands.h"
#include "apps/skarnival/HeadlessRace.h"
#include "apps/skarnival/RewardedVideoSetup.h"
#include "apps/skarnival/WindowRace.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"

#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(argc, argv, error);
    if (!line) {
        Log::Error(error);
        return 2;
    }
    if (line->Has("--help")) return RunHelp(std::cout);
    if (line->Has("--assets")) B::SetAssetsFolder(line->Value("--assets"));
    if (line->Has("--list")) return RunList(std::cout);
    if (!RewardedVideoSetup::Activate(*line)) return 2;
    if (line->Has("--headless")) return RunHeadlessRace(*line, std::cout);
    if (line->Has("--car-report")) return RunCarReport(std::cout, line->Value("--car-report"));
    if (line->Has("--race") || line->Has("--bench-frames")) return RunWindowRace(*line, std::cout);

    // The menus are not built yet: until they are, the game opens straight into the first track's race.
    if (const std::string loadError = B::Load(); !loadError.empty()) {
        Log::Error(loadError);
        return 1;
    }
    const auto& tracks = B::GameSettings().Tracks();
    if (tracks.empty()) {
        Log::Error("The balance data has no tracks");
        return 1;
    }
    line->Set("--race", tracks.front()->AssetName());
    std::cout << "No menus yet: racing on " << tracks.front()->TrackName()
              << " (--race TRACK picks another, --list names them, --help shows every flag)" << std::endl;
    return RunWindowRace(*line, std::cout);
}
