// The Android side of the ad SDK: the app's current activity, and the SDK's splash manager and
// native-ad manager, which put splash, native and express ads into that activity and take them
// away again. They exist only on Android; the simulated network stands in for them elsewhere.
#pragma once

#include <memory>
#include <string>

class SplashAd;
class NativeAd;
class ExpressAd;
class IExpressAdInteractionListener;
class IDislikeInteractionListener;

/// The app's current Android activity (a window the SDK draws into).
class AndroidActivity {
public:
    explicit AndroidActivity(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class SplashAdManager {
public:
    virtual ~SplashAdManager() = default;
    virtual void ShowSplashAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<SplashAd> ad) = 0;
    virtual void DestroySplashView(std::shared_ptr<AndroidActivity> activity) = 0;
};

class NativeAdManager {
public:
    virtual ~NativeAdManager() = default;
    virtual void ShowNativeBannerAd(std::shared_ptr<AndroidActivity> activity,
                                    std::shared_ptr<NativeAd> ad) = 0;
    virtual void ShowNativeInterstitialAd(std::shared_ptr<AndroidActivity> activity,
                                          std::shared_ptr<NativeAd> ad) = 0;
    virtual void ShowExpressBannerAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<ExpressAd> ad,
                                     std::shared_ptr<IExpressAdInteractionListener> listener,
                                     std::shared_ptr<IDislikeInteractionListener> dislike) = 0;
    virtual void ShowExpressInterstitialAd(std::shared_ptr<AndroidActivity> activity,
                                           std::shared_ptr<ExpressAd> ad,
                                           std::shared_ptr<IExpressAdInteractionListener> listener) = 0;
    virtual void ShowExpressFeedAd(std::shared_ptr<AndroidActivity> activity, std::shared_ptr<ExpressAd> ad,
                                   std::shared_ptr<IExpressAdInteractionListener> listener,
                                   std::shared_ptr<IDislikeInteractionListener> dislike) = 0;
    virtual void DestroyExpressAd(std::shared_ptr<ExpressAd> ad) = 0;
};
