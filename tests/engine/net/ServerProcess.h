#pragma once
// A real skarnival-server process on 127.0.0.1 with a port the system picked, stopped when the fixture
// goes. Tests never use fixed ports: others run tests on the same machine.
#include "engine/net/Enet.h"

#include <string>
#include <sys/types.h>
#include <vector>

class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& flags = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Running() const { return m_Port != 0; }
    ServerAddress Address() const { return {"127.0.0.1", m_Port}; }
    void Kill();     // SIGKILL: the server vanishes without a word
    int Terminate(); // SIGTERM; its exit code
    const std::string& FirstLine() const { return m_FirstLine; }

private:
    pid_t m_Pid = 0;
    int m_Output = -1;
    std::uint16_t m_Port = 0;
    std::string m_FirstLine;
};

// Runs a program with arguments (no shell), returns its exit code, or -1 when it ran past `seconds`.
int RunProgram(const std::vector<std::string>& words, double seconds, std::string* output = nullptr);
pid_t StartProgram(const std::vector<std::string>& words, int* output);
int WaitProgram(pid_t pid, int output, double seconds, std::string* text);
