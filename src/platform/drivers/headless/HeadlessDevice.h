// The device of headless runs and tests: nothing is opened or asked of the machine. Opened
// addresses and permission requests are recorded (the runner reports addresses as events), a
// permission is granted once requested, and the network counts as reachable unless overridden.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/ConfiguredDevice.h"

class HeadlessDevice : public ConfiguredDevice {
public:
    using UrlListener = std::function<void(const std::string& url)>;

    explicit HeadlessDevice(const DeviceSettings& settings = {});

    NetworkReachability Reachability() override;
    /// Records an accepted address and tells the listener; opens nothing.
    bool OpenURL(const std::string& url) override;
    bool HasPermission(const std::string& name) override;
    /// Records the request and grants the permission.
    void RequestPermission(const std::string& name) override;

    void SetUrlListener(UrlListener listener) { urlListener_ = std::move(listener); }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    const std::vector<std::string>& PermissionRequests() const { return permissionRequests_; }

private:
    UrlListener urlListener_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> permissionRequests_;
    std::set<std::string> granted_;
};
