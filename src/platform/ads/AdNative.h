// The ad loader the game makes once and asks for ads: each load takes a slot request and the
// listener that hears the answer. It forwards to the installed network (AdSdk).
#pragma once

#include <memory>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdSlot.h"

class AdNative {
public:
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener);
    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener);
    void LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener);
    void LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener);
    void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener);
    void LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener);
    void LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener);
};
