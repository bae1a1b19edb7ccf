#pragma once
// Builds the track and car windows of the main menu from their layouts (assets/ui/SelectTrack.json and
// SelectCar.json) under the menu's canvas root; the track window opens the car window. Throws LayoutError
// on a broken file.
#include <string>

class GameServicesUI;
class RectTransform;
class SelectTrackUI;

namespace SelectionScreens {
// The car window finds where its cars stand when the menu's own car is made (SelectCarMenuUI's
// CarPosition and HiddenWhileOpen).
SelectTrackUI* Build(RectTransform& root, const std::string& layoutFolder);
// The game-services window (assets/ui/GameServices.json); null (logged) when its file is broken.
GameServicesUI* BuildGameServices(RectTransform& root, const std::string& layoutFolder);
} // namespace SelectionScreens
