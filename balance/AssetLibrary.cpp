/*
 * Loads an asset folder into a new library and turns the loader's exceptions into an error text.
 * The parser fills the library through Add while it follows references, so a failed load leaves a
 * half-filled one, which is destroyed here and not handed out.
 */
#include "balance/AssetLibrary.h"

#include "balance/AssetParser.h"
#include "engine/storage/AssetError.h"

AssetLibrary::LoadResult AssetLibrary::Load(const std::filesystem::path& folder) {
    auto library = std::make_unique<AssetLibrary>();
    try {
        AssetParser parser(folder, *library);
        library->m_Root = parser.LoadRoot();
    } catch (const AssetError& error) {
        return {nullptr, error.what()};
    } catch (const std::filesystem::filesystem_error& error) {
        return {nullptr, folder.string() + ": cannot read the asset folder: " + error.what()};
    }
    return {std::move(library), {}};
}

std::string AssetLibrary::TypeOf(const std::string& name) const {
    auto found = m_Assets.find(name);
    return found == m_Assets.end() ? std::string() : found->second.Type;
}

void AssetLibrary::Add(const std::string& type, std::shared_ptr<GameBalance::Asset> asset) {
    // Copied before the pointer is moved into the entry. An asset already stored under this name
    // is replaced.
    std::string name = asset->AssetName();
    m_Assets[name] = {type, std::move(asset)};
}

void AssetLibrary::Remove(const std::string& name) {
    m_Assets.erase(name);
}
