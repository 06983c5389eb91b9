#pragma once
// Memory for the small objects a drawing holds by the hundred thousand:
// entities, the nodes of their lists and layers. They come from blocks of a
// large page each, carved one after another, instead of one heap allocation
// each: an imported drawing touches a few large pages instead of a fresh
// small page every few dozen objects (the first touch of a page costs more
// than what an import does with the objects on it), and a list walked in
// creation order reads memory in order. The process's first block is a
// small one in ordinary pages: an empty drawing touches a page or two of it
// instead of a whole large page. A freed object's place is kept for
// the next object of its size; the blocks themselves stay with the process.
// The tables that grow with a drawing take large pages too.
//
// Safe from any thread. Under AddressSanitizer every object comes from the
// heap as before, so that a use after free is still caught.
#include <cstddef>
#include <new>

class DrawingBlocks {
public:
    // Memory for one object of the size; larger objects come from the heap.
    static void* Allocate(std::size_t size);
    // Gives back memory from Allocate of the same size.
    static void Free(void* memory, std::size_t size) noexcept;
    // The largest size kept in blocks.
    static constexpr std::size_t kLargestSize = 512;

    // Memory for a table of the drawing (an index, a list of layers),
    // zeroed when asked; from kLargeTable bytes on it is mapped in large
    // pages (which come zeroed).
    static void* AllocateTable(std::size_t bytes, bool zeroed);
    // Gives back memory from AllocateTable of the same size.
    static void FreeTable(void* memory, std::size_t bytes) noexcept;
    static constexpr std::size_t kLargeTable = std::size_t{512} << 10;
    // How many elements of the size a table for count of them holds in the
    // memory it takes anyway: a large table fills its last large page, so a
    // table that grows passes over the sizes that would take the same pages
    // again.
    static std::size_t TableCapacity(std::size_t count, std::size_t elementSize);
};

// The allocator of a drawing's tables that grow with it.
template <class T>
struct DrawingTableAllocator {
    using value_type = T;
    DrawingTableAllocator() noexcept = default;
    template <class U>
    DrawingTableAllocator(const DrawingTableAllocator<U>&) noexcept {}
    T* allocate(std::size_t count)
    {
        return static_cast<T*>(DrawingBlocks::AllocateTable(count * sizeof(T), false));
    }
    void deallocate(T* memory, std::size_t count) noexcept { DrawingBlocks::FreeTable(memory, count * sizeof(T)); }
    template <class U>
    bool operator==(const DrawingTableAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const DrawingTableAllocator<U>&) const noexcept { return false; }
};

// Class-wide operators of a class whose objects come from the blocks. The
// sized delete receives the size of the object's own class through its
// virtual destructor, so a base class can declare them for all its
// descendants.
#define TAVO_DRAWING_BLOCK_OPERATORS                                                    \
    static void* operator new(std::size_t size) { return DrawingBlocks::Allocate(size); } \
    static void operator delete(void* memory, std::size_t size) noexcept                 \
    {                                                                                   \
        DrawingBlocks::Free(memory, size);                                              \
    }                                                                                   \
    static void* operator new(std::size_t, void* place) noexcept { return place; }      \
    static void operator delete(void*, void*) noexcept {}

// The allocator of the entity lists' nodes. It has no state: any two lists
// may splice their nodes into each other.
template <class T>
struct DrawingBlockAllocator {
    using value_type = T;
    DrawingBlockAllocator() noexcept = default;
    template <class U>
    DrawingBlockAllocator(const DrawingBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t count)
    {
        return static_cast<T*>(count == 1 ? DrawingBlocks::Allocate(sizeof(T))
                                          : ::operator new(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (count == 1)
            DrawingBlocks::Free(memory, sizeof(T));
        else
            ::operator delete(memory);
    }
    template <class U>
    bool operator==(const DrawingBlockAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const DrawingBlockAllocator<U>&) const noexcept { return false; }
};
