#pragma once
// Reads track layouts from assets/tracks/layouts/<Name>.json. Every key is optional except the control
// points; an unknown key, a wrong type or a layout that cannot form a road is an error that names the
// file and the key. A layout with "m_ReverseOf": "<Other>" starts from that layout's file, takes its own
// keys over it, and is driven the other way round.
#include "scenery/TrackLayout.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TrackLayoutFile {
// The layouts folder of the source tree's assets.
std::filesystem::path DefaultFolder();
// The layout of that name, or none with the error logged.
std::optional<TrackLayout> Load(const std::filesystem::path& folder, const std::string& name);
// Same, with the problem returned instead of logged.
std::optional<TrackLayout> Load(const std::filesystem::path& folder, const std::string& name,
                                std::string& error);
// Stems of every layout file in the folder, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder);
} // namespace TrackLayoutFile
