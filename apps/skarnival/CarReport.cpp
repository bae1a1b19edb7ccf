// --car-report [CAR]: every car (or one) driven headless through the standard manoeuvres on the test
// ground in race-mode handling, one table row per car, for designers tuning the cars. A dash: the car
// never reached the manoeuvre's entry speed.
#include "apps/skarnival/Commands.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "engine/core/Log.h"
#include "vehicle/CarManoeuvres.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The values go on to a C variadic function, so text must be passed as c_str(), not as
// std::string. A line longer than 255 characters is cut off, not overrun.
std::string Row(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// A negative value is the mark for a manoeuvre that gave no figure, so -1 becomes "-" while 0 is a
// real result and prints as "0.00" with "%.2f".
std::string Figure(float value, const char* format) {
    return value < 0 ? "-" : Row(format, value);
}

} // namespace

int RunCarReport(std::ostream& out, const std::string& onlyCar) {
    std::string error = B::LoadError();
    if (!error.empty()) {
        Log::Error(error);
        return 1;
    }
    std::vector<std::string> cars;
    for (const auto& preset : B::Assets().All<GameBalance::CarPreset>())
        if (onlyCar.empty() || preset->AssetName() == onlyCar) cars.push_back(preset->AssetName());
    // With a name given, this means no preset has exactly that asset name.
    if (cars.empty()) {
        Log::Error("No car named \"" + onlyCar + "\"");
        return 1;
    }
    const GameBalance::RegimeSettings& mode = *B::GameSettings().RaceRegimeSettings();
    ProvingGround ground;
    // The headings use the same column widths as the rows below; change both together.
    out << Row("%-14s %9s %9s %9s %8s %9s %9s %5s\n", "car", "0-100 s", "top km/h", "brake m", "skid g",
               "slide deg", "recovers", "gear");
    for (const std::string& car : cars) {
        CarManoeuvres::LaunchResult launch = CarManoeuvres::Launch(ground, car, mode);
        float braking = CarManoeuvres::BrakingDistance(ground, car, mode);
        float skid = CarManoeuvres::Skidpad(ground, car, mode);
        CarManoeuvres::SlideResult slide = CarManoeuvres::HandbrakeSlide(ground, car, mode);
        // Without a slide there is nothing to recover from, so the recovery column gets a dash as
        // well instead of "no".
        bool slid = slide.MaxSlideAngle >= 0;
        out << Row("%-14s %9s %9.1f %9s %8s %9s %9s %5d\n", car.c_str(),
                   Figure(launch.ZeroTo100, "%.2f").c_str(), launch.TopSpeed, Figure(braking, "%.1f").c_str(),
                   Figure(skid, "%.2f").c_str(), Figure(slide.MaxSlideAngle, "%.1f").c_str(),
                   slid ? (slide.Recovered ? "yes" : "no") : "-", launch.GearAtTop);
        // Shows each row as soon as its car is done, since the manoeuvres of the next one run
        // before more is printed.
        out.flush();
    }
    return 0;
}
