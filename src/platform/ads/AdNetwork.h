// The advertising SDK the game calls. AdNetwork is the driver interface (the simulated network of
// drivers/simads for the desktop, its by-hand sibling for tests), AdSdk the static facade of the
// SDK's own calls; the loader (AdNative) and the ads' show calls go to Service<AdNetwork>, which
// the app installs at start-up. This part includes core only; nothing in it includes game code.
#pragma once

#include <memory>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdSlot.h"
#include "platform/core/Service.h"

class AndroidActivity;
class SplashAdManager;
class NativeAdManager;

/// An ad network. Every call is made on the main loop; every listener call it makes is posted to
/// the main loop and runs on a later drain, never inside the call that caused it.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot,
                                       std::shared_ptr<IFullScreenVideoAdListener> listener) = 0;
    virtual void LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener) = 0;
    virtual void LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) = 0;
    virtual void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) = 0;
    virtual void LoadExpressInterstitialAd(const AdSlot& slot,
                                           std::shared_ptr<IExpressAdListener> listener) = 0;
    /// An express feed ad.
    virtual void LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) = 0;

    /// Plays a loaded ad; the ad's interaction listener hears what happens.
    virtual void ShowRewardVideoAd(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void ShowFullScreenVideoAd(std::shared_ptr<FullScreenVideoAd> ad) = 0;

    /// Asks the player for the permissions the network needs, if it has not yet.
    virtual void RequestPermissionIfNecessary() = 0;

    virtual std::shared_ptr<AndroidActivity> CurrentActivity() = 0;
    virtual std::shared_ptr<SplashAdManager> GetSplashAdManager() = 0;
    virtual std::shared_ptr<NativeAdManager> GetNativeAdManager() = 0;
};

/// With no network installed, requests and shows are dropped (no call-back ever comes) and the
/// SDK's objects are none.
template <>
struct MissingService<AdNetwork> {
    static constexpr const char* kError = "AdSdk: no ad network installed; ad requests are dropped";
    static AdNetwork& Fallback();
};

/// Calls the installed network.
class AdSdk {
public:
    static void RequestPermissionIfNecessary();
    static std::shared_ptr<AndroidActivity> CurrentActivity();
    static std::shared_ptr<SplashAdManager> GetSplashAdManager();
    static std::shared_ptr<NativeAdManager> GetNativeAdManager();
};
