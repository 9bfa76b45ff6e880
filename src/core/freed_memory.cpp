#include "core/freed_memory.h"

#include <malloc.h>

void GiveBackFreedMemory()
{
    malloc_trim(0);
}
