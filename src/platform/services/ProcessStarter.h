#pragma once
// Starts outside programs with an argument list (never through a shell, so
// no argument is ever read as a command).
#include <string>
#include <vector>

namespace platform {

class ProcessStarter {
public:
    // Starts the program and returns at once. program is a path, or a name
    // looked up on the PATH. On failure, error (when given) gets an errno
    // value for GetSystemErrorText.
    static bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingFolder = std::string(), int* error = nullptr);
    // Starts the program and waits until it ends (timeoutMs < 0: no limit; a
    // program still running at the limit is killed and the call fails with
    // ETIMEDOUT). exitCode gets the program's exit code; a crash fails.
    static bool Run(const std::string& program, const std::vector<std::string>& arguments,
                    int* exitCode = nullptr, const std::string& workingFolder = std::string(),
                    int timeoutMs = -1, int* error = nullptr);
};

}  // namespace platform
