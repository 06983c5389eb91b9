#include "platform/base/MappedFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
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
// False on a read error; stops once more than maxBytes have come (the
// caller sees the size).
bool ReadAll(int file, std::string& into, std::uint64_t maxBytes)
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
        if (into.size() > maxBytes)
            return true;
    }
}

// The mappings the bus error handler may mend, in fixed slots: the handler
// takes no lock and allocates nothing.
struct Slot {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<int> changed{0};
};
constexpr int kSlots = 64;
Slot g_slots[kSlots];
std::uintptr_t g_pageSize = 4096;
struct sigaction g_previous {};
std::once_flag g_installed;

// A page of a mapping whose file was shortened reads as zeros from now on;
// any other bus error goes where it went before.
void OnBusError(int number, siginfo_t* info, void* context)
{
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : g_slots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        if (begin <= 1 || at < begin || at >= slot.end.load(std::memory_order_acquire))
            continue;
        void* page = reinterpret_cast<void*>(at & ~(g_pageSize - 1));
        if (::mmap(page, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            slot.changed.store(1, std::memory_order_release);
            return;
        }
    }
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(number, info, context);
        return;
    }
    if ((g_previous.sa_flags & SA_SIGINFO) == 0 && g_previous.sa_handler != SIG_DFL &&
        g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(number);
        return;
    }
    // The default: the signal ends the process once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGBUS, &fallback, nullptr);
    ::raise(SIGBUS);
}

void InstallHandler()
{
    std::call_once(g_installed, [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        if (page > 0)
            g_pageSize = static_cast<std::uintptr_t>(page);
        struct sigaction action {};
        action.sa_sigaction = &OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previous);
    });
}

// A free slot taken for the range, or -1 when all are in use. A slot is
// first reserved (begin 1, which no mapping has), then filled.
int Register(const char* data, std::size_t size)
{
    InstallHandler();
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    for (int i = 0; i < kSlots; ++i) {
        std::uintptr_t free = 0;
        if (!g_slots[i].begin.compare_exchange_strong(free, 1, std::memory_order_acq_rel))
            continue;
        g_slots[i].changed.store(0, std::memory_order_relaxed);
        g_slots[i].end.store(begin + size, std::memory_order_release);
        g_slots[i].begin.store(begin, std::memory_order_release);
        return i;
    }
    return -1;
}

}  // namespace detail_mappedFile

MappedFile::~MappedFile()
{
    Close();
}

bool MappedFile::Changed() const
{
    return m_slot >= 0 && detail_mappedFile::g_slots[m_slot].changed.load(std::memory_order_acquire) != 0;
}

void MappedFile::Close()
{
    if (m_slot >= 0)
        detail_mappedFile::g_slots[m_slot].begin.store(0, std::memory_order_release);
    m_slot = -1;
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

FileException MappedFile::Open(const std::string& path, std::uint64_t maxBytes)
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
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return FileException::TooLarge(path, static_cast<std::uint64_t>(info.st_size), maxBytes);
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        const std::size_t size = static_cast<std::size_t>(info.st_size);
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.file, 0);
        if (at != MAP_FAILED) {
            const int slot = d::Register(static_cast<const char*>(at), size);
            if (slot >= 0) {
                // Readers walk the bytes from the front.
                ::madvise(at, size, MADV_SEQUENTIAL);
                m_data = static_cast<const char*>(at);
                m_size = size;
                m_mapped = true;
                m_slot = slot;
                return FileException{};
            }
            // Too many files mapped at once: this one is read.
            ::munmap(at, size);
        }
    }
    // An empty file, a pipe or a device: read as it comes.
    if (!d::ReadAll(file.file, m_owned, maxBytes)) {
        const int err = errno != 0 ? errno : EIO;
        m_owned.clear();
        return FileException::FromErrno(err, path);
    }
    if (m_owned.size() > maxBytes) {
        const std::uint64_t got = m_owned.size();
        std::string().swap(m_owned);
        return FileException::TooLarge(path, got, maxBytes);
    }
    m_data = m_owned.data();
    m_size = m_owned.size();
    return FileException{};
}

}  // namespace platform
