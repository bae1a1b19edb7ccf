#include "engine/storage/AtomicFile.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TempMarker = ".tmp-";

// Unique temporary names within this process; the pid makes them unique across processes.
std::atomic<unsigned long> g_tempCounter{0};

std::string ErrnoText() {
    return std::strerror(errno);
}

fs::path TemporaryPathFor(const fs::path& path) {
    // Appended piece by piece: GCC 12 wrongly reports `"." + string` as an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += path.filename().string();
    name += TempMarker;
    name += std::to_string(getpid());
    name += "-";
    name += std::to_string(g_tempCounter.fetch_add(1));
    return path.parent_path() / name;
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing already written, so it is not an error.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string TimestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// The pid inside a temporary name, or 0 when the name is not one of ours.
pid_t OwnerOf(std::string_view fileName) {
    // The last marker counts, since the target's own name may contain one too. In
    // .save.json.tmp-812-3 the digits between the marker and the next dash give 812.
    size_t marker = fileName.rfind(TempMarker);
    if (fileName.empty() || fileName[0] != '.' || marker == std::string_view::npos) return 0;
    std::string_view rest = fileName.substr(marker + TempMarker.size());
    size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos) return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

std::string TooLargeText() {
    return "is larger than " + std::to_string(AtomicFile::MaxReadBytes >> 20) + " MB";
}

// Opens `path` for reading when it is a plain file of a sane size; else sets `result` and returns -1.
// The kind is checked before opening, because merely opening a FIFO or some devices blocks or acts.
int OpenPlain(const fs::path& path, AtomicFile::ReadResult& result) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.status = errno == ENOENT ? AtomicFile::ReadStatus::Missing : AtomicFile::ReadStatus::Refused;
        result.problem = "cannot be read: " + ErrnoText();
        return -1;
    }
    result.status = AtomicFile::ReadStatus::Refused;
    if (!S_ISREG(info.st_mode)) {
        result.problem = "is not a regular file";
        return -1;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > AtomicFile::MaxReadBytes) {
        result.problem = TooLargeText();
        return -1;
    }
    // Non-blocking, in case the path was swapped for a FIFO since the check.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.problem = "cannot be read: " + ErrnoText();
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.problem = "is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

namespace AtomicFile {

ReadResult ReadPlain(const fs::path& path) {
    ReadResult result;
    int fd = OpenPlain(path, result);
    if (fd < 0) return result;
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.problem = "cannot be read: " + ErrnoText();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // A file still growing past the limit while it is read is refused all the same.
        if (text.size() > MaxReadBytes) {
            result.problem = TooLargeText();
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.status = ReadStatus::Read;
    result.text = std::move(text);
    return result;
}

std::optional<std::string> Read(const fs::path& path) {
    ReadResult result = ReadPlain(path);
    if (result.status != ReadStatus::Read) return std::nullopt;
    return std::move(result.text);
}

std::string ReplaceRefusal(const fs::path& path) {
    ReadResult result;
    int fd = OpenPlain(path, result);
    if (fd >= 0) ::close(fd);
    return result.status == ReadStatus::Refused ? result.problem : std::string();
}

bool Write(const fs::path& path, std::string_view text) {
    if (const std::string refusal = ReplaceRefusal(path); !refusal.empty()) {
        Log::Error("Cannot write " + path.string() + ": it " + refusal + "; it is left in place");
        return false;
    }
    const fs::path temp = TemporaryPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Cannot create " + temp.string() + ": " + ErrnoText());
        return false;
    }
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string failure = written ? std::string() : ErrnoText();
    if (::close(fd) != 0 && written) {
        written = false;
        failure = ErrnoText();
    }
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
        written = false;
        failure = ErrnoText();
    }
    if (!written) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write " + path.string() + ": " + failure);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<fs::path> SetAside(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        Log::Error("Cannot set aside " + path.string() + ": not a file");
        return std::nullopt;
    }
    const std::string base = path.filename().string() + ".damaged-" + TimestampNow();
    // The first try uses the plain timestamp name; later ones add -2, -3 and so on, up to -999.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        fs::path target = path.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        // link + unlink never replaces an earlier damaged copy, unlike a plain rename.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncFolder(path.parent_path());
            return target;
        }
        if (errno == EEXIST) continue;
        // Filesystems without hard links: a rename is safe once the target is known to be free.
        if ((errno == EPERM || errno == ENOTSUP) && !fs::exists(target) &&
            ::rename(path.c_str(), target.c_str()) == 0)
            return target;
        break;
    }
    Log::Error("Cannot set aside the damaged file " + path.string() + ": " + ErrnoText());
    return std::nullopt;
}

bool IsTemporaryName(std::string_view fileName) {
    return OwnerOf(fileName) != 0;
}

void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    // A folder that cannot be opened gives an empty iteration.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        pid_t owner = OwnerOf(entry.path().filename().string());
        if (owner == 0 || owner == getpid()) continue;
        // Signal 0 sends nothing and only tests whether the process exists. ESRCH alone proves it
        // gone; EPERM, for one, means it runs under another user.
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue; // the writer may still be at work
        std::error_code ignored;
        fs::remove(entry.path(), ignored);
    }
}

} // namespace AtomicFile
