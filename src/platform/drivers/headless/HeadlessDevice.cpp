#include "platform/drivers/headless/HeadlessDevice.h"

HeadlessDevice::HeadlessDevice(const DeviceSettings& settings)
    : platform_(settings.platform),
      running_(settings.runningPlatform),
      appVersion_(settings.appVersionOverride.empty() ? MITOSIS_VERSION : settings.appVersionOverride) {
    ParseNetworkOverride(settings.networkOverride, networkOverride_);
}

NetworkReachability HeadlessDevice::Reachability() {
    return networkOverride_.value_or(NetworkReachability::ViaLocalAreaNetwork);
}

bool HeadlessDevice::SetNetworkOverride(const std::string& value) {
    return ParseNetworkOverride(value, networkOverride_);
}

bool HeadlessDevice::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    openedUrls_.push_back(url);
    if (urlListener_) urlListener_(url);
    return true;
}

bool HeadlessDevice::HasPermission(const std::string& name) {
    return granted_.contains(name);
}

void HeadlessDevice::RequestPermission(const std::string& name) {
    permissionRequests_.push_back(name);
    granted_.insert(name);
}
