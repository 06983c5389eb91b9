#include "geometry/drawing/DrawingBlocks.h"

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TAVO_DRAWING_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_DRAWING_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace detail_DrawingBlocks {

// Every place is a multiple of 8 bytes. An object's size is a multiple of
// its alignment, and no object a plain new makes needs more than 16: a place
// whose size is a multiple of 16 starts on 16 bytes, any other on 8. Lines,
// arcs and list nodes are 8 bytes over a multiple of 16, and would leave those
// 8 bytes unused each if every place started on 16.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kWideAlignment = 16;
constexpr std::size_t kClasses = DrawingBlocks::kLargestSize / kGrain;
// Blocks and large tables come in large pages where the system gives them:
// a fault per 2 MB instead of one per 4 KB, and a fresh small page costs
// more than anything the import does with it.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The process's first block is small and in ordinary pages, which fault
// in one by one as they are used: a program that starts with an empty
// drawing puts a few objects in it, and a large page costs its whole 2 MB
// on the first touch (cleared, and under memory pressure gathered first).
// A drawing that outgrows it goes on in large pages as before.
constexpr std::size_t kFirstBlock = std::size_t{64} << 10;

// Tables from this size up to DrawingBlocks::kLargeTable are carved from
// the end of the block the objects are carved from, and kept for the next
// table of their size when given back: a table that grows through them
// (an index, a list of layers) then takes no small page of its own, each
// of which costs a fault on its first touch, and the large page the objects
// fill anyway holds them. From DrawingBlocks::kLargeTable on, tables are
// mapped in large pages of their own.
constexpr std::size_t kCarvedTable = std::size_t{4} << 10;
constexpr std::size_t kTableAlignment = 64;

std::size_t RoundTable(std::size_t bytes)
{
    const std::size_t unit = bytes >= DrawingBlocks::kLargeTable ? kLargePage : kTableAlignment;
    return (bytes + unit - 1) & ~(unit - 1);
}

// Zeroed memory aligned on a large page, of a whole number of large pages;
// null when the system has none.
void* MapLargePages(std::size_t bytes)
{
    void* mapped = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + bytes), start + kLargePage - aligned);
    void* memory = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

struct FreePlace {
    FreePlace* next;
};

// The rest of a run given back, in its own first bytes.
struct SpareRun {
    SpareRun* next;
    char* end;
};

// A carved table given back, in its own first bytes.
struct FreeTablePlace {
    FreeTablePlace* next;
    std::size_t bytes;
};

// The lock of the places given back and of the block being carved: taken
// when a place is given back or taken again, and when a thread takes a new
// run. Drawings are made on one thread at a time, so it is nearly always
// free: a flag taken with one exchange, and a thread that finds it taken
// lets the other run.
class PlaceLock {
public:
    void lock() noexcept
    {
        if (taken_.exchange(true, std::memory_order_acquire))
            WaitAndLock();
    }
    void unlock() noexcept { taken_.store(false, std::memory_order_release); }

private:
    // Out of line, so that a place taken without waiting saves no registers
    // for the wait.
    __attribute__((noinline)) void WaitAndLock() noexcept
    {
        do {
            while (taken_.load(std::memory_order_relaxed))
                std::this_thread::yield();
        } while (taken_.exchange(true, std::memory_order_acquire));
    }

    std::atomic<bool> taken_{false};
};

// The run of a block a thread carves its places from without the lock.
// Taking a lock for every place cost more than the place: its exchange is a
// full barrier, which waits for the writes into the places taken before
// (fresh memory, each a miss) to complete. Constant-initialised, so that a
// thread's run is reached without a guard, and in the initial thread-local
// block, so that it is reached without a call (a module loaded later that
// holds it takes a few bytes of the spare room the loader keeps for that).
struct ThreadRun {
    char* next = nullptr;
    char* end = nullptr;
};
__attribute__((tls_model("initial-exec"))) thread_local ThreadRun t_run;

// A thread takes this much of the block at a time; the rest of a run it
// leaves is less than one object, or is given back when the thread ends.
constexpr std::size_t kRun = std::size_t{16} << 10;

// Made in a thread when it takes its first run (a thread that takes none
// pays nothing for it); gives the run back when the thread ends.
struct RunKeeper {
    ~RunKeeper();
};
inline void NoteRunTaken()
{
    static thread_local RunKeeper keeper;
    (void)keeper;
}

