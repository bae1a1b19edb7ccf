#pragma once
// A real redis-server on 127.0.0.1 at a free port, with nothing written to disk, for the tests of a
// region of several server processes. Stop and Start again keep the port, as a restarted Redis would.
#include "engine/net/RedisConnection.h"

#include <string>
#include <sys/types.h>

class RedisProcess {
public:
    RedisProcess();
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    bool Running() const { return m_Pid != 0; }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(m_Port); }
    RedisEndpoint Endpoint() const { return {"127.0.0.1", m_Port, 0}; }
    void Stop();
    bool Start(); // on the same port; true once it answers

private:
    pid_t m_Pid = 0;
    int m_Output = -1;
    std::uint16_t m_Port = 0;
};
