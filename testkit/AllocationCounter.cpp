/*
 * Replaces the C library's allocation functions with ones that raise a shared atomic counter and
 * pass the work to the library's __libc_ entry points. While a Pause lives, on whichever thread,
 * the counter stands still. Under AddressSanitizer the replacements are left out and the count
 * stays 0.
 */
#include "testkit/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define MITOSIS_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MITOSIS_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef MITOSIS_COUNT_ALLOCATIONS
#define MITOSIS_COUNT_ALLOCATIONS 1
#endif

namespace {
// Both counters are constant-initialised, so allocations made by static constructors before main
// already find them ready.
std::atomic<uint64_t> allocations{0};
// A number, not a flag, so that nested or overlapping pauses end with the last one.
std::atomic<int> pauses{0};
}  // namespace

bool AllocationCounter::Available() { return MITOSIS_COUNT_ALLOCATIONS; }

uint64_t AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }

AllocationCounter::Pause::Pause() { pauses.fetch_add(1, std::memory_order_relaxed); }
AllocationCounter::Pause::~Pause() { pauses.fetch_sub(1, std::memory_order_relaxed); }

#if MITOSIS_COUNT_ALLOCATIONS
namespace {
void Counted() {
    if (pauses.load(std::memory_order_relaxed) == 0) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// The C library's own entry points. A program's definitions of malloc and its kin take the place of
// the C library's for every shared library it loads as well, so Box2D's allocations come here too.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    // Each call counts as one, even when the block shrinks or stays in place.
    Counted();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // With 8-byte pointers, 4 is too small and 24 is no power of two (24 & 23 is 16). Errors are
    // returned, with out left unwritten.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    Counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif
