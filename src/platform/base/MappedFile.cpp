#include "platform/base/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace detail_mappedFile {

struct FileCloser {
    int file;
    ~FileCloser()
    {
        if (file >= 0)
            ::close(file);
    }
};

// The whole of a file that has no size to map by, read to its end.
bool ReadAll(int file, std::string& into)
{
    into.clear();
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        into.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace detail_mappedFile

MappedFile::~MappedFile()
{
    Close();
}

void MappedFile::Close()
{
    if (m_mapped)
        ::munmap(const_cast<char*>(m_data), m_size);
    m_mapped = false;
    m_data = nullptr;
    m_size = 0;
    m_owned.clear();
    m_owned.shrink_to_fit();
}

void MappedFile::Assign(std::string text)
{
    Close();
    m_owned = std::move(text);
    m_data = m_owned.data();
    m_size = m_owned.size();
}

FileException MappedFile::Open(const std::string& path)
{
    namespace d = detail_mappedFile;
    Close();
    const d::FileCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.file < 0)
        return FileException::FromErrno(errno, path);
    struct stat info {};
    if (::fstat(file.file, &info) != 0)
        return FileException::FromErrno(errno, path);
    if (S_ISDIR(info.st_mode))
        return FileException::FromErrno(EISDIR, path);
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        const std::size_t size = static_cast<std::size_t>(info.st_size);
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.file, 0);
        if (at != MAP_FAILED) {
            // Readers walk the bytes from the front.
            ::madvise(at, size, MADV_SEQUENTIAL);
            m_data = static_cast<const char*>(at);
            m_size = size;
            m_mapped = true;
            return FileException{};
        }
    }
    // An empty file, a pipe or a device: read as it comes.
    if (!d::ReadAll(file.file, m_owned)) {
        const int err = errno != 0 ? errno : EIO;
        m_owned.clear();
        return FileException::FromErrno(err, path);
    }
    m_data = m_owned.data();
    m_size = m_owned.size();
    return FileException{};
}

}  // namespace platform
