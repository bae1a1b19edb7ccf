/*
 * Takes an exclusive flock on a hidden sibling of the guarded file by polling, and lets it go by
 * closing the descriptor. The constructor chooses the patience, and Acquire ends in one of three
 * states: held, busy, or neither when the lock file could not be opened or locked.
 */
#include "engine/storage/FileLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {
// Between two tries for a lock another process holds: short against a write, long against a busy loop.
constexpr std::chrono::milliseconds RetryInterval{10};
} // namespace

// For "data/a.json" this gives "data/.a.json.lock".
std::filesystem::path FileLock::LockPathOf(const std::filesystem::path& guarded) {
    // Appended piece by piece: GCC 12 wrongly reports `"." + string` as an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += guarded.filename().string();
    name += ".lock";
    return guarded.parent_path() / name;
}

FileLock::FileLock(const std::filesystem::path& guarded, std::chrono::milliseconds patience,
                   bool* writerStuck) {
    const bool toldAlready = writerStuck && *writerStuck;
    if (toldAlready) patience = std::chrono::milliseconds(0);
    Acquire(guarded, patience, !toldAlready);
    if (writerStuck) *writerStuck = m_Busy;
}

void FileLock::Acquire(const std::filesystem::path& guarded, std::chrono::milliseconds patience,
                       bool sayBusy) {
    const std::filesystem::path lockPath = LockPathOf(guarded);
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would hold
    // the lock past this object's life.
    m_Fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (m_Fd < 0) {
        Log::Error("Cannot open the lock " + lockPath.string() + ": " + std::strerror(errno));
        return;
    }
    // The deadline is checked only after a failed try, so a patience of zero still tries once.
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    while (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, since later calls such as the logging or close may change errno.
        const int failure = errno;
        if (failure == EINTR) continue;
        if (failure == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUpAt) {
            std::this_thread::sleep_for(RetryInterval);
            continue;
        }
        if (failure == EWOULDBLOCK) {
            m_Busy = true;
            if (sayBusy) Log::Warning("another Skarnival is writing " + guarded.string());
        } else {
            Log::Error("Cannot lock " + lockPath.string() + ": " + std::strerror(failure));
        }
        ::close(m_Fd);
        m_Fd = -1;
        return;
    }
}

FileLock::~FileLock() {
    if (m_Fd >= 0) ::close(m_Fd); // closing releases the lock
}
