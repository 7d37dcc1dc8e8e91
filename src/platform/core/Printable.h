// Outside text (a script line, an address, a settings value) as it may go into a log or an error
// line: control bytes are shown as \xNN, so that a stray NUL or escape sequence never reaches the
// terminal raw, and an over-long text is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The text with every byte below 0x20 and 0x7f shown as "\xNN"; when it holds more than
/// `limit` bytes, only the first `limit` (not splitting a UTF-8 character) followed by "...".
std::string Printable(std::string_view text, size_t limit = std::string_view::npos);
