/*
 * Probes a folder by creating an empty file under a random name, then closing and unlinking it at
 * once. A name clash draws another name, while any other error ends the test and becomes the
 * result.
 */
#include "shell/model/WritableFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace detail_WritableFolder {

std::string UniqueName(std::mt19937_64& random)
{
    static const char digits[] = "0123456789abcdef";
    std::string name = "tavo-write-test-";
    std::uint64_t value = random();
    // Lowest four bits first: a value of 0x1F gives "f1" and then fourteen zeros.
    for (int i = 0; i < 16; ++i, value >>= 4)
        name.push_back(digits[value & 0xF]);
    return name + ".tmp";
}

}  // namespace detail_WritableFolder

namespace workingfolder {

std::string WithoutTrailingSeparators(const std::string& folder)
{
    std::string result = folder;
    // The size test keeps a lone separator and stops back() from being called on an empty string.
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\'))
        result.pop_back();
    return result;
}

platform::FileException TestFolderWritable(const std::string& folder)
{
    const std::string shown = WithoutTrailingSeparators(folder);
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    // Starting at EEXIST lets the loop begin; after sixteen clashes it is also the error returned.
    int err = EEXIST;
    for (int attempt = 0; attempt < 16 && err == EEXIST; ++attempt) {
        const std::string path =
            (std::filesystem::path(shown) / detail_WritableFolder::UniqueName(random)).string();
        // O_EXCL: an existing file of that name is never opened, so never emptied.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return {};
        }
        err = errno;
    }
    return platform::FileException::FromErrno(err, shown);
}

}  // namespace workingfolder
