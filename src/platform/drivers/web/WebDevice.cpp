/*
 * Asks the browser for the network state and for new tabs. An override in the settings comes
 * before the browser's own state, and an address must pass IsOpenableUrl before the browser sees
 * it.
 */
#include "platform/drivers/web/WebDevice.h"

#include "platform/core/Debug.h"
#include "platform/core/Printable.h"

// In WebDrivers.js.
extern "C" {
int mitosis_network_state();
int mitosis_open_page(const char* url);
}

WebDevice::WebDevice(const DeviceSettings& settings) : ConfiguredDevice(settings) {}

NetworkReachability WebDevice::Reachability() {
    if (networkOverride()) return *networkOverride();
    // Every value other than 0 and 1 counts as a local network, so an unknown connection is
    // treated as online.
    switch (mitosis_network_state()) {
        case 0:
            return NetworkReachability::NotReachable;
        case 1:
            return NetworkReachability::ViaCarrierDataNetwork;
        default:
            return NetworkReachability::ViaLocalAreaNetwork;
    }
}

bool WebDevice::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    if (mitosis_open_page(url.c_str()) == 0) {
        Debug::LogError("OpenURL: the browser blocked the new tab for " + Printable(url));
        return false;
    }
    Debug::Log("OpenURL: " + Printable(url));
    return true;
}
