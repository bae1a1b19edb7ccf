/*
 * Treats an empty palette as no style sheet and sets one then.
 */
#include "ui/HouseStyle.h"

#include "engine/ui/UiStyleSheet.h"
#include "ui/UiLayouts.h"

void HouseStyle::EnsureCurrent() {
    if (UiStyleSheet::Current().palette().empty()) UiLayouts::UseStyleSheet();
}
