#pragma once
// A failed file operation: the cause (numbered as the program's messages
// expect) and the file's name. Passed around as a value, never thrown.
#include <cstdint>
#include <string>

namespace platform {

struct FileException {
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
        // Beyond the framework's causes: a folder where a file was expected,
        // and a file larger than its reader takes (checked before reading).
        isFolder = 15,
        tooLarge = 16,
    };

    int cause = none;
    std::string fileName;
    int osError = 0;  // errno of the failure, 0 when none
    // tooLarge: the file's size and the most its reader takes, in bytes.
    std::uint64_t fileSize = 0;
    std::uint64_t sizeLimit = 0;

    bool Failed() const { return cause != none; }
    // The cause of a failed system call on the file, from its errno.
    static FileException FromErrno(int err, const std::string& fileName);
    // A file of fileSize bytes refused by a reader that takes sizeLimit.
    static FileException TooLarge(const std::string& fileName, std::uint64_t fileSize,
                                  std::uint64_t sizeLimit);
};

// The cause's own text ("" for causes outside the table).
std::string FileExceptionCauseText(const FileException& e);
// The whole message shown for a failed file operation.
std::string FileExceptionMessage(const FileException& e);
// Shows that message in an OK box.
void ShowFileException(const FileException& e);

}  // namespace platform
