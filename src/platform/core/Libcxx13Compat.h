// What the web build's standard library (libc++ 13, shipped with Debian's emscripten) lacks of
// C++20, filled in so that the game's sources compile unchanged: <coroutine> (libc++ 13 has only
// std::experimental), floating-point from_chars and to_chars, <=> on std::string, and the parts of
// <memory_resource> the engine uses (a pool resource under a std::pmr::map). The web build
// includes this header in every source; the desktop build never does.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace libcxx13 {

/// std::from_chars for double or float in the default format: the longest prefix that is a
/// decimal number (or inf / nan) without leading space, '+' or hex prefix; the value is left
/// alone when there is none or it is out of range.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool numberStart = p != last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' ||
                                           *p == 'n' || *p == 'N');
    const bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (!numberStart) return {first, std::errc::invalid_argument};
    // strtod needs a terminated string; the C library's locale is "C" in this program.
    std::string text(first, hex ? p + 1 : last);
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (sizeof(T) < sizeof(double))
        parsed = std::strtof(text.c_str(), &end);
    else
        parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Out of range: the value rounds to zero or to infinity, as the standard libraries have it.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

/// std::to_chars for double or float in the default format: the shortest digits that read back
/// as the same value, written fixed or scientific, whichever is shorter (fixed on a tie).
template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    char text[64];
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%s%s", std::signbit(value) ? "-" : "",
                      std::isnan(value) ? "nan" : "inf");
    } else {
        const int maxDigits = sizeof(T) < sizeof(double) ? 9 : 17;
        char scientific[64];
        for (int digits = 1; digits <= maxDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
            if (static_cast<T>(std::strtod(scientific, nullptr)) == value) break;
        }
        // Digits and exponent of the shortest form, then both layouts.
        const char* e = std::strchr(scientific, 'e');
        const int exponent = std::atoi(e + 1);
        std::string digits;
        for (const char* c = scientific; c != e; ++c)
            if (*c >= '0' && *c <= '9') digits += *c;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        const std::string sign = scientific[0] == '-' ? "-" : "";
        std::string sci = sign + digits.substr(0, 1);
        if (digits.size() > 1) sci += "." + digits.substr(1);
        char expText[16];
        std::snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        sci += expText;
        std::string fixed = sign;
        const int n = static_cast<int>(digits.size());
        if (exponent < 0) {
            fixed += "0." + std::string(-exponent - 1, '0') + digits;
        } else if (exponent + 1 >= n) {
            fixed += digits + std::string(exponent + 1 - n, '0');
        } else {
            fixed += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
        }
        const std::string& best = fixed.size() <= sci.size() ? fixed : sci;
        std::snprintf(text, sizeof text, "%s", best.c_str());
    }
    const std::size_t size = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
}

/// std::pmr::memory_resource.
class MemoryResource {
public:
    virtual ~MemoryResource() = default;
    void* allocate(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
        return do_allocate(bytes, align);
    }
    void deallocate(void* p, std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
        do_deallocate(p, bytes, align);
    }
    bool is_equal(const MemoryResource& other) const noexcept { return do_is_equal(other); }

private:
    virtual void* do_allocate(std::size_t bytes, std::size_t align) = 0;
    virtual void do_deallocate(void* p, std::size_t bytes, std::size_t align) = 0;
    virtual bool do_is_equal(const MemoryResource& other) const noexcept = 0;
};

/// std::pmr::new_delete_resource().
inline MemoryResource* NewDeleteResource() {
    struct NewDelete final : MemoryResource {
        void* do_allocate(std::size_t bytes, std::size_t align) override {
            return ::operator new(bytes, std::align_val_t(align));
        }
        void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
            ::operator delete(p, bytes, std::align_val_t(align));
        }
        bool do_is_equal(const MemoryResource& other) const noexcept override { return this == &other; }
    };
    static NewDelete resource;
    return &resource;
}

