#include "platform/base/MemoryPages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

namespace memorypages_test {

long ThreadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Writes a byte on every page of the range. Outside the address sanitizer's
// checks: each check reads the sanitizer's shadow of the byte, whose pages
// fault on their first touch and would be counted as the range's own.
__attribute__((no_sanitize("address"))) void WriteEveryPage(char* begin, std::size_t bytes,
                                                            std::size_t page)
{
    volatile char* bytesOf = begin;
    for (std::size_t i = 8; i < bytes - 1; i += page)
        bytesOf[i] = 0x5a;
    bytesOf[bytes - 2] = 0x5a;
}

struct Mapping {
    Mapping(std::size_t bytes, int protection)
        : size(bytes), base(mmap(nullptr, bytes, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
    }
    ~Mapping()
    {
        if (base != MAP_FAILED)
            munmap(base, size);
    }
    char* bytes() const { return static_cast<char*>(base); }
    std::size_t size;
    void* base;
};

// A range that starts inside a page: every page under it is present after
// the call (writing it faults nothing), and what was written before stays.
TEST(MakePagesPresent, WritingTheRangeAfterwardsFaultsNothingAndKeepsItsBytes)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    Mapping memory(64 * page, PROT_READ | PROT_WRITE);
    ASSERT_NE(memory.base, MAP_FAILED);
    char* begin = memory.bytes() + 100;
    const std::size_t bytes = 40 * page;
    std::strcpy(begin, "kept");
    begin[bytes - 1] = 'z';

    if (!platform::MakePagesPresent(begin, bytes))
        GTEST_SKIP() << "this kernel does not make pages present on request";
    const long before = ThreadFaults();
    WriteEveryPage(begin, bytes, page);
    EXPECT_EQ(ThreadFaults() - before, 0);
    EXPECT_STREQ(begin, "kept");
    EXPECT_EQ(begin[bytes - 1], 'z');
}

TEST(MakePagesPresent, RefusesNothingAndReadOnlyMemory)
{
    EXPECT_FALSE(platform::MakePagesPresent(nullptr, 4096));
    char byte = 0;
    EXPECT_FALSE(platform::MakePagesPresent(&byte, 0));
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    Mapping readOnly(4 * page, PROT_READ);
    ASSERT_NE(readOnly.base, MAP_FAILED);
    EXPECT_FALSE(platform::MakePagesPresent(readOnly.base, readOnly.size));
    EXPECT_EQ(readOnly.bytes()[0], 0);
}

}  // namespace memorypages_test
