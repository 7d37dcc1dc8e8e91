#include "platform/ads/AdNative.h"

#include "platform/ads/AdNetwork.h"

void AdNative::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) {
    if (AdNetwork* network = AdSdk::Current()) network->LoadRewardVideoAd(slot, std::move(listener));
}

void AdNative::LoadFullScreenVideoAd(const AdSlot& slot,
                                     std::shared_ptr<IFullScreenVideoAdListener> listener) {
    if (AdNetwork* network = AdSdk::Current()) network->LoadFullScreenVideoAd(slot, std::move(listener));
}

void AdNative::LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener) {
    if (AdNetwork* network = AdSdk::Current()) network->LoadSplashAd(slot, std::move(listener));
}

void AdNative::LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) {
    if (AdNetwork* network = AdSdk::Current()) network->LoadNativeAd(slot, std::move(listener));
}

void AdNative::LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    if (AdNetwork* network = AdSdk::Current()) network->LoadExpressBannerAd(slot, std::move(listener));
}

void AdNative::LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    if (AdNetwork* network = AdSdk::Current()) network->LoadExpressInterstitialAd(slot, std::move(listener));
}

void AdNative::LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    if (AdNetwork* network = AdSdk::Current()) network->LoadNativeExpressAd(slot, std::move(listener));
}
