/*
 * Stores the layer names and converts between names, indices and bit masks. The LayerMask
 * functions keep no state and forward to the current engine's table.
 */
#include "engine/core/Layers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
const std::string kNoName;
} // namespace

LayerTable::LayerTable() {
    m_Names[0] = "Default";
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " is outside 0.." + std::to_string(LayerCount - 1));
        return;
    }
    m_Names[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& LayerTable::LayerToName(int layer) const {
    return layer < 0 || layer >= LayerCount ? kNoName : m_Names[static_cast<std::size_t>(layer)];
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (m_Names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

int LayerMask::NameToLayer(std::string_view name) {
    return Engine::Current().layers().NameToLayer(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    return Engine::Current().layers().LayerToName(layer);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // Bits are combined, so duplicates change nothing: names at layers 0 and 3 give 1 | 8 = 9.
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}
