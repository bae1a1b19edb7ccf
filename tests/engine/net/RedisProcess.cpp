/*
 * Runs a redis-server child and owns its pid and output descriptor, with m_Pid at 0 while there is
 * none. The constructor settles the port; Stop and Start can then alternate on it.
 */
#include "RedisProcess.h"

#include "ServerProcess.h"
#include "tests/support/FreeTcpPort.h"

#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

RedisProcess::RedisProcess() {
    // Another test may take the port between our pick and Redis's bind: try a few.
    for (int attempt = 0; attempt < 5 && !Running(); ++attempt) {
        m_Port = FreeTcpPort();
        // Start leaves a child that never answered running, so it is stopped before another port
        // is picked.
        if (!Start()) Stop();
    }
}

RedisProcess::~RedisProcess() {
    Stop();
}

bool RedisProcess::Start() {
    if (m_Pid != 0 || m_Port == 0) return false;
    m_Pid = StartProgram({"/usr/bin/redis-server", "--port", std::to_string(m_Port), "--bind", "127.0.0.1",
                          "--save", "", "--appendonly", "no", "--dir", "/tmp", "--logfile", "/dev/null"},
                         &m_Output);
    if (m_Pid == 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        RedisConnection probe;
        std::string error;
        if (probe.Open(Endpoint(), 0.5, error)) {
            auto pong = probe.Command({"PING"});
            if (ReplyString(pong.get()) == "PONG") return true;
        }
        // WNOHANG also reaps the child. Clearing m_Pid then keeps Stop from signalling a pid the
        // system may have reused.
        if (waitpid(m_Pid, nullptr, WNOHANG) == m_Pid) { // it could not start (port taken)
            close(m_Output);
            m_Pid = 0;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void RedisProcess::Stop() {
    if (m_Pid == 0) return;
    kill(m_Pid, SIGKILL); // nothing to save: it keeps no data on disk
    // Waiting for the exit means the old process has let go of the port before Start binds it
    // again.
    waitpid(m_Pid, nullptr, 0);
    close(m_Output);
    m_Pid = 0;
}
