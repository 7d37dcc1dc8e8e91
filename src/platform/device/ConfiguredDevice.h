// What every device driver takes from the settings: the platform value, the kind of machine, the
// app version (the build's unless the settings replace it) and a network state to pretend.
#pragma once

#include <optional>
#include <string>

#include "platform/device/Device.h"

class ConfiguredDevice : public DeviceServices {
public:
    int Platform() override { return platform_; }
    RunningPlatform Running() override { return running_; }
    std::string AppVersion() override { return appVersion_; }
    bool SetNetworkOverride(const std::string& value) override;

protected:
    explicit ConfiguredDevice(const DeviceSettings& settings);

    /// The network state the settings or SetNetworkOverride pretend; none for the real one.
    const std::optional<NetworkReachability>& networkOverride() const { return networkOverride_; }

private:
    int platform_;
    RunningPlatform running_;
    std::string appVersion_;
    std::optional<NetworkReachability> networkOverride_;
};
