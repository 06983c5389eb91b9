/*
 * Serves bytes at any offset from an open descriptor or from a vector, a negative m_fd marking the
 * vector. The size is fixed when the source is made, and Read clips each request to it.
 */
#include "ncrecords/RecordSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace simrec {

std::shared_ptr<const RecordSource> RecordSource::OpenFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<RecordSource> source(new RecordSource());
    source->m_fd = fd;
    source->m_size = static_cast<std::size_t>(info.st_size);
    return source;
}

std::shared_ptr<const RecordSource> RecordSource::FromBytes(std::vector<unsigned char> bytes)
{
    std::shared_ptr<RecordSource> source(new RecordSource());
    // The size must be taken before the move, which gives the vector's contents away.
    source->m_size = bytes.size();
    source->m_bytes = std::move(bytes);
    return source;
}

RecordSource::~RecordSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t RecordSource::Read(std::size_t offset, unsigned char* into, std::size_t count) const
{
    if (offset >= m_size)
        return 0;
    // The check above keeps this subtraction from wrapping: of 100 bytes, a request for 20 at
    // offset 90 gives 10.
    count = std::min(count, m_size - offset);
    if (m_fd < 0) {
        std::memcpy(into, m_bytes.data() + offset, count);
        return count;
    }
    std::size_t done = 0;
    while (done < count) {
        // pread takes its own offset and leaves the descriptor's position alone, so holders of one
        // source do not disturb each other. It may return less than asked, hence the loop.
        const ssize_t got = ::pread(m_fd, into + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // An error, or a file that has become shorter than it was at opening, ends the loop with
        // the bytes read so far.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace simrec
