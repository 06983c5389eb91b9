/*
 * Hands out a file's lines one at a time from a fixed buffer filled straight from the descriptor.
 * Open resets the state; Next first passes over what a cut line left behind, then copies up to the
 * next line feed, calling Fill whenever the buffer is used up. The unread bytes lie between at_
 * and end_. The descriptor is closed as soon as the end or a read error is met, and error_ tells
 * the two apart afterwards.
 */
#include "platform/base/LineFileReader.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

LineFileReader::~LineFileReader() { Close(); }

void LineFileReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

FileException LineFileReader::Open(const std::string& path)
{
    Close();
    path_ = path;
    at_ = end_ = 0;
    atEnd_ = false;
    cut_ = false;
    skipping_ = false;
    lineNumber_ = 0;
    bytesRead_ = 0;
    error_ = FileException{};
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = FileException::FromErrno(errno, path);
        atEnd_ = true;
        return error_;
    }
    struct stat st {};
    // st starts zeroed, so after a failed fstat the folder test is false and errno is reported.
    // The error is built before Close, which may change errno.
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        error_ = FileException::FromErrno(S_ISDIR(st.st_mode) ? EISDIR : errno, path);
        Close();
        atEnd_ = true;
    }
    return error_;
}

// Discards what the buffer holds, so call it only when at_ has reached end_.
bool LineFileReader::Fill()
{
    at_ = end_ = 0;
    if (atEnd_ || fd_ < 0)
        return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            end_ = static_cast<std::size_t>(n);
            bytesRead_ += static_cast<std::uint64_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error_ = FileException::FromErrno(errno, path_);
        atEnd_ = true;
        Close();
        return false;
    }
}

// A plain end of file gives true here; Next then finds no bytes and ends by itself.
bool LineFileReader::SkipRestOfLine()
{
    while (skipping_) {
        if (at_ == end_ && !Fill())
            return !error_.Failed();
        const unsigned char* start = buffer_ + at_;
        const auto* feed = static_cast<const unsigned char*>(std::memchr(start, '\n', end_ - at_));
        if (feed != nullptr) {
            at_ += static_cast<std::size_t>(feed - start) + 1;
            skipping_ = false;
        } else {
            at_ = end_;
        }
    }
    return true;
}

bool LineFileReader::Next(std::string& line, std::size_t maxKept)
{
    line.clear();
    cut_ = false;
    if (!SkipRestOfLine())
        return false;
    bool any = false;
    for (;;) {
        if (at_ == end_ && !Fill())
            break;
        any = true;
        const unsigned char* start = buffer_ + at_;
        const auto* feed = static_cast<const unsigned char*>(std::memchr(start, '\n', end_ - at_));
        const std::size_t length = feed ? static_cast<std::size_t>(feed - start) : end_ - at_;
        // This cannot wrap, as line never grows past maxKept. With maxKept 4, "abcdef" keeps
        // "abcd" and leaves "ef" to be skipped, while "abcd" before a bare LF fits and is not cut.
        const std::size_t room = maxKept - line.size();
        if (length > room) {
            // The rest of a cut line is passed over when the next line is
            // asked for, so a caller that stops here reads no further.
            line.append(reinterpret_cast<const char*>(start), room);
            at_ += room;
            cut_ = true;
            skipping_ = true;
            break;
        }
        line.append(reinterpret_cast<const char*>(start), length);
        at_ += length;
        if (feed) {
            ++at_;
            break;
        }
    }
    // any tells an empty line from the end of the file, so a final line feed adds no extra line.
    if (error_.Failed() || !any)
        return false;
    // The last byte kept of a cut line may be a CR from the middle of its text, so it stays.
    if (!line.empty() && line.back() == '\r' && !cut_)
        line.pop_back();
    ++lineNumber_;
    return true;
}

}  // namespace platform
