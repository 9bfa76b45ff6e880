#pragma once

// Gives the memory the program has freed back to the system: the free pages of every thread's heap.
// A long list's rebuild frees some hundred megabytes on several threads at once; the C library keeps
// much of it otherwise, and more with each rebuild (some 200 MB after one rebuild of 100,000
// bookings, 420 MB after six).
void GiveBackFreedMemory();
