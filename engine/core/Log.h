#pragma once
// The engine log with three levels. Game code writes the exact texts players and designers read;
// tests install a LogCapture to read what was logged.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Lowest level printed to stderr (captures receive everything). Default: Log.
void SetConsoleLevel(LogLevel level);
} // namespace Log

// While alive, records every entry (and, unless `echo`, keeps them off the console). Nests.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return m_Entries; }
    bool Contains(LogLevel level, std::string_view text) const; // an entry of that level containing text
    int Count(LogLevel level) const;
    void Clear() { m_Entries.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> m_Entries;
    bool m_Echo;
    LogCapture* m_Previous;
};
