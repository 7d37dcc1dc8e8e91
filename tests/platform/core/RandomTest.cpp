/*
 * Checks the bounds of random ranges, that a seed repeats its sequence, and that the numbers
 * themselves match fixed reference values. Each test creates an Engine before it seeds and draws.
 * The seed is set through InitState, and the draws then depend on their order, so an extra draw
 * would shift the values after it.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/Random.h"

TEST(Random, IntegerRangesExcludeTheUpperBoundFloatRangesReachBothEnds) {
    Engine engine;
    Random::InitState(7);
    std::set<int> ints;
    // Inverted start values, so the first draw replaces them. Of 200000 draws over a width of 0.2,
    // about 100 should fall within 0.0001 of each end.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        ints.insert(Random::Range(0, 3));
        const float f = Random::Range(0.8f, 1.0f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_LT(lo, 0.8001f);
    EXPECT_GT(hi, 0.9999f);
}

TEST(Random, SameSeedSameSequence) {
    Engine engine;
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
}

TEST(Random, ASeedDealsTheSameNumbersWithEveryStandardLibrary) {
    // Reference values from an independent implementation of the Mersenne Twister and of the
    // multiply-and-reject draw, so a build whose library distributes numbers otherwise still matches.
    Engine engine;
    Random::InitState(1);
    std::vector<int> kinds;
    for (int i = 0; i < 12; ++i) kinds.push_back(Random::Range(1, 6));
    EXPECT_EQ(kinds, (std::vector<int>{3, 5, 4, 5, 1, 1, 2, 5, 1, 2, 1, 2}));
    Random::InitState(42);
    // Float draws are multiples of 1/2^24: the first is 6283740 / 16777216, about 0.37454.
    // Integers below 2^24 convert to float exactly and the division is by a power of two, so exact
    // equality is right here.
    const uint32_t steps = 1u << 24;
    for (const uint32_t expected : {6283740u, 13363774u, 15950340u, 3077525u})
        EXPECT_EQ(Random::Range(0.0f, 1.0f), static_cast<float>(expected) / static_cast<float>(steps));
}
