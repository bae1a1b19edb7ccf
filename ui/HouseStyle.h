#pragma once
// The style sheet the layout files name their colours and styles from (assets/ui-style/Style.json),
// made current the first time a screen from a layout file is built.
namespace HouseStyle {
// Throws LayoutError when the sheet is broken.
void EnsureCurrent();
} // namespace HouseStyle
