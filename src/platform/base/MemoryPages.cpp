#include "platform/base/MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace detail_memorypages {
// Older C library headers lack it; the kernel has had it since 5.14.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif
}  // namespace detail_memorypages

namespace platform {

bool MakePagesPresent(const void* begin, std::size_t bytes)
{
    if (begin == nullptr || bytes == 0)
        return false;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return false;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto first = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(begin) + bytes;
    if (end < first)
        return false;  // the range wraps round the address space
    // The call only faults the pages in, as the first write would: the
    // bytes already there stay as they are.
    int result;
    do {
        result = madvise(reinterpret_cast<void*>(first), end - first, detail_memorypages::kPopulateWrite);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace platform
