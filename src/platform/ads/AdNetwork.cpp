#include "platform/ads/AdNetwork.h"

#include "platform/ads/AndroidAds.h"
#include "platform/core/Debug.h"

namespace {

AdNetwork* current = nullptr;
bool reportedMissing = false;

}  // namespace

void AdSdk::Use(AdNetwork* network) {
    current = network;
    reportedMissing = false;
}

AdNetwork* AdSdk::Current() {
    if (current == nullptr && !reportedMissing) {
        reportedMissing = true;
        Debug::LogError("AdSdk: no ad network installed; ad requests are dropped");
    }
    return current;
}

void AdSdk::RequestPermissionIfNecessary() {
    if (AdNetwork* network = Current()) network->RequestPermissionIfNecessary();
}

std::shared_ptr<AndroidActivity> AdSdk::CurrentActivity() {
    AdNetwork* network = Current();
    return network ? network->CurrentActivity() : nullptr;
}

std::shared_ptr<SplashAdManager> AdSdk::GetSplashAdManager() {
    AdNetwork* network = Current();
    return network ? network->GetSplashAdManager() : nullptr;
}

std::shared_ptr<NativeAdManager> AdSdk::GetNativeAdManager() {
    AdNetwork* network = Current();
    return network ? network->GetNativeAdManager() : nullptr;
}
