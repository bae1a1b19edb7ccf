/*
 * Runs other programs for the tests, with their standard output on a pipe. StartProgram hands back
 * the process id and the read end, and WaitProgram takes both over: it reads to the end, closes
 * the pipe and reaps the process, killing it if time runs out. ServerProcess builds on these to
 * run a server on loopback, and learns its port from the first line it prints. A process id of 0
 * means there is nothing to stop, so stopping twice does no harm.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

extern char** environ;

pid_t StartProgram(const std::vector<std::string>& words, int* output) {
    // The argument array needs writable pointers, so it points into this copy, which must live
    // until the spawn below.
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& word : copy)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own ends out of the child; the duplicate placed on its
    // standard output stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return 0;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // With this end still open here, the reader would never see the end of the output.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return 0;
    }
    *output = pipeEnds[0];
    return pid;
}

namespace {

// Reads what is available within `seconds`; stops at end of file or, when `untilNewline`, at a newline.
bool ReadOutput(int fd, std::string& text, double seconds, bool untilNewline) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Short waits let the loop look at the deadline again every 20 ms.
        if (poll(&waiting, 1, 20) <= 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return true;
        text.append(buffer, static_cast<std::size_t>(got));
        if (untilNewline && text.find('\n') != std::string::npos) return true;
    }
    return false;
}

} // namespace

int WaitProgram(pid_t pid, int output, double seconds, std::string* text) {
    std::string all;
    const bool ended = ReadOutput(output, all, seconds, false);
    close(output);
    if (text) *text = all;
    int status = 0;
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(const std::vector<std::string>& words, double seconds, std::string* output) {
    int fd = -1;
    const pid_t pid = StartProgram(words, &fd);
    if (pid == 0) return -1;
    return WaitProgram(pid, fd, seconds, output);
}

ServerProcess::ServerProcess(const std::vector<std::string>& flags) {
    // Port 0 lets the system pick a free port, so several servers can run at once.
    std::vector<std::string> words{SKARNIVAL_SERVER, "--bind", "127.0.0.1", "--port", "0",
                                   "--log-level",    "error"};
    words.insert(words.end(), flags.begin(), flags.end());
    m_Pid = StartProgram(words, &m_Output);
    if (m_Pid == 0) return;
    // Generous: under the sanitizers on a busy machine the start takes a while.
    ReadOutput(m_Output, m_FirstLine, 30, true);
    std::smatch match;
    static const std::regex listening(R"(listening on [0-9.]+:([0-9]+))");
    if (std::regex_search(m_FirstLine, match, listening))
        m_Port = static_cast<std::uint16_t>(std::stoi(match[1]));
}

ServerProcess::~ServerProcess() {
    if (m_Pid != 0) Terminate();
}

void ServerProcess::Kill() {
    if (m_Pid == 0) return;
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
    close(m_Output);
    m_Pid = 0;
}

int ServerProcess::Terminate() {
    if (m_Pid == 0) return -1;
    kill(m_Pid, SIGTERM);
    // Waits up to 30 seconds for a clean exit; after that WaitProgram kills the server and returns
    // -1.
    const int code = WaitProgram(m_Pid, m_Output, 30, nullptr);
    m_Pid = 0;
    return code;
}
