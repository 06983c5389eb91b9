/*
 * Spawns the script host on one end of a socket pair, puts a ScriptChannel on the other end, and
 * can kill and reap the child. Start has to succeed before Channel is used, because it creates the
 * channel. The mutex guards the process number together with the reaped flag, so a signal goes out
 * only while the number still belongs to the child.
 */
#include "ncgen/script/ScriptHostProcess.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ncgen {

ScriptHostProcess::~ScriptHostProcess()
{
    // Killed first, or the wait could last as long as the script runs. Both calls do nothing when
    // no process was started or it was reaped already.
    Kill();
    Wait();
    if (fd_ >= 0)
        ::close(fd_);
}

bool ScriptHostProcess::Start(const std::string& program)
{
    if (::access(program.c_str(), X_OK) != 0)
        return false;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copies, so only they reach the host.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    // The parent's copy of the child's end must go too: while it stayed open, reading would not
    // see the connection end when the host exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        return false;
    }
    std::lock_guard<std::mutex> guard(mutex_);
    pid_ = pid;
    reaped_ = false;
    fd_ = ends[0];
    channel_ = std::make_unique<ScriptChannel>(fd_);
    return true;
}

void ScriptHostProcess::Kill()
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (pid_ > 0 && !reaped_)
        ::kill(pid_, SIGKILL);
}

ScriptHostProcess::Ending ScriptHostProcess::Wait()
{
    Ending ending;
    pid_t pid = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // A later call gets the default ending, exited false with code 0, not the first result
        // again.
        if (pid_ <= 0 || reaped_)
            return ending;
        pid = pid_;
    }
    // Waited for without reaping first: until it is reaped under the lock,
    // Kill cannot reach another process that took the same number.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> guard(mutex_);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    ending.exited = WIFEXITED(status);
    // An exit with 3 gives true and 3; a SIGKILL gives false and 9.
    ending.code = ending.exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return ending;
}

}  // namespace ncgen
