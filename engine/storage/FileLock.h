#pragma once
// An advisory lock between processes that share the data folder, held while alive. It guards a
// read-modify-write of one file, so a second game process never drops the first one's changes or sets
// aside a file the first one has just replaced. The lock lives in its own hidden file because the guarded
// file is replaced by renames and a lock on it would be left on the old copy.
#include <filesystem>

class FileLock {
public:
    // Blocks until the lock for `guarded` is held. When the lock file cannot be made the caller goes on
    // unguarded (logged): a failed lock must not stop the game from saving.
    explicit FileLock(const std::filesystem::path& guarded);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return m_Fd >= 0; }

private:
    int m_Fd = -1; // descriptor of the lock file, -1 when not held
};
