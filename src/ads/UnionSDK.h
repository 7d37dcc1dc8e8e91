// The game's adapter over the ad SDK, one per ad slot, on a scene object "UnionAd_" + slot id that
// the ad cache makes. It builds the slot requests, holds the slot's one loaded rewarded ad, tells
// the player with a tip when no ad is ready, loads the next ad after every close and forwards the
// SDK's call-backs to its ad handler. The other formats (splash, native, full-screen, express)
// are here for the ad account; the game itself plays only rewarded videos.
#pragma once

#include <memory>
#include <string>

#include "ads/BaseAdHandler.h"
#include "platform/ads/AdNative.h"
#include "platform/ads/AdObjects.h"
#include "platform/ads/AndroidAds.h"
#include "platform/core/Component.h"

class UnionSDK : public Component {
public:
    // Slot ids of the formats the game does not play: the ad account's, fixed here.
    static constexpr const char* kSplashAdId = "887000001";
    static constexpr const char* kExpressSplashAdId = "887000002";
    static constexpr const char* kNativeBannerAdId = "945200001";
    static constexpr const char* kNativeIntersititialAdId = "945200002";
    static constexpr const char* kFullScreenVideoAdId = "945200003";
    static constexpr const char* kExpressFullScreenVideoAdId = "945200004";
    static constexpr const char* kExpressBannerAdId = "945200005";
    static constexpr const char* kExpressInterstitialAdId = "945200006";
    static constexpr const char* kExpressFeedAdId = "945200007";

    /// The slot's one loaded rewarded ad, or none.
    std::shared_ptr<RewardVideoAd> rewardAd;
    /// The slot id, remembered at the first rewarded load.
    std::string mRewardAdId;
    /// The SDK's loader, made at its first use.
    std::shared_ptr<AdNative> adNative;
    std::shared_ptr<FullScreenVideoAd> fullScreenVideoAd;
    /// The last loaded splash ad.
    std::shared_ptr<SplashAd> splashAd;
    std::shared_ptr<NativeAd> mBannerAd;
    std::shared_ptr<NativeAd> mIntersititialAd;
    /// The app's current Android activity, fetched once.
    std::shared_ptr<AndroidActivity> activity;
    std::shared_ptr<NativeAdManager> mNativeAdManager;
    std::shared_ptr<SplashAdManager> mSplashAdManager;
    std::shared_ptr<ExpressAd> mExpressFeedad;
    std::shared_ptr<ExpressAd> mExpressBannerAd;
    std::shared_ptr<ExpressAd> mExpressInterstitialAd;
    /// Event handlers; only mRewardAdHandle is ever set (at the first rewarded load).
    std::shared_ptr<BaseAdHandler> mFullScreenAdHandle;
    std::shared_ptr<BaseAdHandler> mInsertAdHandle;
    std::shared_ptr<BaseAdHandler> mRewardAdHandle;

    // Rewarded videos (UnionSDK.cpp). Android: LoadRewardAd / ShowRewardAd; iOS: the Express pair.
    void LoadRewardAd(const std::string& adId);
    void ShowRewardAd();
    void LoadExpressRewardAd(const std::string& adId);
    void ShowExpressRewardAd();
    /// Drops the loaded rewarded ad without telling the SDK.
    void DisposeAds();
    int getScreenOrientationConfig() { return 0; }

    // The other formats (UnionSDKFormats.cpp).
    void LoadSplashAd();
    void LoadExpressSplashAd();
    void LoadNativeNannerAd();
    void LoadNativeIntersititialAd();
    void ShowNativeNannerAd();
    void ShowNativeIntersititialAd();
    void LoadFullScreenVideoAd();
    void LoadExpressFullScreenVideoAd();
    void ShowFullScreenVideoAd();
    void ShowExpressFullScreenVideoAd();
    void LoadExpressBannerAd();
    void ShowExpressBannerAd();
    void LoadExpressInterstitialAd();
    void ShowExpressInterstitialAd();
    void LoadExpressFeedAd();
    void ShowExpressFeedAd();

    // Android objects, fetched once and kept (UnionSDKFormats.cpp).
    std::shared_ptr<AndroidActivity> GetActivity();
    std::shared_ptr<SplashAdManager> GetSplashAdManager();
    std::shared_ptr<NativeAdManager> GetNativeAdManager();

    // The SDK's listeners (UnionSDKListeners.h). Those that reach back hold a handle to this
    // adapter: a call-back that arrives after the adapter is gone only logs.
    class RewardVideoAdListener;
    class ExpressRewardVideoAdListener;
    class RewardAdInteractionListener;
    class AppDownloadListener;
    class SplashAdListener;
    class NativeAdListener;
    class FullScreenVideoAdListener;
    class FullScreenAdInteractionListener;
    class ExpressAdListener;
    class ExpressAdInteractionListener;
    class ExpressAdDislikeCallback;

private:
    // Error lines of a show with nothing loaded and of a load while an ad is held.
    static constexpr const char* kNotLoaded = "请先加载广告";
    static constexpr const char* kAlreadyLoaded = "广告已经加载";

    /// The loader, made at its first use; every access asks the SDK for its permissions.
    AdNative& GetAdNative();
    /// The rewarded load of both platforms: iOS logs another line, asks for the given id rather
    /// than the remembered one and adds a media extra.
    void LoadRewardVideo(const std::string& adId, bool ios);
};
