#include "platform/core/Printable.h"

#include <algorithm>

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}

/// How many bytes of `text` from `at` make one character that is shown as it is: printable ASCII
/// or a valid UTF-8 sequence other than a control character; 0 when the byte at `at` is shown as
/// "\xNN" instead.
size_t ShownCharacterLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        // U+0080 to U+009F (0xc2 0x80 to 0xc2 0x9f) are control characters too: some terminals obey them.
        if (!IsContinuation(byte(1)) || (lead == 0xc2 && byte(1) < 0xa0)) return 0;
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        // Neither an overlong form (below U+0800) nor a UTF-16 surrogate (U+D800 to U+DFFF).
        const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = lead == 0xed ? 0x9f : 0xbf;
        if (byte(1) < low || byte(1) > high || !IsContinuation(byte(2))) return 0;
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // Neither an overlong form (below U+10000) nor a code point above U+10FFFF.
        const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
        if (byte(1) < low || byte(1) > high || !IsContinuation(byte(2)) || !IsContinuation(byte(3))) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

std::string Printable(std::string_view text) {
    constexpr const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), kPrintableLength) + 3);
    for (size_t at = 0; at < text.size();) {
        const size_t length = ShownCharacterLength(text, at);
        if (out.size() + (length > 0 ? length : 4) > kPrintableLength) {
            out += "...";
            break;
        }
        if (length > 0) {
            out.append(text, at, length);
            at += length;
        } else {
            const unsigned char c = static_cast<unsigned char>(text[at++]);
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xf];
        }
    }
    return out;
}
