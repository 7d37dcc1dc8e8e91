// Counts heap allocations made through the global operator new, for the tests and the benchmark
// that count a frame's allocations. It replaces operator new for the whole program it is part of.
#pragma once

#include <cstdint>

namespace AllocationCounter {
uint64_t Count();
}
