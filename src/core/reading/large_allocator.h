#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// The arrays a long answer's reading builds (millions of fields and marks) are fresh memory each
// time, and on a virtual machine every 4-KB page of it costs a fault on its first touch: more than the
// reading itself. A block of a few megabytes or more is therefore mapped on its own and asked of the
// kernel in huge pages where it offers them (one fault per 2 MB), and given back whole when freed.
// The arrays of one part of a long answer (some hundred kilobytes each) are mapped so too: from the
// heap, dozens of them at once on as many threads changed how the heap served the rest of the program
// (the list's next request measured up to a fifth slower after them). Smaller blocks come from the
// heap.
namespace large_blocks {
constexpr std::size_t kLeast = std::size_t(256) << 10;
void* map(std::size_t bytes);   // throws std::bad_alloc when the system has no room
void unmap(void* block, std::size_t bytes);
// Asks for the whole huge pages within the bytes at `data`, not yet touched, to be huge ones where the
// kernel offers them: a block that some other allocator gave (a long text's), filled by one thread and
// read by several at once.
void adviseHuge(void* data, std::size_t bytes);
} // namespace large_blocks

template <typename T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < large_blocks::kLeast)
            return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
        return static_cast<T*>(large_blocks::map(bytes));
    }
    void deallocate(T* block, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < large_blocks::kLeast)
            ::operator delete(block, std::align_val_t(alignof(T)));
        else
            large_blocks::unmap(block, bytes);
    }
    // An element made without a value is left as it comes (a plain one unwritten), so that a long array
    // is sized at once and filled in parts by several threads, each touching its own memory first.
    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const LargeAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;
