// The device of the web build: the platform value and version from settings and build, the
// network state from the browser (navigator.onLine, and a cellular connection where the browser
// says so), web pages opened in a new tab with window.open (http and https only), and every
// permission granted (a page asks for none at run time).
#pragma once

#include <optional>
#include <string>

#include "platform/device/Device.h"

class WebDevice : public DeviceServices {
public:
    explicit WebDevice(const DeviceSettings& settings = {});

    int Platform() override { return platform_; }
    RunningPlatform Running() override { return running_; }
    std::string AppVersion() override { return appVersion_; }
    /// The override if one is set; else NotReachable while the browser is offline.
    NetworkReachability Reachability() override;
    bool SetNetworkOverride(const std::string& value) override;
    /// False when the address is refused or the browser blocks the new tab.
    bool OpenURL(const std::string& url) override;
    bool HasPermission(const std::string&) override { return true; }
    void RequestPermission(const std::string&) override {}

private:
    int platform_;
    RunningPlatform running_;
    std::string appVersion_;
    std::optional<NetworkReachability> networkOverride_;
};
