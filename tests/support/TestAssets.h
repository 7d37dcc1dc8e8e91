// Test support: engine options for the tests' own small assets under tests/data/assets.
#pragma once

#include <string>

#include "platform/Engine.h"

inline EngineOptions TestAssetsOptions() {
    EngineOptions o;
    o.assetsDir = std::string(MITOSIS_TEST_DATA) + "/assets";
    return o;
}
