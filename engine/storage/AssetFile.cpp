/*
 * Loads JSON text from a path or from memory into a heap-held document and hands out FieldReaders
 * that point into it. The path constructor reads the file and delegates to the text constructor,
 * which parses; both can throw AssetError before an object exists.
 */
#include "engine/storage/AssetFile.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit of `text`, not of `in`, so it passes here and Parse reports
    // it as malformed.
    if (!in) throw AssetError(file.string() + ": cannot be read");
    return text.str();
}

// nlohmann's messages start with an internal tag; the rest already says where and what.
std::string ParseProblem(const nlohmann::json::exception& error) {
    std::string what = error.what();
    auto tagEnd = what.find("] ");
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

nlohmann::json Parse(std::string_view text, const std::string& file) {
    if (JsonText::NestsDeeperThan(text, JsonText::MaxDepth))
        throw AssetError(file + ": malformed JSON: nested deeper than " + std::to_string(JsonText::MaxDepth) +
                         " levels");
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& error) {
        // Also a number too large for any value ("1e400"), which the parser reports as out of range.
        throw AssetError(file + ": malformed JSON: " + ParseProblem(error));
    }
}
} // namespace

AssetFile::AssetFile(const std::filesystem::path& file, std::string owner)
    : AssetFile(ReadText(file), AssetSource{file.string(), std::move(owner)}) {}

// m_Source must stay declared before m_Document: `source` has been moved from by the time Parse
// needs the file name.
AssetFile::AssetFile(std::string_view text, AssetSource source)
    : m_Source(std::make_unique<AssetSource>(std::move(source))),
      m_Document(std::make_unique<nlohmann::json>(Parse(text, m_Source->File))) {}

// Defined here, where nlohmann::json is a complete type, as unique_ptr needs to destroy it.
AssetFile::AssetFile(AssetFile&&) noexcept = default;
AssetFile& AssetFile::operator=(AssetFile&&) noexcept = default;
AssetFile::~AssetFile() = default;

void AssetFile::LogProblem(const AssetError& error) {
    Log::Error(error.what());
}

FieldReader AssetFile::Reader() const {
    return FieldReader(*m_Document, *m_Source);
}
