#include "core/freed_memory.h"

#include <QThreadPool>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_IS_GLIBCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_IS_GLIBCS 0
#endif
#endif
#ifndef HEAP_IS_GLIBCS
#define HEAP_IS_GLIBCS 1
#endif

void GiveBackFreedMemory()
{
    // Under the address sanitizer the heap is the sanitizer's own: glibc's
    // arenas were never set up, and trimming them from a pool thread faults.
#if HEAP_IS_GLIBCS
    malloc_trim(0);
#endif
}

void GiveBackFreedMemoryAside()
{
    QThreadPool::globalInstance()->start(GiveBackFreedMemory);
}
