// The advertising SDK the game calls. AdNetwork is the driver interface (the simulated network of
// drivers/simads for the desktop, its by-hand sibling for tests), AdSdk the static facade that the
// loader (AdNative) and the ads' show calls go through; the app installs one network at start-up.
// This part includes core only; nothing in it includes game code.
#pragma once

#include <memory>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdSlot.h"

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

class AdSdk {
public:
    /// Installs the network every request goes to; nullptr uninstalls. Not owned.
    static void Use(AdNetwork* network);
    /// The installed network. With none, logs one error and returns none: requests and shows are
    /// then dropped (no call-back ever comes).
    static AdNetwork* Current();

    static void RequestPermissionIfNecessary();
    static std::shared_ptr<AndroidActivity> CurrentActivity();
    static std::shared_ptr<SplashAdManager> GetSplashAdManager();
    static std::shared_ptr<NativeAdManager> GetNativeAdManager();
};
