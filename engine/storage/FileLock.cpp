/*
 * Takes an exclusive flock on a side file in the constructor and keeps the descriptor open until
 * destruction, because the open descriptor is what holds the lock.
 */
#include "engine/storage/FileLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(const std::filesystem::path& guarded) {
    // Guarding "Preferences.json" locks ".Preferences.json.lock" beside it.
    const std::filesystem::path lockPath =
        guarded.parent_path() / ("." + guarded.filename().string() + ".lock");
    m_Fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_Fd < 0) {
        Log::Error("Cannot open the lock " + lockPath.string() + ": " + std::strerror(errno));
        return;
    }
    while (::flock(m_Fd, LOCK_EX) != 0) {
        // A signal can interrupt the wait, so it is retried; other errors leave -1, which the
        // destructor skips.
        if (errno == EINTR) continue;
        Log::Error("Cannot lock " + lockPath.string() + ": " + std::strerror(errno));
        ::close(m_Fd);
        m_Fd = -1;
        return;
    }
}

FileLock::~FileLock() {
    if (m_Fd >= 0) ::close(m_Fd); // closing releases the lock
}
