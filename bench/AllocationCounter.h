// Counts heap allocations made through the global operator new, for the benchmark's count of
// allocations per frame. The counter replaces operator new for the whole benchmark program.
#pragma once

#include <cstdint>

namespace AllocationCounter {
uint64_t Count();
}
