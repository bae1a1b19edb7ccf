#pragma once
// The 32 object layers. The engine names only layer 0 ("Default"); the game fills in its own names.
// LayerTable belongs to the engine; LayerMask reads the current engine's table.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

inline constexpr int LayerCount = 32;

// Names of the 32 layers; one per engine.
class LayerTable {
public:
    LayerTable();
    // Names a layer; out-of-range indices are refused with an error.
    void SetName(int layer, std::string name);
    const std::string& LayerToName(int layer) const; // "" for unnamed or out of range
    int NameToLayer(std::string_view name) const;    // -1 when no layer has that name

private:
    std::array<std::string, LayerCount> m_Names;
};

// Static lookups in the current engine's layer table.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Mask with the bits of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};
