// The one-call network test: whether the device can reach the network now, with one log line
// naming the kind of network (mobile data, WiFi) or saying that there is none. Nothing is cached.
#pragma once

#include "framework/NxSingleton.h"

class NetworkTool : public NxSingleton<NetworkTool> {
public:
    /// Reads the device's reachability and logs exactly one line about it.
    bool IsNetworkReachability();

private:
    friend class NxSingleton<NetworkTool>;
    NetworkTool() = default;
};
