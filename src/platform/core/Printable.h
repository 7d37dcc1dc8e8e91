// Outside text (a flag's value, a settings key, a path, a script line, an address, a parser's
// message quoting a file) as it may go into a log or an error line: whatever the bytes, it stays
// one line, reaches the terminal as nothing but readable characters, and takes a bounded length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The most bytes one piece of outside text takes in a line, the "..." of a cut text aside.
constexpr size_t kPrintableLength = 200;

/// The text with every control byte (below 0x20, 0x7f, and the UTF-8 of U+0080 to U+009F) and
/// every byte that is not part of valid UTF-8 shown as "\xNN"; valid UTF-8 (Chinese texts) is
/// kept as it is. When that is longer than kPrintableLength, it is cut before the character or
/// "\xNN" that would pass the limit, and "..." follows.
std::string Printable(std::string_view text);
