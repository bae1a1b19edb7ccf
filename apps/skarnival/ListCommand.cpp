// --list: the balance data as designers check it, one line per mode, track and car.
#include "apps/skarnival/AssetCheck.h"
#include "apps/skarnival/Commands.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
const char* DriveName(DriveType type) {
    switch (type) {
    case DriveType::AWD:
        return "AWD";
    case DriveType::FWD:
        return "FWD";
    case DriveType::RWD:
        return "RWD";
    }
    // A value that matches no case still prints, as "?".
    return "?";
}

// The price or the track to complete is added only for the kind of lock that uses it, so a free
// item shows neither.
std::string UnlockText(const LockedContent& content) {
    switch (content.GetUnlockType()) {
    case UnlockType::Unlocked:
        return "Unlocked";
    case UnlockType::UnlockByMoney:
        return "UnlockByMoney price=" + std::to_string(content.GetPrice());
    case UnlockType::UnlockByTrackComleted:
        return "UnlockByTrackComleted track=" + content.GetCompleteTrackForUnlock().Name();
    }
    return "?";
}

// One mode object can fill two roles, such as race and default, so the list is gathered by pointer
// first and a repeat is dropped. It then prints once, at its first position, with " default" added
// to that line. The cast gives the three entries one pointer type, which the braced list needs.
void PrintModes(std::ostream& out, GameBalance::GameSettings& game) {
    std::vector<GameBalance::RegimeSettings*> modes;
    for (auto* mode :
         {game.RaceRegimeSettings(), static_cast<GameBalance::RegimeSettings*>(game.DriftRegimeSettings()),
          game.DefaultRegimeSettings()})
        if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
    for (auto* mode : modes) {
        // "drift" or "race" follows the object's actual type, not the role it was fetched under.
        out << "mode " << mode->AssetName() << " caption=\"" << mode->RegimeCaption()
            << "\" scene=" << mode->RegimeSceneName() << " cars=" << mode->AvailableCars().size()
            << (dynamic_cast<GameBalance::DriftRegimeSettings*>(mode) ? " drift" : " race")
            << (mode == game.DefaultRegimeSettings() ? " default" : "") << "\n";
    }
}
} // namespace

// Returns 1 when the balance data did not load or a designer file has problems, otherwise 0.
int RunList(std::ostream& out) {
    std::string error = B::LoadError();
    // Leaves before the settings are touched, since the lines below depend on loaded data.
    if (!error.empty()) {
        Log::Error(error);
        return 1;
    }
    GameBalance::GameSettings& game = B::GameSettings();
    PrintModes(out, game);
    for (auto& track : game.Tracks()) {
        out << "track " << track->AssetName() << " name=\"" << track->TrackName()
            << "\" mode=" << track->RegimeSettings()->AssetName() << " laps=" << track->LapsCount()
            << " opponents=" << track->AIsCount() << " unlock=" << UnlockText(*track) << "\n";
    }
    // Cars come from the asset library, not from the modes' lists, so a car that no mode offers is
    // listed too.
    for (const auto& car : B::Assets().All<GameBalance::CarPreset>()) {
        out << "car " << car->AssetName() << " caption=\"" << car->CarCaption()
            << "\" drive=" << DriveName(car->CarPrefab().CarConfig.DriveType) << " power=" << car->GetPower()
            << "Nm"
            << " unlock=" << UnlockText(*car) << "\n";
    }
    // Everything else a race or a window reads, so the data is checked without starting either.
    const int problems = AssetCheck::CheckDesignerFiles();
    // The listing is already printed by now, so problems change the exit code and the log but take
    // no lines away.
    if (problems > 0) {
        Log::Error(std::to_string(problems) + " designer file(s) or asset(s) have problems (see above)");
        return 1;
    }
    return 0;
}
