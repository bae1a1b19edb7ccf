#pragma once
// Owns every balance asset loaded from one folder, by asset name. References between assets point
// into it without keeping assets alive, so the library must outlive every user of its assets.
#include "balance/Asset.h"
#include "balance/Settings.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AssetLibrary {
public:
    struct LoadResult {
        std::unique_ptr<AssetLibrary> Library; // null when the load failed
        std::string Error;                     // the one error naming file and field, when it failed
    };

    // Loads the root asset "Settings" of `folder` and everything it references, or reports the first
    // problem. Only warnings are logged here (list entries naming no asset); the caller reports the error.
    static LoadResult Load(const std::filesystem::path& folder);

    GameBalance::Settings& Root() const { return *m_Root; }

    // The asset of that name and type, or null.
    template <class T> std::shared_ptr<T> Find(const std::string& name) const {
        auto found = m_Assets.find(name);
        return found == m_Assets.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second.Asset);
    }
    // Every loaded asset of a type, in name order.
    template <class T> std::vector<std::shared_ptr<T>> All() const {
        std::vector<std::shared_ptr<T>> all;
        for (const auto& [name, entry] : m_Assets)
            if (auto typed = std::dynamic_pointer_cast<T>(entry.Asset)) all.push_back(typed);
        return all;
    }
    // The type written in the asset's file ("CarPreset", ...), or empty when there is no such asset.
    std::string TypeOf(const std::string& name) const;

    // For the loader and content tools. Removing an asset makes every reference to it read as missing.
    void Add(const std::string& type, std::shared_ptr<GameBalance::Asset> asset);
    void Remove(const std::string& name);

private:
    struct Entry {
        std::string Type;
        std::shared_ptr<GameBalance::Asset> Asset;
    };
    std::map<std::string, Entry> m_Assets;
    std::shared_ptr<GameBalance::Settings> m_Root;
};
