// Stand-ins for the ad SDK's Android objects where there is no Android: the managers record what
// they are asked to show and destroy, and report a shown ad to its listener as the real ones do
// once the ad is on screen (posted to the main loop).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AndroidAds.h"

class Ad;

/// How the managers hand a call-back to the main loop.
using AdPost = std::function<void(std::function<void()>)>;

/// One show asked of a manager: what it was asked to show ("splash", "native banner", "native
/// interstitial", "express banner", "express interstitial", "express feed"), in which activity,
/// the ad's id (0 for none; ids, not the ads, so that a recorded ad can go when the game lets go
/// of it), and the "not interested" listener given with it (none for most).
struct SimulatedAdShown {
    std::string what;
    std::string activity;
    int adId = 0;
    std::shared_ptr<IDislikeInteractionListener> dislike;
};

class SimulatedSplashAdManager : public SplashAdManager {
public:
    explicit SimulatedSplashAdManager(AdPost post) : post_(std::move(post)) {}

    void ShowSplashAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<SplashAd> ad) override;
    void DestroySplashView(std::shared_ptr<AndroidActivity> activity) override;

    const std::vector<SimulatedAdShown>& shown() const { return shown_; }
    /// The activities whose splash view was destroyed, in order.
    const std::vector<std::string>& destroyedViews() const { return destroyedViews_; }

private:
    AdPost post_;
    std::vector<SimulatedAdShown> shown_;
    std::vector<std::string> destroyedViews_;
};

class SimulatedNativeAdManager : public NativeAdManager {
public:
    explicit SimulatedNativeAdManager(AdPost post) : post_(std::move(post)) {}

    void ShowNativeBannerAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<NativeAd> ad) override;
    void ShowNativeInterstitialAd(std::shared_ptr<AndroidActivity> activity,
                                  std::shared_ptr<NativeAd> ad) override;
    void ShowExpressBannerAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<ExpressAd> ad,
                             std::shared_ptr<IExpressAdInteractionListener> listener,
                             std::shared_ptr<IDislikeInteractionListener> dislike) override;
    void ShowExpressInterstitialAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<ExpressAd> ad,
                                   std::shared_ptr<IExpressAdInteractionListener> listener) override;
    void ShowExpressFeedAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<ExpressAd> ad,
                           std::shared_ptr<IExpressAdInteractionListener> listener,
                           std::shared_ptr<IDislikeInteractionListener> dislike) override;
    void DestroyExpressAd(std::shared_ptr<ExpressAd> ad) override;

    const std::vector<SimulatedAdShown>& shown() const { return shown_; }
    /// Ids of the express ads it was asked to destroy.
    const std::vector<int>& destroyed() const { return destroyed_; }

private:
    void Record(std::string what, const std::shared_ptr<AndroidActivity>& activity,
                const std::shared_ptr<Ad>& ad,
                std::shared_ptr<IDislikeInteractionListener> dislike = nullptr);
    /// Records an express show and reports the ad on screen: rendered at its accepted size, then shown.
    void ShowExpress(std::string what, const std::shared_ptr<AndroidActivity>& activity,
                     const std::shared_ptr<ExpressAd>& ad,
                     const std::shared_ptr<IExpressAdInteractionListener>& listener,
                     std::shared_ptr<IDislikeInteractionListener> dislike);

    AdPost post_;
    std::vector<SimulatedAdShown> shown_;
    std::vector<int> destroyed_;
};
