/*
 * Passes each load request, with its listener, to the ad network that is installed when the call
 * is made. The loader keeps no state of its own, so it can be made before the network is
 * installed. With none installed, the fallback network takes the request and drops it, and the
 * listener hears nothing, not even OnError.
 */
#include "platform/ads/AdNative.h"

#include "platform/ads/AdNetwork.h"

void AdNative::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) {
    // The move hands this call's share of the listener to the network; a copy the caller kept
    // stays valid.
    Service<AdNetwork>::Get().LoadRewardVideoAd(slot, std::move(listener));
}

void AdNative::LoadFullScreenVideoAd(const AdSlot& slot,
                                     std::shared_ptr<IFullScreenVideoAdListener> listener) {
    Service<AdNetwork>::Get().LoadFullScreenVideoAd(slot, std::move(listener));
}

void AdNative::LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener) {
    Service<AdNetwork>::Get().LoadSplashAd(slot, std::move(listener));
}

void AdNative::LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) {
    Service<AdNetwork>::Get().LoadNativeAd(slot, std::move(listener));
}

void AdNative::LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    Service<AdNetwork>::Get().LoadExpressBannerAd(slot, std::move(listener));
}

void AdNative::LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    Service<AdNetwork>::Get().LoadExpressInterstitialAd(slot, std::move(listener));
}

void AdNative::LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    Service<AdNetwork>::Get().LoadNativeExpressAd(slot, std::move(listener));
}
