#include "ui/HouseStyle.h"

#include "balance/B.h"
#include "engine/ui/UiStyleSheet.h"

void HouseStyle::EnsureCurrent() {
    if (!UiStyleSheet::Current().palette().empty()) return;
    UiStyleSheet::SetCurrent(UiStyleSheet::Load((B::AssetsFolder() / "ui-style" / "Style.json").string()));
}
