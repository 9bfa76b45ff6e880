#pragma once

// Gives the memory the program has freed back to the system: the free pages of every thread's heap.
// A long list's rebuild frees some hundred megabytes on several threads at once; the C library keeps
// much of it otherwise, and more with each rebuild (some 200 MB after one rebuild of 100,000
// bookings, 420 MB after six). The C library walks the whole heap for it, holding each thread's heap
// in turn: 100-250 ms after a rebuild of 100,000 bookings.
void GiveBackFreedMemory();

// The same on a thread of Qt's global pool, so that the caller (the screen's thread) goes on at once;
// a block it asks of its heap meanwhile waits until the walk has passed that heap. The job uses the C
// library's heap alone, which outlives every thread: at the process's exit it touches nothing of the
// program's, and Qt's pool waits for it as it is torn down.
void GiveBackFreedMemoryAside();
