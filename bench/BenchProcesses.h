#pragma once
// What the network benchmarks share: pinning to a core, starting a pinned child with its output piped
// back, a free loopback TCP port for a Redis of their own, and what that Redis has done.
#include "engine/net/RedisConnection.h"
#include "tests/support/FreeTcpPort.h"

#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline void PinTo(int core) {
    if (core < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(0, sizeof set, &set);
}

struct Child {
    pid_t Pid = 0;
    FILE* Output = nullptr;
};

inline Child Spawn(const std::vector<std::string>& words, int core) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        PinTo(core);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    return {pid, fdopen(pipeEnds[0], "r")};
}

// Commands a Redis has run since it started.
inline long long CommandsProcessed(RedisConnection& redis) {
    auto info = redis.Command({"INFO", "stats"});
    const auto text = ReplyString(info.get()).value_or("");
    const auto at = text.find("total_commands_processed:");
    return at == std::string::npos ? 0 : std::atoll(text.c_str() + at + 25);
}
