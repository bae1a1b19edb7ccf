/*
 * Starts the game as a child process, polls until it exits or its time is up, and returns its exit
 * code with the text of its log file. TemporaryFolder gives a test a place for such files and
 * deletes it when the object goes out of scope.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

GameRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                const std::vector<std::string>& environment, std::chrono::seconds limit) {
    std::vector<std::string> words{SKARNIVAL_GAME};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, so they are collected only once words is
    // complete; adding a string later could move the others and leave them dangling.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry); // after the added ones, which win for a repeated name
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open: stderr then shares the log's file offset with stdout, and neither
    // overwrites the other's text.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // Returns an error number instead of setting errno, and takes argv[0] as a path without
    // searching PATH.
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);

    GameRun run;
    bool timedOut = false;
    if (failed == 0) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        pid_t done = 0;
        // With WNOHANG, 0 means still running. The child is asked before the clock, so one that
        // has just ended counts as finished even at the deadline.
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done == 0) {
            kill(pid, SIGKILL);
            // After SIGKILL this wait is short, and it reaps the child so that no zombie remains.
            waitpid(pid, &status, 0);
            timedOut = true;
        } else if (done == pid && WIFEXITED(status)) {
            // Set only after a normal exit; a crash by signal keeps the -1.
            run.exitCode = WEXITSTATUS(status);
        }
    }
    std::ifstream log(logFile);
    std::ostringstream text;
    text << log.rdbuf();
    run.log = text.str();
    if (failed != 0) run.log += "\n(could not start " + words.front() + ")";
    if (timedOut) run.log += "\n(killed: still running after " + std::to_string(limit.count()) + " s)";
    return run;
}

// The process id keeps parallel test processes apart. Two objects with one name in the same
// process would share a folder, and the second would empty it.
TemporaryFolder::TemporaryFolder(const std::string& name)
    : m_Path(std::filesystem::temp_directory_path() /
             ("skarnival-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}