class Blocks {
public:
    // No place of the kind was given back. Looked at without the lock: it
    // may miss one another thread is giving back, and a new place is taken
    // then.
    bool NoneGivenBack(std::size_t kind) const
    {
        return free_[kind].load(std::memory_order_relaxed) == nullptr;
    }

    // Allocate's place when one of the size was given back, or the
    // thread's run needs a step to a wide place or a new run.
    void* AllocateOtherwise(std::size_t size)
    {
        const std::size_t kind = (size + kGrain - 1) / kGrain - 1;
        if (free_[kind].load(std::memory_order_relaxed) != nullptr) {
            std::lock_guard<PlaceLock> lock(placeLock_);
            if (FreePlace* place = free_[kind].load(std::memory_order_relaxed)) {
                free_[kind].store(place->next, std::memory_order_relaxed);
                return place;
            }
        }
        return CarveStepped(t_run, (kind + 1) * kGrain);
    }

    void Free(void* memory, std::size_t size) noexcept
    {
        const std::size_t kind = (size + kGrain - 1) / kGrain - 1;
        std::lock_guard<PlaceLock> lock(placeLock_);
        auto* place = static_cast<FreePlace*>(memory);
        place->next = free_[kind].load(std::memory_order_relaxed);
        free_[kind].store(place, std::memory_order_relaxed);
    }

    // A table of a size RoundTable gives below DrawingBlocks::kLargeTable:
    // one given back before, or the end of the current block, which was
    // never used and is still zero.
    void* CarveTable(std::size_t bytes, bool zeroed)
    {
        FreeTablePlace* given = nullptr;
        {
            std::lock_guard<PlaceLock> lock(placeLock_);
            for (FreeTablePlace** link = &freeTables_; *link != nullptr; link = &(*link)->next) {
                if ((*link)->bytes == bytes) {
                    given = *link;
                    *link = given->next;
                    break;
                }
            }
            if (given == nullptr) {
                if (next_ > end_ || static_cast<std::size_t>(end_ - next_) < bytes) {
                    // The rest of the block is left to no one: less than the table.
                    next_ = NewBlock(bytes);
                }
                end_ -= bytes;
                return end_;
            }
        }
        // Cleared outside the lock: other threads' places wait for no table.
        if (zeroed)
            std::memset(given, 0, bytes);
        return given;
    }

    void GiveCarvedTable(void* memory, std::size_t bytes) noexcept
    {
        std::lock_guard<PlaceLock> lock(placeLock_);
        auto* table = static_cast<FreeTablePlace*>(memory);
        table->next = freeTables_;
        table->bytes = bytes;
        freeTables_ = table;
    }

    // Large tables given back are kept for the next table of their size
    // (tables grow by doubling, so sizes repeat), up to a bound: a drawing
    // read again, or one like it, finds its pages already there.
    void* TakeTable(std::size_t bytes, bool zeroed)
    {
        void* table = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (std::size_t i = 0; i < keptTables_.size(); ++i) {
                if (keptTables_[i].bytes == bytes) {
                    table = keptTables_[i].memory;
                    keptBytes_ -= bytes;
                    keptTables_[i] = keptTables_.back();
                    keptTables_.pop_back();
                    break;
                }
            }
        }
        if (table == nullptr)
            return MapLargePages(bytes);
        if (zeroed)
            std::memset(table, 0, bytes);
        return table;
    }

    void GiveTable(void* table, std::size_t bytes) noexcept
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (keptBytes_ + bytes <= kKeptTableBytes && keptTables_.size() < keptTables_.capacity()) {
                keptTables_.push_back({table, bytes});
                keptBytes_ += bytes;
                return;
            }
        }
        munmap(table, bytes);
    }

    Blocks() { keptTables_.reserve(kKeptTables); }

