#pragma once
// The sprites screens name: drawn boxes and icons, made once into one shared atlas on first use (so
// every panel, button and icon of every screen batches on one texture), and picture files, loaded
// once per path and kept for the program's life. Lookups by a name that is neither give null and
// the caller decides how plain to fall back.
#include "engine/ui/UiSprite.h"

#include <span>
#include <string>
#include <string_view>

namespace UiSprites {

// A drawn sprite ("Box", "IconLock", ...), or null for a name that is not one.
const UiSprite* Drawn(std::string_view name);
// A drawn sprite by name, else the picture at `folder`/`name` (a PNG); null when neither exists.
const UiSprite* Find(std::string_view name, const std::string& folder);
// Names of every drawn sprite, for documentation checks and tools.
std::span<const std::string_view> DrawnNames();

// The atlas's width, pixels; it is as tall as its sprites need (about 360 rows: some 0.7 MB).
inline constexpr int AtlasWidth = 512;

} // namespace UiSprites
