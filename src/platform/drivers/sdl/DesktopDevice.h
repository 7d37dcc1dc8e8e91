// The device of the desktop build: the platform value and version from settings and build, the
// network state from the machine's interfaces, web pages opened with xdg-open, and every
// permission granted (a desktop asks for none at run time).
#pragma once

#include <string>

#include "platform/device/ConfiguredDevice.h"

class DesktopDevice : public ConfiguredDevice {
public:
    /// opener is the program handed the address as its one argument (found on PATH).
    explicit DesktopDevice(const DeviceSettings& settings = {}, std::string opener = "xdg-open");

    /// The override if one is set; else reachable over the local network when any interface other
    /// than loopback is up and has an IPv4 or IPv6 address.
    NetworkReachability Reachability() override;
    /// Starts the opener without a shell and returns at once; a helper thread reaps it.
    /// False when the address is refused or the opener cannot be started.
    bool OpenURL(const std::string& url) override;
    bool HasPermission(const std::string&) override { return true; }
    void RequestPermission(const std::string&) override {}

private:
    std::string opener_;
};
