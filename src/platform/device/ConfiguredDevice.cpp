/*
 * Copies the settings once, at construction; afterwards only the network override can change.
 */
#include "platform/device/ConfiguredDevice.h"

ConfiguredDevice::ConfiguredDevice(const DeviceSettings& settings)
    : platform_(settings.platform),
      running_(settings.runningPlatform),
      appVersion_(settings.appVersionOverride.empty() ? MITOSIS_VERSION : settings.appVersionOverride) {
    // An unknown word is logged and leaves the override empty, so the device starts without one.
    ParseNetworkOverride(settings.networkOverride, networkOverride_);
}

bool ConfiguredDevice::SetNetworkOverride(const std::string& value) {
    return ParseNetworkOverride(value, networkOverride_);
}
