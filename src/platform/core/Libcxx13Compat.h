// What the web build's standard library (libc++ 13, shipped with Debian's emscripten) lacks of
// C++20, filled in so that the game's sources compile unchanged: <coroutine> (libc++ 13 has only
// std::experimental), floating-point from_chars and to_chars, and <=> on std::string. The web
// build includes this header in every source; the desktop build never does.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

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
}  // namespace std
#endif
