// Counts the heap allocations of the program it is built into at the C library's level: every
// malloc, calloc, realloc and aligned allocation, whoever makes it (operator new, Box2D's own
// allocators, the C++ library, the game). A pause leaves out work that is not the game's own, such
// as a bot choosing its move. Under AddressSanitizer, which owns malloc itself, nothing is counted.
#pragma once

#include <cstdint>

namespace AllocationCounter {
/// False when the program keeps the sanitizer's malloc, which is then not counted.
bool Available();
/// Allocations counted so far.
uint64_t Count();

/// Allocations made while one of these lives are not counted.
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
};
}  // namespace AllocationCounter
