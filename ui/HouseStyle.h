#pragma once
// The game's style sheet (UiLayouts), made current the first time a screen from a layout file is built
// when nothing made it current before.
namespace HouseStyle {
void EnsureCurrent();
} // namespace HouseStyle
