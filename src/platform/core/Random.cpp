/*
 * Draws uniform integers and floats from a Mersenne Twister. The overloads that take a generator
 * do the work, and the others pass in the current World's generator, so their draws share one
 * sequence, which InitState restarts.
 */
#include "platform/core/Random.h"

#include <algorithm>

#include "platform/core/World.h"

uint32_t Random::Below(std::mt19937& generator, uint32_t n) {
    // Lemire's multiply-and-reject: exact, and the same on every platform.
    if (n <= 1) return 0;
    // The high 32 bits of the product are the result, below n; the low 32 bits decide on
    // rejection.
    uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(generator())) * n;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < n) {
        // This is 2^32 mod n, 4 for n = 6: redrawing when low is 0 to 3 leaves each result equally
        // many draws.
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = static_cast<uint64_t>(static_cast<uint32_t>(generator())) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Random::Range(std::mt19937& generator, int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits, since max - min can overflow an int.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(generator, span)));
}

float Random::Range(std::mt19937& generator, float min, float max) {
    // 2^24 + 1 evenly spaced steps from min to max, so both ends can come up.
    constexpr uint32_t kSteps = 1u << 24;
    const float t = static_cast<float>(Below(generator, kSteps + 1)) / static_cast<float>(kSteps);
    if (t >= 1.0f) return max;
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

void Random::InitState(uint32_t seed) { World::Current().random().seed(seed); }

int Random::Range(int min, int max) { return Range(World::Current().random(), min, max); }

float Random::Range(float min, float max) { return Range(World::Current().random(), min, max); }

float Random::value() { return Range(0.0f, 1.0f); }
