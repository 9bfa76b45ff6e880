#include "core/freed_memory.h"

#include <QThreadPool>

#include <malloc.h>

void GiveBackFreedMemory()
{
    malloc_trim(0);
}

void GiveBackFreedMemoryAside()
{
    QThreadPool::globalInstance()->start(GiveBackFreedMemory);
}
