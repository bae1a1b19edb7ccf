#pragma once
// Where the looks data files live (assets/looks).
#include <filesystem>

namespace LooksJson {
// assets/looks of the balance data's folder.
std::filesystem::path Folder();
} // namespace LooksJson
