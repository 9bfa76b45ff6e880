#include "core/reading/large_allocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace large_blocks {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

// Mapped a huge page larger, so that the block can start on a huge page's boundary; the slack on
// either side is given back at once.
void* map(std::size_t bytes)
{
    const std::size_t size = roundedUp(bytes);
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t after = start + kHugePage - aligned; after > 0)
        munmap(reinterpret_cast<void*>(aligned + size), after);
    void* block = reinterpret_cast<void*>(aligned);
    adviseHuge(block, size);
    return block;
}

void adviseHuge(void* data, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t to = (start + bytes) / kHugePage * kHugePage;
    // A hint: without huge pages the memory is an ordinary one.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void unmap(void* block, std::size_t bytes)
{
    munmap(block, roundedUp(bytes));
}

} // namespace large_blocks
