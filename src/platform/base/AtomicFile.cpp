/*
 * Replaces files by writing a hidden sibling and renaming it over the target, in one call or
 * through a stream object, and reads whole files into a string or vector. Both writers share the
 * helpers that name the sibling, copy the old mode and write every byte. The stream expects Open,
 * Write, Finish, Commit in that order; its descriptor, temporary name and two flags record how far
 * it got. The one-call functions report errors as a FileException, the stream as false.
 */
#include "platform/base/AtomicFile.h"
#include "platform/base/AtomicFileStream.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace detail_atomicfile {

// Opens a new, uniquely named file beside the target. The mode 0666 lets the
// process's umask decide the permissions, as for any file the program makes.
// The name is cut at the target's last separator rather than taken apart as
// a path: a check of an NC program writes two files through here, and
// splitting each path into its parts cost more than writing a short file.
int OpenTemporaryBeside(const std::string& target, std::string& tempName)
{
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::size_t slash = target.find_last_of('/');
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        // For "a/b.txt" fileStart is 2, giving a name like "a/.b.txt.tmp0012abcd". Staying in the
        // target's folder keeps both names on one file system, which rename needs.
        tempName.assign(target, 0, fileStart);
        tempName += '.';
        tempName.append(target, fileStart, std::string::npos);
        tempName += ".tmp";
        tempName += suffix;
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision is worth another try; other errors, such as a missing folder, go
        // straight back with errno intact.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    // A write may accept only part of the data, so the loop moves on by what was taken. Size 0
    // succeeds without a call.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Keeps the permissions of a file that is being replaced.
void CopyModeOfExisting(int fd, const std::string& target)
{
    struct stat st {};
    // When there is no target yet, stat fails and the mode given by open stays. The mask drops the
    // file-type bits from st_mode.
    if (::stat(target.c_str(), &st) == 0)
        (void)::fchmod(fd, st.st_mode & 07777);
}

template <class Container>
FileException ReadInto(const std::string& path, Container& bytes, std::uint64_t maxBytes)
{
    bytes.clear();
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FileException::FromErrno(errno, path);
    // The exception argument is built before the body runs, so errno is read before close can
    // change it.
    const auto fail = [&](FileException e) {
        ::close(fd);
        // Swapping with an empty container gives back the memory too, which clear alone need not
        // do.
        Container().swap(bytes);
        return e;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(FileException::FromErrno(errno, path));
    if (S_ISDIR(st.st_mode))
        return fail(FileException::FromErrno(EISDIR, path));
    if (S_ISREG(st.st_mode)) {
        const auto size = static_cast<std::uint64_t>(st.st_size);
        // Compared in 64 bits, before the size is narrowed for reserve.
        if (size > maxBytes)
            return fail(FileException::TooLarge(path, size, maxBytes));
        bytes.reserve(static_cast<std::size_t>(size));
    }
    unsigned char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(FileException::FromErrno(errno, path));
        }
        const std::uint64_t total = bytes.size() + static_cast<std::uint64_t>(n);
        // Checked before the insert, so bytes never grows past the limit. With maxBytes 100000, a
        // second full chunk makes 131072 and fails.
        if (total > maxBytes)
            return fail(FileException::TooLarge(path, total, maxBytes));
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return FileException{};
}

}  // namespace detail_atomicfile

FileException WriteFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    std::string tempName;
    const int fd = detail_atomicfile::OpenTemporaryBeside(path, tempName);
    if (fd < 0)
        return FileException::FromErrno(errno, path);
    // Done before the rename, so the target never shows up under its name with the wrong
    // permissions.
    detail_atomicfile::CopyModeOfExisting(fd, path);
    bool ok = detail_atomicfile::WriteAll(fd, static_cast<const unsigned char*>(data), size);
    // Skipped after a failed write, so errno still belongs to that write when it is saved below.
    ok = ok && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    // The close comes first in the condition so that it runs in either case; its error counts only
    // if nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tempName.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tempName.c_str());
        return FileException::FromErrno(err, path);
    }
    return FileException{};
}

FileException WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

FileException ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes,
                            std::uint64_t maxBytes)
{
    return detail_atomicfile::ReadInto(path, bytes, maxBytes);
}

FileException ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes)
{
    return detail_atomicfile::ReadInto(path, bytes, maxBytes);
}

FileException ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    return detail_atomicfile::ReadInto(path, bytes, UINT64_MAX);
}

FileException ReadWholeFile(const std::string& path, std::string& bytes)
{
    return detail_atomicfile::ReadInto(path, bytes, UINT64_MAX);
}

AtomicFileStream::~AtomicFileStream() { Discard(); }

bool AtomicFileStream::Open(const std::string& target, Sync sync)
{
    // Reusing the object drops an unfinished or uncommitted earlier file first.
    Discard();
    sync_ = sync;
    failed_ = false;
    finished_ = false;
    target_ = target;
    fd_ = detail_atomicfile::OpenTemporaryBeside(target, temporary_);
    if (fd_ < 0) {
        failed_ = true;
        // No file was created here, and after repeated collisions the name belongs to someone
        // else's file, which Discard must not remove.
        temporary_.clear();
        return false;
    }
    detail_atomicfile::CopyModeOfExisting(fd_, target);
    return true;
}

bool AtomicFileStream::Write(const void* data, std::size_t size)
{
    // One failed write blocks all later ones, so a file with a gap cannot be committed.
    if (fd_ < 0 || failed_)
        return false;
    if (!detail_atomicfile::WriteAll(fd_, static_cast<const unsigned char*>(data), size))
        failed_ = true;
    return !failed_;
}

bool AtomicFileStream::Finish()
{
    // Already closed: a repeated call gives the first result again, until Commit or Discard resets
    // finished_.
    if (fd_ < 0)
        return finished_ && !failed_;
    if (sync_ == Sync::OnFinish && ::fsync(fd_) != 0)
        failed_ = true;
    if (::close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    finished_ = true;
    return !failed_;
}

bool AtomicFileStream::Commit()
{
    if (!finished_ || failed_)
        return false;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        // The temporary name is kept, so Discard or the destructor still removes the file.
        failed_ = true;
        return false;
    }
    // Forgetting the name keeps the destructor from removing anything after the rename, and
    // clearing finished_ makes a second Commit return false.
    temporary_.clear();
    finished_ = false;
    return true;
}

void AtomicFileStream::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
    finished_ = false;
}

}  // namespace platform
