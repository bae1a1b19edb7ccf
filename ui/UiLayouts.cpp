/*
 * Turns layout names into asset paths and loads them through the UI toolkit.
 */
#include "ui/UiLayouts.h"

#include "balance/B.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/UiStyleSheet.h"

namespace UiLayouts {

std::filesystem::path PathOf(std::string_view name) {
    return B::AssetsFolder() / "ui" / (std::string(name) + ".json");
}

UiLayout Load(std::string_view name, RectTransform& parent) {
    return UiLayout::Load(PathOf(name).string(), parent);
}

bool UseStyleSheet() {
    try {
        // Load runs before SetCurrent, so a sheet that fails to load leaves the current one in
        // place.
        UiStyleSheet::SetCurrent(UiStyleSheet::Load(PathOf("Style").string()));
        return true;
    } catch (const LayoutError& error) {
        Log::Error(error.what());
        return false;
    }
}

} // namespace UiLayouts