private:
    // The next place of the thread's run, after a step to a wide place
    // where the size needs one, or the first of a new run.
    void* CarveStepped(ThreadRun& run, std::size_t rounded)
    {
        char* place = run.next;
        if (place != nullptr && rounded % kWideAlignment == 0 &&
            reinterpret_cast<std::uintptr_t>(place) % kWideAlignment != 0)
            place += kGrain;
        if (place == nullptr || place > run.end || static_cast<std::size_t>(run.end - place) < rounded) {
            // The rest of the run is left unused: less than one object.
            // The thread gives its run back when it ends.
            NoteRunTaken();
            std::lock_guard<PlaceLock> lock(placeLock_);
            TakeRun(run, rounded);
            place = run.next;
            if (rounded % kWideAlignment == 0 && reinterpret_cast<std::uintptr_t>(place) % kWideAlignment != 0)
                place += kGrain;
        } else if (place != run.next) {
            // The step to a wide place is a place of the smallest size.
            std::lock_guard<PlaceLock> lock(placeLock_);
            auto* skipped = reinterpret_cast<FreePlace*>(run.next);
            skipped->next = free_[0].load(std::memory_order_relaxed);
            free_[0].store(skipped, std::memory_order_relaxed);
        }
        run.next = place + rounded;
        return place;
    }

    // A new run for the thread from the block being carved, room for the
    // place and its step to a wide place included; under the place lock.
    void TakeRun(ThreadRun& run, std::size_t rounded)
    {
        const std::size_t least = rounded + kGrain;
        // The rest of a run a thread left when it ended comes first.
        for (SpareRun** link = &spareRuns_; *link != nullptr; link = &(*link)->next) {
            SpareRun* spare = *link;
            if (static_cast<std::size_t>(spare->end - reinterpret_cast<char*>(spare)) >= least) {
                *link = spare->next;
                run.next = reinterpret_cast<char*>(spare);
                run.end = spare->end;
                return;
            }
        }
        if (next_ == nullptr || next_ > end_ || static_cast<std::size_t>(end_ - next_) < least) {
            // The rest of the block is left unused: less than one object.
            next_ = NewBlock(least);
        }
        const std::size_t left = static_cast<std::size_t>(end_ - next_);
        const std::size_t taken = left < kRun ? left : (kRun > least ? kRun : least);
        run.next = next_;
        run.end = next_ + taken;
        next_ += taken;
    }

public:
    // The rest of the run of a thread that ends, for the next run a thread
    // takes: threads that come and go (one for each NC generation) would
    // otherwise leave a run's rest behind each.
    void GiveRun(ThreadRun& run) noexcept
    {
        if (run.next != nullptr && run.end > run.next &&
            static_cast<std::size_t>(run.end - run.next) >= sizeof(SpareRun)) {
            std::lock_guard<PlaceLock> lock(placeLock_);
            auto* spare = reinterpret_cast<SpareRun*>(run.next);
            spare->end = run.end;
            spare->next = spareRuns_;
            spareRuns_ = spare;
        }
        run = ThreadRun{};
    }

private:
    // A fresh block of at least the bytes, made the one being carved: its
    // start.
    char* NewBlock(std::size_t bytes)
    {
        if (next_ == nullptr && bytes <= kFirstBlock) {
            void* first = mmap(nullptr, kFirstBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (first == MAP_FAILED)
                throw std::bad_alloc();
            end_ = static_cast<char*>(first) + kFirstBlock;
            return static_cast<char*>(first);
        }
        void* block = MapLargePages(kLargePage);
        if (block == nullptr)
            throw std::bad_alloc();
        end_ = static_cast<char*>(block) + kLargePage;
        return static_cast<char*>(block);
    }

    static constexpr std::size_t kKeptTableBytes = std::size_t{64} << 20;
    static constexpr std::size_t kKeptTables = 64;
    struct KeptTable {
        void* memory;
        std::size_t bytes;
    };

    std::mutex mutex_;  // of the kept tables
    PlaceLock placeLock_;  // of the places and the block being carved
    std::array<std::atomic<FreePlace*>, kClasses> free_{};
    FreeTablePlace* freeTables_ = nullptr;  // carved tables given back
    SpareRun* spareRuns_ = nullptr;  // the rest of the runs of threads that ended
    std::vector<KeptTable> keptTables_;  // never grows past its first capacity
    std::size_t keptBytes_ = 0;
    // The block being carved: objects from next_ on upwards, tables from
    // end_ on downwards.
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// Never destroyed: objects of static lists are freed after every static
// object of this file is gone. Made at the first use from any thread; every
// place taken after reads one pointer, without the guard of a static.
std::atomic<Blocks*> g_blocks{nullptr};

__attribute__((noinline)) Blocks& MakeBlocks()
{
    static Blocks* blocks = new Blocks;
    g_blocks.store(blocks, std::memory_order_release);
    return *blocks;
}

// A place that is not the next of the thread's run, or the process's
// first place, with the blocks made for it. Out of line, so that a place
// taken without more saves no registers for it.
__attribute__((noinline)) void* AllocateOtherwise(std::size_t size)
{
    Blocks* blocks = g_blocks.load(std::memory_order_acquire);
    return (blocks != nullptr ? *blocks : MakeBlocks()).AllocateOtherwise(size);
}

RunKeeper::~RunKeeper()
{
    if (Blocks* blocks = g_blocks.load(std::memory_order_acquire))
        blocks->GiveRun(t_run);
}

inline Blocks& TheBlocks()
{
    Blocks* blocks = g_blocks.load(std::memory_order_acquire);
    return blocks != nullptr ? *blocks : MakeBlocks();
}

}  // namespace detail_DrawingBlocks

