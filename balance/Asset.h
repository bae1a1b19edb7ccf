#pragma once
// Base of every designer-edited balance asset: it carries the asset's name (its file's stem), the
// name stored keys and the saved-game lists use.
#include <string>

namespace GameBalance {

class Asset {
public:
    virtual ~Asset() = default;

    const std::string& AssetName() const { return m_AssetName; }
    // Set by the loader; content tools naming an asset made in code use it too.
    void SetAssetName(std::string name) { m_AssetName = std::move(name); }

protected:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

private:
    std::string m_AssetName;
};

} // namespace GameBalance
