#pragma once
// Whole-file reads and crash-safe replacement of files in the data folder. A write goes to a temporary file
// in the same folder (named after this process, so two processes never share one), is flushed to disk and
// then renamed over the old file: a crash or a kill at any moment leaves either the old or the new file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace AtomicFile {

// A player file is a few kilobytes; anything far larger is not one of ours and is never read into memory.
constexpr std::uintmax_t MaxReadBytes = 4u << 20;

enum class ReadStatus {
    Missing, // nothing at the path
    Read,    // a plain file, read whole
    Refused, // something that is not a readable plain file of a sane size; left as it is
};
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;    // the content when Read
    std::string problem; // why it was refused, e.g. "is not a regular file"
};

// Reads `path` without ever blocking on it: a FIFO, a device or a folder is refused unopened, as are a
// file that cannot be opened (the reason given) and one larger than MaxReadBytes.
ReadResult ReadPlain(const std::filesystem::path& path);

// The whole content of `path`, or none when it is missing or refused as above.
std::optional<std::string> Read(const std::filesystem::path& path);

// Why `path` must not be replaced: the same refusals as ReadPlain, since replacing what the game cannot
// read would lose it. Empty when the path is free or holds a readable plain file.
std::string ReplaceRefusal(const std::filesystem::path& path);

// Replaces `path` with `text`. Logs and returns false on any failure (including a refusal above); the
// old file is then untouched.
bool Write(const std::filesystem::path& path, std::string_view text);

// Moves a damaged file aside as "<name>.damaged-<YYYYmmdd-HHMMSS>[-n]" so it is kept, never overwritten.
// Returns the new path, or none when the move failed (logged).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

// Removes temporary files left in `folder` by processes that died in the middle of a write.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// True for names of this module's temporary files (".<name>.tmp-<pid>-<n>").
bool IsTemporaryName(std::string_view fileName);

} // namespace AtomicFile
