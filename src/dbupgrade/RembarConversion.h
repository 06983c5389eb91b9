#pragma once
// The Convert command of the upgrade program without its window: opens the
// old database read-only, builds the new one in a temporary file beside the
// target in one transaction and renames it to the target only when every
// table was converted. On any failure nothing is left behind and the old
// file is untouched.
#include <functional>
#include <string>

namespace platform {
class Database;
}

namespace rembar {

class RembarConversion {
public:
    enum Result : int { Completed = 1, Failed = 0, OldNotOpened = -1, AlreadyCurrent = 2 };
    using Progress = std::function<void(int)>;

    // The password of both databases (the main program's setting).
    explicit RembarConversion(std::string password) : password_(std::move(password)) {}

    // Shows "Convertion completed", or "Convertion failed" with the reason;
    // when the old database cannot be opened only that is reported; a
    // database of the present layout is left alone, with a word that it
    // needs no conversion.
    int Convert(const std::string& oldPath, const std::string& newPath, const Progress& progress);

    const std::string& Reason() const { return reason_; }

    // Opens the old database for reading: a message naming the path when the
    // file is missing, one message when it cannot be opened. 1 opened.
    int OpenOldDatabase(const std::string& path, platform::Database& db);

private:
    int Run(const std::string& oldPath, const std::string& newPath, const Progress& progress);

    std::string password_;
    std::string reason_;
};

}  // namespace rembar