void* DrawingBlocks::Allocate(std::size_t size)
{
#ifdef TAVO_DRAWING_BLOCKS_FROM_HEAP
    return ::operator new(size);
#else
    using namespace detail_DrawingBlocks;
    if (size - 1 >= kLargestSize)  // 0 too
        return ::operator new(size);
    // Mostly no place of the size was given back, and the next place of
    // the thread's run fits and needs no step to a wide place: taken
    // without more.
    const std::size_t kind = (size + kGrain - 1) / kGrain - 1;
    const std::size_t rounded = (kind + 1) * kGrain;
    const Blocks* blocks = g_blocks.load(std::memory_order_acquire);
    if (blocks != nullptr && blocks->NoneGivenBack(kind)) {
        ThreadRun& run = t_run;
        char* place = run.next;
        if ((rounded % kWideAlignment != 0 || reinterpret_cast<std::uintptr_t>(place) % kWideAlignment == 0) &&
            static_cast<std::size_t>(run.end - place) >= rounded) {
            run.next = place + rounded;
            return place;
        }
    }
    return AllocateOtherwise(size);
#endif
}

void DrawingBlocks::Free(void* memory, std::size_t size) noexcept
{
    if (memory == nullptr)
        return;
#ifdef TAVO_DRAWING_BLOCKS_FROM_HEAP
    (void)size;
    ::operator delete(memory);
#else
    if (size == 0 || size > kLargestSize) {
        ::operator delete(memory);
        return;
    }
    detail_DrawingBlocks::TheBlocks().Free(memory, size);
#endif
}

void* DrawingBlocks::AllocateTable(std::size_t bytes, bool zeroed)
{
#ifndef TAVO_DRAWING_BLOCKS_FROM_HEAP
    if (bytes >= kLargeTable) {
        if (void* memory = detail_DrawingBlocks::TheBlocks().TakeTable(detail_DrawingBlocks::RoundTable(bytes), zeroed))
            return memory;
        throw std::bad_alloc();
    }
    if (bytes >= detail_DrawingBlocks::kCarvedTable)
        return detail_DrawingBlocks::TheBlocks().CarveTable(detail_DrawingBlocks::RoundTable(bytes), zeroed);
#endif
    void* memory = zeroed ? std::calloc(bytes == 0 ? 1 : bytes, 1) : std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

std::size_t DrawingBlocks::TableCapacity(std::size_t count, std::size_t elementSize)
{
    if (elementSize == 0 || count * elementSize < kLargeTable)
        return count;
    return detail_DrawingBlocks::RoundTable(count * elementSize) / elementSize;
}

void DrawingBlocks::FreeTable(void* memory, std::size_t bytes) noexcept
{
    if (memory == nullptr)
        return;
#ifndef TAVO_DRAWING_BLOCKS_FROM_HEAP
    if (bytes >= kLargeTable) {
        detail_DrawingBlocks::TheBlocks().GiveTable(memory, detail_DrawingBlocks::RoundTable(bytes));
        return;
    }
    if (bytes >= detail_DrawingBlocks::kCarvedTable) {
        detail_DrawingBlocks::TheBlocks().GiveCarvedTable(memory, detail_DrawingBlocks::RoundTable(bytes));
        return;
    }
#else
    (void)bytes;
#endif
    std::free(memory);
}
