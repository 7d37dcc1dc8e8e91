// The web build's stand-ins for floating-point from_chars and to_chars agree with the standard
// library's on the texts the game reads and writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "platform/core/Libcxx13Compat.h"

namespace {
// Standard library's text for a value, as the reference for CompatText. The shortest text of a
// double that reads back exactly needs at most 24 characters, so 64 always suffice and the error
// code is not looked at; to_chars writes no terminating null, so the returned ptr marks the end.
template <typename T>
std::string StandardText(T value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
template <typename T>
std::string CompatText(T value) {
    char text[64];
    return std::string(text, libcxx13::ToChars(text, text + sizeof text, value).ptr);
}
}  // namespace

TEST(Libcxx13Compat, ToCharsWritesTheStandardShortestText) {
    // The values lie on both sides of the switch between fixed and scientific notation, where the
    // shorter text wins: 1e5 becomes "1e+05" (5 characters against 6), while 123456789 stays
    // fixed. The smallest subnormal and the largest finite double mark the ends of the range.
    for (double value : {0.0,   -0.0, 1.0,         180.0, 168.75,    0.1,   1.0 / 3.0, 2.5e-7,
                         1e21,  1e22, 123456789.0, 1e-4,  1000000.0, -3.25, 5e-324,    1.7976931348623157e308,
                         100.0, 1e5,  1e15,        1e16})
        EXPECT_EQ(CompatText(value), StandardText(value)) << value;
    // Floats need their own shortest text: 0.1f must give "0.1", whereas the same value widened to
    // double would give 0.10000000149011612.
    for (float value : {0.0f, 0.1f, 168.75f, 0.7f, 1e-3f, 3.4028235e38f, 1e-45f, 16777216.0f, -2.5f, 120.0f})
        EXPECT_EQ(CompatText(value), StandardText(value)) << value;
    EXPECT_EQ(CompatText(std::numeric_limits<double>::infinity()),
              StandardText(std::numeric_limits<double>::infinity()));
    // "168.75" takes six characters, so three must give the error and not a cut-off text.
    char small[3];
    EXPECT_EQ(libcxx13::ToChars(small, small + sizeof small, 168.75).ec, std::errc::value_too_large);
}

TEST(Libcxx13Compat, FromCharsReadsWhatTheStandardReads) {
    // Parsing stops at the first character that does not fit: "0x1p3" reads as 0, "12abc" as 12. A
    // leading '+' or space is an error, unlike with strtod. 1e-46 and 3.5e38 fit a double but not
    // a float.
    const char* texts[] = {"0.5",    "-2.25",  "1e3",   "1E-2",  ".5",     "5.",  "inf", "-nan",
                           "12abc",  "0x1p3",  "+1",    " 1",    "",       "-",   "e5",  "1e400",
                           "1e-400", "1e-310", "1e-40", "1e-46", "3.5e38", "nanx"};
    for (const char* text : texts) {
        const char* last = text + std::char_traits<char>::length(text);
        // Starting both at 7 makes an untouched output recognizable when parsing fails.
        double standard = 7, compat = 7;
        const auto s = std::from_chars(text, last, standard);
        const auto c = libcxx13::FromChars(text, last, compat);
        EXPECT_EQ(c.ec, s.ec) << '"' << text << '"';
        EXPECT_EQ(c.ptr - text, s.ptr - text) << '"' << text << '"';
        // NaN is unequal to itself, so it is left out of the value comparison.
        if (s.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(compat, standard) << '"' << text << '"';
        }
        float standardFloat = 7, compatFloat = 7;
        EXPECT_EQ(libcxx13::FromChars(text, last, compatFloat).ec,
                  std::from_chars(text, last, standardFloat).ec)
            << "float \"" << text << '"';
        // No check of the error code here: after a failure the two outputs must still agree, for
        // example both still 7.
        if (!std::isnan(standardFloat)) {
            EXPECT_EQ(compatFloat, standardFloat) << "float \"" << text << '"';
        }
    }
}

TEST(Libcxx13Compat, ThePoolResourceReusesBlocksServesAMapAndGivesEverythingBackUpstream) {
    // An upstream that counts what is taken and given back.
    struct Counting : libcxx13::MemoryResource {
        long bytes = 0;
        int blocks = 0;
        void* do_allocate(std::size_t n, std::size_t align) override {
            bytes += static_cast<long>(n);
            ++blocks;
            return libcxx13::NewDeleteResource()->allocate(n, align);
        }
        void do_deallocate(void* p, std::size_t n, std::size_t align) override {
            bytes -= static_cast<long>(n);
            --blocks;
            libcxx13::NewDeleteResource()->deallocate(p, n, align);
        }
        bool do_is_equal(const libcxx13::MemoryResource& other) const noexcept override {
            // Equal only to itself, because a block given back through another counter would leave
            // both counts wrong.
            return this == &other;
        }
    } upstream;
    {
        libcxx13::UnsynchronizedPoolResource pool(&upstream);
        void* a = pool.allocate(24);
        pool.deallocate(a, 24);
        // This block is not freed by hand; it goes back upstream with its chunk when the pool is
        // destroyed.
        EXPECT_EQ(pool.allocate(30), a) << "a freed block of the size class is handed out again";
        const int chunks = upstream.blocks;
        void* big = pool.allocate(10000);
        EXPECT_EQ(upstream.blocks, chunks + 1);
        pool.deallocate(big, 10000);
        EXPECT_EQ(upstream.blocks, chunks) << "a large block goes straight back";

        std::map<int, int, std::less<int>, libcxx13::PolymorphicAllocator<std::pair<const int, int>>> counts{
            &pool};
        // Key 7 is counted at i = 7, 307, 607 and 907, hence 4 below. The map is declared after
        // the pool, so it returns its nodes before the pool is destroyed.
        for (int i = 0; i < 1000; ++i) ++counts[i % 300];
        EXPECT_EQ(counts.size(), 300u);
        EXPECT_EQ(counts[7], 4);
        for (int i = 0; i < 300; i += 2) counts.erase(i);
        EXPECT_EQ(counts.size(), 150u);
        EXPECT_GT(upstream.blocks, 0);
    }
    EXPECT_EQ(upstream.blocks, 0) << "the pool's destructor gave every chunk back";
    EXPECT_EQ(upstream.bytes, 0);
}
