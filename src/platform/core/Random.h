// Seeded random numbers. Integer ranges exclude the upper bound; float ranges include both ends.
#pragma once

#include <cstdint>

class Random {
public:
    static void InitState(uint32_t seed);
    /// An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();
};