/// std::pmr::polymorphic_allocator.
template <typename T>
class PolymorphicAllocator {
public:
    using value_type = T;
    PolymorphicAllocator() noexcept : resource_(NewDeleteResource()) {}
    PolymorphicAllocator(MemoryResource* resource) noexcept
        : resource_(resource) {}  // NOLINT: implicit, as std's
    template <typename U>
    PolymorphicAllocator(const PolymorphicAllocator<U>& other) noexcept : resource_(other.resource()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(resource_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) { resource_->deallocate(p, n * sizeof(T), alignof(T)); }
    MemoryResource* resource() const noexcept { return resource_; }
    /// A copied container does not share the resource, as with std's.
    PolymorphicAllocator select_on_container_copy_construction() const { return {}; }

    template <typename U>
    bool operator==(const PolymorphicAllocator<U>& other) const noexcept {
        return resource_ == other.resource() || resource_->is_equal(*other.resource());
    }

private:
    MemoryResource* resource_;
};

/// std::pmr::unsynchronized_pool_resource: blocks of up to 2 KiB come from free lists per size
/// class (16 bytes and each power of two up), filled from chunks taken from the upstream
/// resource; larger blocks go to the upstream resource directly. release() and the destructor
/// give everything back upstream.
class UnsynchronizedPoolResource : public MemoryResource {
public:
    UnsynchronizedPoolResource() : UnsynchronizedPoolResource(NewDeleteResource()) {}
    explicit UnsynchronizedPoolResource(MemoryResource* upstream) : upstream_(upstream) {}
    UnsynchronizedPoolResource(const UnsynchronizedPoolResource&) = delete;
    UnsynchronizedPoolResource& operator=(const UnsynchronizedPoolResource&) = delete;
    ~UnsynchronizedPoolResource() override { release(); }

    void release() {
        for (const Block& block : taken_) upstream_->deallocate(block.p, block.bytes, block.align);
        taken_.clear();
        for (void*& head : free_) head = nullptr;
    }
    MemoryResource* upstream_resource() const { return upstream_; }

private:
    struct Block {
        void* p;
        std::size_t bytes, align;
    };
    static constexpr std::size_t kSmallest = 16, kClasses = 8, kBlocksPerChunk = 32;

    static std::size_t ClassOf(std::size_t bytes) {
        std::size_t c = 0;
        while ((kSmallest << c) < bytes) ++c;
        return c;
    }
    void* do_allocate(std::size_t bytes, std::size_t align) override {
        if (bytes > (kSmallest << (kClasses - 1)) || align > kSmallest) {
            void* p = upstream_->allocate(bytes, align);
            taken_.push_back({p, bytes, align});
            return p;
        }
        const std::size_t c = ClassOf(bytes), size = kSmallest << c;
        if (free_[c] == nullptr) {
            char* chunk = static_cast<char*>(upstream_->allocate(size * kBlocksPerChunk, kSmallest));
            taken_.push_back({chunk, size * kBlocksPerChunk, kSmallest});
            for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
                *reinterpret_cast<void**>(chunk + i * size) = free_[c];
                free_[c] = chunk + i * size;
            }
        }
        void* p = free_[c];
        free_[c] = *static_cast<void**>(p);
        return p;
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
        if (bytes > (kSmallest << (kClasses - 1)) || align > kSmallest) {
            for (auto it = taken_.begin(); it != taken_.end(); ++it)
                if (it->p == p) {
                    upstream_->deallocate(p, bytes, align);
                    taken_.erase(it);
                    return;
                }
            return;
        }
        const std::size_t c = ClassOf(bytes);
        *static_cast<void**>(p) = free_[c];
        free_[c] = p;
    }
    bool do_is_equal(const MemoryResource& other) const noexcept override { return this == &other; }

    MemoryResource* upstream_;
    std::vector<Block> taken_;
    void* free_[kClasses] = {};
};

}  // namespace libcxx13

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return libcxx13::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return libcxx13::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return libcxx13::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return libcxx13::ToChars(first, last, value);
}

inline strong_ordering operator<=>(const string& a, const string& b) noexcept {
    return a.compare(b) <=> 0;
}

namespace pmr {
using memory_resource = libcxx13::MemoryResource;
template <typename T>
using polymorphic_allocator = libcxx13::PolymorphicAllocator<T>;
using unsynchronized_pool_resource = libcxx13::UnsynchronizedPoolResource;
inline memory_resource* new_delete_resource() noexcept {
    return libcxx13::NewDeleteResource();
}
template <typename Key, typename Value, typename Compare = less<Key>>
using map = std::map<Key, Value, Compare, polymorphic_allocator<pair<const Key, Value>>>;
}  // namespace pmr
}  // namespace std
#endif
