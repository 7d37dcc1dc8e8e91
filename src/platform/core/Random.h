// Seeded random numbers. Integer ranges exclude the upper bound; float ranges include both ends.
// The draws are the engine's own over the Mersenne Twister, whose output the C++ standard fixes, so
// one seed deals the same numbers with every standard library and on every platform.
#pragma once

#include <cstdint>
#include <random>

class Random {
public:
    static void InitState(uint32_t seed);
    /// An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();

    /// The same draws from any generator (tools with a sequence of their own use these).
    static uint32_t Below(std::mt19937& generator, uint32_t n);
    static int Range(std::mt19937& generator, int min, int max);
    static float Range(std::mt19937& generator, float min, float max);
};
