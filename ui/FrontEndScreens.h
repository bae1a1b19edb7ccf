#pragma once
// Builds the game's screens into the scene being built: the shared dialog, overlay and sound player
// templates, the attention screen, the main menu with its windows, and a race's HUD with its pause menu.
// Each builder makes the widgets, sets the behaviours' widget fields and wires nothing else: the
// behaviours wire their own handlers when they wake.
#include <string>

class Canvas;
class RectTransform;
class SettingsUI;

namespace FrontEndScreens {

struct Options {
    std::string DeveloperPageUrl; // the main menu's developer page
    std::string NextSceneName;    // where the attention screen leads
    std::string VersionText;      // "Version: 0.1"
};

// The message box, loading screen and UI sound player templates under ResourcesSettings' names, and
// the race controller's countdown under CountdownTemplateName.
void RegisterTemplates();
// Loads every layout file the templates use and finds the widgets they expect: the first problem as
// one line naming the file and the widget, or empty. The game checks this before its window opens.
std::string CheckLayouts();
inline constexpr const char* CountdownTemplateName = "CountdownUI";

void BuildAttention(const Options& options);
// The main menu canvas: the window stack with the main menu as root, settings and best results, the
// back button and the money.
void BuildMainMenu(const Options& options);
// A race's HUD (lap race or drift), its pause menu with settings, and the end-of-race dialog.
void BuildRaceHud(bool drift);

// The settings window under `parent` (a canvas root).
SettingsUI* BuildSettingsWindow(RectTransform& parent);

} // namespace FrontEndScreens
