// The game binary: reads the flags and hands over to the function of the chosen mode.
#include "apps/skarnival/CommandLine.h"
#include "apps/skarnival/Commands.h"
#include "apps/skarnival/HeadlessOnlineRace.h"
#include "apps/skarnival/HeadlessRace.h"
#include "apps/skarnival/RewardedVideoSetup.h"
#include "apps/skarnival/WindowRace.h"
#include "balance/B.h"
#include "engine/core/Log.h"

#include <iostream>

// The flags are tested in a fixed order and the first match wins; with no mode flag the menus
// open.
int main(int argc, char** argv) {
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(argc, argv, error);
    if (!line) {
        Log::Error(error);
        return 2;
    }
    if (line->Has("--help")) return RunHelp(std::cout);
    // Comes before the service starts, because its settings file is looked up below this folder.
    if (line->Has("--assets")) B::SetAssetsFolder(line->Value("--assets"));
    if (line->Has("--list")) return RunList(std::cout);
    if (!RewardedVideoSetup::Activate(*line)) return 2;
    // The pair is tested before --headless alone, which would otherwise take the online race too.
    if (line->Has("--headless") && line->Has("--online")) return RunHeadlessOnlineRace(*line, std::cout);
    if (line->Has("--headless")) return RunHeadlessRace(*line, std::cout);
    if (line->Has("--car-report")) return RunCarReport(std::cout, line->Value("--car-report"));
    // --bench-frames without --race also goes here, where the missing track is reported.
    if (line->Has("--race") || line->Has("--bench-frames")) return RunWindowRace(*line, std::cout);

    return RunGame(*line, std::cout);
}
