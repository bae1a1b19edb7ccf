#pragma once
// The four texts of the best-results window, read from the profile when it opens.
#include <string>

struct BestResultsTexts {
    std::string bestTotalScore; // TotalScore as a whole number
    std::string bestScore;      // "{0}: {1}" with the car that set the best score and the score
    std::string bestRaceTime;   // total driving time as "mm:ss:hh"
    std::string totalDistance;  // TotalDistance as a decimal number

    static BestResultsTexts FromProfile();
};
