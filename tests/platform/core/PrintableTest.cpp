#include <gtest/gtest.h>

#include <string>

#include "platform/core/Printable.h"

using namespace std::string_literals;

TEST(Printable, ShowsControlBytesAndBrokenUtf8AsHexKeepsTextAndCutsALongOne) {
    const std::string chinese = "更新版本号";  // 3 bytes a character
    const std::string nearlyFull = std::string(kPrintableLength - 2, 'a');
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"https://dl.example.com/x?a=1&b=2", "https://dl.example.com/x?a=1&b=2"},
        {chinese + " 1.0.3", chinese + " 1.0.3"},
        {"\xf0\x9f\x8e\xb1", "\xf0\x9f\x8e\xb1"},  // U+1F3B1, four bytes
        {"a\nb\r\x1b[2J\a\x7f\0"s, "a\\x0ab\\x0d\\x1b[2J\\x07\\x7f\\x00"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                   // U+009B, a control character in UTF-8
        {"\xc2\xa0", "\xc2\xa0"},            // U+00A0, the first one that is not
        {"1.0.\xff\xfe", "1.0.\\xff\\xfe"},  // never in UTF-8
        {"\x80x", "\\x80x"},                 // a continuation byte alone
        {"\xe6\x9b"
         "x",
         "\\xe6\\x9bx"},                               // a character broken off
        {"\xc0\xaf", "\\xc0\\xaf"},                    // '/' in an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
        {"\\x41", "\\x41"},                            // shown again, it reads the same
        {std::string(kPrintableLength, 'z'), std::string(kPrintableLength, 'z')},
        {std::string(100 * 1024, 'z'), std::string(kPrintableLength, 'z') + "..."},
        // Cut before the character or the \xNN that would pass the limit, never inside one.
        {nearlyFull + chinese, nearlyFull + "..."},
        {nearlyFull + "\x1b", nearlyFull + "..."},
        {nearlyFull.substr(2) + "\x1b" + "z", nearlyFull.substr(2) + "\\x1b..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.text), c.shown) << c.text.substr(0, 80);
    }
}
