#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/Random.h"

TEST(Random, IntegerRangesExcludeTheUpperBoundFloatRangesReachBothEnds) {
    Engine engine;
    Random::InitState(7);
    std::set<int> ints;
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
