// The kinds of network a device can be on. The reachability test answers yes or no and does not
// use them; they name the states for the code that wants to.
#pragma once

#include <cstdint>

enum class NetworkType : int32_t { Null = 0, OffLine = 1, Wifi = 2, Mobile = 3 };
