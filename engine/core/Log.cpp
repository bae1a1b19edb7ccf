/*
 * Sends a message to the innermost capture, if one is installed, and then to stderr if that
 * capture echoes and the level is high enough. Captures form a chain through m_Previous, with
 * g_capture pointing at the newest.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
// The log is the one process-wide sink; captures stack on top of it.
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Log;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return "error: ";
    case LogLevel::Warning:
        return "warning: ";
    default:
        return "";
    }
}
} // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
    bool echo = true;
    if (g_capture) {
        g_capture->m_Entries.push_back({level, std::string(message)});
        echo = g_capture->m_Echo;
    }
    // Levels compare by their order in the enum. The explicit length is needed because a
    // string_view need not end in a null character.
    if (echo && level >= g_consoleLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}
void Info(std::string_view message) {
    Write(LogLevel::Log, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void SetConsoleLevel(LogLevel level) {
    g_consoleLevel = level;
}
} // namespace Log

// Captures must be destroyed in reverse order of creation, since the destructor simply puts back
// the one that was installed before.
LogCapture::LogCapture(bool echo) : m_Echo(echo), m_Previous(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = m_Previous;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : m_Entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : m_Entries)
        n += e.level == level ? 1 : 0;
    return n;
}
