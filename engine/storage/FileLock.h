#pragma once
// An advisory lock between processes that share the data folder, held while alive. It guards a
// read-modify-write of one file, so a second game process never drops the first one's changes or sets
// aside a file the first one has just replaced. The lock lives in its own hidden file because the guarded
// file is replaced by renames and a lock on it would be left on the old copy.
#include <chrono>
#include <filesystem>

class FileLock {
public:
    // How long a write waits for another game process before it is given up: a write takes milliseconds,
    // so a lock held this long belongs to a process that is stuck.
    static constexpr std::chrono::milliseconds DefaultPatience{3000};

    // Waits up to `patience` for the lock of `guarded`. When another process holds it all that time the
    // lock is Busy (said as a warning) and the caller must give up its write. When the lock file cannot
    // be made the caller goes on unguarded (logged): a failed lock must not stop the game saving.
    // `writerStuck`, kept by the caller across locks, remembers a wait that ran out: until a lock is had
    // again the next ones only try once, quietly, so a stuck process costs one wait and one warning, not
    // a pause at every save.
    explicit FileLock(const std::filesystem::path& guarded,
                      std::chrono::milliseconds patience = DefaultPatience, bool* writerStuck = nullptr);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return m_Fd >= 0; }
    // Another process held the lock longer than the patience allowed.
    bool Busy() const { return m_Busy; }

    // The hidden lock file that guards `guarded`.
    static std::filesystem::path LockPathOf(const std::filesystem::path& guarded);

private:
    void Acquire(const std::filesystem::path& guarded, std::chrono::milliseconds patience, bool sayBusy);

    int m_Fd = -1;       // descriptor of the lock file, -1 when not held
    bool m_Busy = false; // gave up waiting for another process
};
