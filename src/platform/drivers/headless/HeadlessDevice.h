// The device of headless runs and tests: nothing is opened or asked of the machine. Opened
// addresses and permission requests are recorded (the runner reports addresses as events), a
// permission is granted once requested, and the network counts as reachable unless overridden.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/Device.h"

class HeadlessDevice : public DeviceServices {
public:
    using UrlListener = std::function<void(const std::string& url)>;

    explicit HeadlessDevice(const DeviceSettings& settings = {});

    int Platform() override { return platform_; }
    RunningPlatform Running() override { return running_; }
    std::string AppVersion() override { return appVersion_; }
    NetworkReachability Reachability() override;
    bool SetNetworkOverride(const std::string& value) override;
    /// Records an accepted address and tells the listener; opens nothing.
    bool OpenURL(const std::string& url) override;
    bool HasPermission(const std::string& name) override;
    /// Records the request and grants the permission.
    void RequestPermission(const std::string& name) override;

    void SetUrlListener(UrlListener listener) { urlListener_ = std::move(listener); }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    const std::vector<std::string>& PermissionRequests() const { return permissionRequests_; }

private:
    int platform_;
    RunningPlatform running_;
    std::string appVersion_;
    std::optional<NetworkReachability> networkOverride_;
    UrlListener urlListener_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> permissionRequests_;
    std::set<std::string> granted_;
};
