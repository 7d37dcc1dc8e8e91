#include "platform/core/Random.h"

#include <algorithm>
#include <random>

#include "platform/core/World.h"

void Random::InitState(uint32_t seed) { World::Current().random().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(World::Current().random());
}

float Random::Range(float min, float max) {
    // 2^24 + 1 evenly spaced steps from min to max, so both ends can come up.
    constexpr uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    const float t = static_cast<float>(d(World::Current().random())) / static_cast<float>(kSteps);
    if (t >= 1.0f) return max;
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

float Random::value() { return Range(0.0f, 1.0f); }
