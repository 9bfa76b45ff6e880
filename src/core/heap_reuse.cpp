/*
 * Raises glibc's mmap and trim thresholds so that freed heap memory stays for reuse.
 */
#include "core/heap_reuse.h"

#include <malloc.h>

void KeepFreedHeapForReuse()
{
    constexpr int kLargestFromHeap = 32 << 20;
    constexpr int kKeptFree = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
}
