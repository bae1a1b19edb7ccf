#pragma once
// A designer file read whole: owns the parsed document so that readers of it stay valid. Comments are
// allowed. Errors (the file cannot be read, is not JSON) name the file and throw AssetError.
#include "engine/storage/AssetError.h"
#include "engine/storage/FieldReader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class AssetFile {
public:
    // `owner` says what the file holds, for messages (e.g. "car looks"); it may stay empty.
    explicit AssetFile(const std::filesystem::path& file, std::string owner = {});
    // Text that stands for a file: built-in defaults, tests.
    AssetFile(std::string_view text, AssetSource source);
    AssetFile(AssetFile&&) noexcept;
    AssetFile& operator=(AssetFile&&) noexcept;
    ~AssetFile();

    // A reader of the file's top object; an error when the file holds anything else.
    FieldReader Reader() const;
    // The source of every reader made from this file; the owner may be renamed once known.
    AssetSource& Source() { return *m_Source; }
    const nlohmann::json& Document() const { return *m_Document; }

    // `read(reader)` of the file's top object, or none with the problem logged as one error: for data
    // whose loss the game survives on its defaults.
    template <class Read>
    static auto ReadOrLog(const std::filesystem::path& file, const std::string& owner, Read&& read)
        -> std::optional<std::invoke_result_t<Read, FieldReader>> {
        try {
            return read(AssetFile(file, owner).Reader());
        } catch (const AssetError& error) {
            LogProblem(error);
            return std::nullopt;
        }
    }

private:
    static void LogProblem(const AssetError& error);

    std::unique_ptr<AssetSource> m_Source;      // on the heap, so readers keep pointing at it when moved
    std::unique_ptr<nlohmann::json> m_Document; // likewise
};
