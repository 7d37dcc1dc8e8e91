// The device of the web build: the platform value and version from settings and build, the
// network state from the browser (navigator.onLine, and a cellular connection where the browser
// says so), web pages opened in a new tab with window.open (http and https only), and every
// permission granted (a page asks for none at run time).
#pragma once

#include <string>

#include "platform/device/ConfiguredDevice.h"

class WebDevice : public ConfiguredDevice {
public:
    explicit WebDevice(const DeviceSettings& settings = {});

    /// The override if one is set; else NotReachable while the browser is offline.
    NetworkReachability Reachability() override;
    /// False when the address is refused or the browser blocks the new tab.
    bool OpenURL(const std::string& url) override;
    bool HasPermission(const std::string&) override { return true; }
    void RequestPermission(const std::string&) override {}
};
