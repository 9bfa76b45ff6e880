#pragma once

// Keeps the memory the program frees for its own next use, instead of giving it back to the system
// at once. Called first thing at the program's start.
//
// On a virtual machine the first touch of every 4-KB page costs a fault of its own (measured here:
// about 17 µs each). With the C library's defaults, a long list's rows (an array of some 20 MB and
// a million short texts) go back to the system when the rebuild ends, and the next rebuild faults
// them all in again: 5,600 faults and about 100 ms of a 300-ms rebuild of 100,000 bookings. How
// much was given back also moved with what ran before, so the same rebuild took 300 ms or 500 ms.
// Blocks of up to 32 MB now come from the heap, and up to 256 MB of it stays for the next use. A
// shop of a few thousand bookings never comes near either.
void KeepFreedHeapForReuse();
