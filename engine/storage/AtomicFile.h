#pragma once
// Whole-file reads and crash-safe replacement of files in the data folder. A write goes to a temporary file
// in the same folder (named after this process, so two processes never share one), is flushed to disk and
// then renamed over the old file: a crash or a kill at any moment leaves either the old or the new file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace AtomicFile {

// Replaces `path` with `text`. Logs and returns false on any failure; the old file is then untouched.
bool Write(const std::filesystem::path& path, std::string_view text);

// The whole content of `path`, or none when it cannot be opened or read.
std::optional<std::string> Read(const std::filesystem::path& path);

// Moves a damaged file aside as "<name>.damaged-<YYYYmmdd-HHMMSS>[-n]" so it is kept, never overwritten.
// Returns the new path, or none when the move failed (logged).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

// Removes temporary files left in `folder` by processes that died in the middle of a write.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// True for names of this module's temporary files (".<name>.tmp-<pid>-<n>").
bool IsTemporaryName(std::string_view fileName);

} // namespace AtomicFile
