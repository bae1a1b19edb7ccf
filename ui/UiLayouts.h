#pragma once
// Where the game's screen layouts live: a layout's name is its file's stem under assets/ui
// ("MessageBox" is assets/ui/MessageBox.json), styled by the game's style sheet assets/ui/Style.json.
#include "engine/ui/UiLayout.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace UiLayouts {

std::filesystem::path PathOf(std::string_view name);
// Builds the layout `name` under `parent`; throws LayoutError (file and widget named) when it is broken.
UiLayout Load(std::string_view name, RectTransform& parent);
// Makes the game's style sheet current; false, with the error logged, when it cannot be read (the
// layouts then draw in the toolkit's plain look).
bool UseStyleSheet();

} // namespace UiLayouts
