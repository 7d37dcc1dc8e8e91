/*
 * Answers from memory alone, so a run can check what the game asked for.
 */
#include "platform/drivers/headless/HeadlessDevice.h"

HeadlessDevice::HeadlessDevice(const DeviceSettings& settings) : ConfiguredDevice(settings) {}

NetworkReachability HeadlessDevice::Reachability() {
    return networkOverride().value_or(NetworkReachability::ViaLocalAreaNetwork);
}

bool HeadlessDevice::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    openedUrls_.push_back(url);
    // The address is already recorded, so a listener that reads OpenedUrls() finds it there.
    if (urlListener_) urlListener_(url);
    return true;
}

bool HeadlessDevice::HasPermission(const std::string& name) {
    return granted_.contains(name);
}

void HeadlessDevice::RequestPermission(const std::string& name) {
    // The list keeps repeated requests in order; the set holds each name once.
    permissionRequests_.push_back(name);
    granted_.insert(name);
}
