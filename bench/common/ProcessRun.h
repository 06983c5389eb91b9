#pragma once
// Runs a whole process for a benchmark and measures it from outside: wall
// time, CPU time and minor page faults from wait4, and the peak resident
// memory the process reports itself on its last output line. The parent's
// wait4 figure of peak memory cannot be used: a child started by
// posix_spawn keeps the parent's high-water mark across exec.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace benchprocess {

struct Result {
    bool ok = false;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    double minorFaults = 0.0;
    double peakKiB = 0.0;   // as the process reported it, 0 when it did not
    std::string output;     // what it wrote to its standard output
};

// For the measured process: writes its own peak resident memory (the
// kernel's VmHWM of this process image) as "peak KiB N" on standard output.
inline void PrintPeakMemory()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("peak KiB %ld\n", std::strtol(line.c_str() + 6, nullptr, 10));
            break;
        }
    std::fflush(stdout);
}

// Starts `arguments` (the program first), with `environment` added to this
// process's environment, and waits for it; ok when it exited with 0.
inline Result Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
{
    Result result;
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return result;
    }
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    ::close(out[0]);
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return result;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                        usage.ru_stime.tv_usec * 1e-6;
    result.minorFaults = static_cast<double>(usage.ru_minflt);
    const std::size_t peak = result.output.rfind("peak KiB ");
    if (peak != std::string::npos)
        result.peakKiB = std::strtod(result.output.c_str() + peak + 9, nullptr);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// While it lives, this process and the processes it starts run on the one
// core this process was on: on a virtual machine the cores do not all run at
// one speed, and two processes compared side by side that land on different
// cores compare the cores as much as the processes.
class OnOneCore {
public:
    OnOneCore()
    {
        m_pinned = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        const int core = sched_getcpu();
        if (!m_pinned || core < 0) {
            m_pinned = false;
            return;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OnOneCore()
    {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OnOneCore(const OnOneCore&) = delete;
    OnOneCore& operator=(const OnOneCore&) = delete;
    bool Pinned() const { return m_pinned; }

private:
    cpu_set_t m_before {};
    bool m_pinned = false;
};

}  // namespace benchprocess
