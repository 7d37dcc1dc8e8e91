// Counts heap allocations made through the global operator new, for the tests and the benchmark
// that count a frame's allocations. It replaces operator new for the whole program it is part of,
// except under AddressSanitizer, which has its own operator new and checks every pair.
#pragma once

#include <cstdint>

namespace AllocationCounter {
/// False when the program keeps the sanitizer's operator new, which is then not counted.
bool Available();
uint64_t Count();
}
