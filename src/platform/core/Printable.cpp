#include "platform/core/Printable.h"

std::string Printable(std::string_view text, size_t limit) {
    bool cut = false;
    if (text.size() > limit) {
        size_t end = limit;
        // Back up over continuation bytes (10xxxxxx) so that no character is split.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            const char* digits = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (cut) out += "...";
    return out;
}
