// The listeners the ad adapter gives the SDK: for rewarded loads and plays, app downloads, and the
// other formats. Each logs what happened with the texts the game has always written and updates
// its adapter; they run on the main loop, where the SDK posts every call-back.
#pragma once

#include <memory>
#include <string>

#include "ads/UnionSDK.h"
#include "platform/ads/AdListeners.h"
#include "platform/core/Object.h"

class UnionSDK::RewardVideoAdListener : public IRewardVideoAdListener {
public:
    explicit RewardVideoAdListener(UnionSDK* adapter) : mUnionSDK(adapter) {}
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override;
    void OnRewardVideoCached() override;
    void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>) override {}

protected:
    Ref<UnionSDK> mUnionSDK;
};

/// As the rewarded load listener, but its "cached" only logs. No request uses it.
class UnionSDK::ExpressRewardVideoAdListener : public UnionSDK::RewardVideoAdListener {
public:
    using RewardVideoAdListener::RewardVideoAdListener;
    void OnRewardVideoCached() override;
};

class UnionSDK::RewardAdInteractionListener : public IRewardAdInteractionListener {
public:
    explicit RewardAdInteractionListener(UnionSDK* adapter) : mUnionSDK(adapter) {}
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    /// The reward: granted at the video's end, whatever the verification says.
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) override;
    /// Drops the ad and loads the next one for the same slot.
    void OnAdClose() override;

private:
    Ref<UnionSDK> mUnionSDK;
};

class UnionSDK::AppDownloadListener : public IAppDownloadListener {
public:
    void OnIdle() override {}
    void OnDownloadActive(int64_t, int64_t, const std::string&, const std::string&) override;
    void OnDownloadPaused(int64_t, int64_t, const std::string&, const std::string&) override;
    void OnDownloadFailed(int64_t, int64_t, const std::string&, const std::string&) override;
    void OnDownloadFinished(int64_t, const std::string&, const std::string&) override;
    void OnInstalled(const std::string&, const std::string&) override;
};

/// Shows a loaded splash ad at once in the activity it was given, through the splash manager.
class UnionSDK::SplashAdListener : public ISplashAdListener {
public:
    SplashAdListener(UnionSDK* adapter, std::shared_ptr<AndroidActivity> activity,
                     std::shared_ptr<SplashAdManager> splashAdManager)
        : mUnionSDK(adapter), activity(std::move(activity)), splashAdManager(std::move(splashAdManager)) {}
    void OnError(int code, const std::string& message) override;
    void OnSplashAdLoad(std::shared_ptr<SplashAd> ad) override;

    class SplashAdInteractionListener;

private:
    Ref<UnionSDK> mUnionSDK;
    std::shared_ptr<AndroidActivity> activity;
    std::shared_ptr<SplashAdManager> splashAdManager;
};

class UnionSDK::SplashAdListener::SplashAdInteractionListener : public ISplashAdInteractionListener {
public:
    SplashAdInteractionListener(std::shared_ptr<AndroidActivity> activity,
                                std::shared_ptr<SplashAdManager> splashAdManager)
        : activity(std::move(activity)), splashAdManager(std::move(splashAdManager)) {}
    void OnAdClicked(int type) override;
    void OnAdShow(int type) override;
    void OnAdSkip() override;
    void OnAdTimeOver() override;
    void OnAdClose() override;

private:
    void CloseSplashView();

    std::shared_ptr<AndroidActivity> activity;
    std::shared_ptr<SplashAdManager> splashAdManager;
};

/// The first native ad of a load becomes both the banner and the interstitial.
class UnionSDK::NativeAdListener : public INativeAdListener {
public:
    explicit NativeAdListener(UnionSDK* adapter) : mUnionSDK(adapter) {}
    void OnError(int code, const std::string& message) override;
    void OnNativeAdLoad(std::vector<std::shared_ptr<NativeAd>> ads) override;

private:
    Ref<UnionSDK> mUnionSDK;
};

class UnionSDK::FullScreenVideoAdListener : public IFullScreenVideoAdListener {
public:
    explicit FullScreenVideoAdListener(UnionSDK* adapter) : mUnionSDK(adapter) {}
    void OnError(int code, const std::string& message) override;
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) override;
    void OnFullScreenVideoCached() override;

private:
    Ref<UnionSDK> mUnionSDK;
};

/// Reports to the full-screen handler, which nothing sets: its calls are skipped while it is none.
class UnionSDK::FullScreenAdInteractionListener : public IFullScreenVideoAdInteractionListener {
public:
    explicit FullScreenAdInteractionListener(UnionSDK* adapter) : mUnionSDK(adapter) {}
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnSkippedVideo() override;

private:
    BaseAdHandler* Handler() const;

    Ref<UnionSDK> mUnionSDK;
};

/// type: 0 feed, 1 banner, 2 interstitial (where a loaded express ad is kept).
class UnionSDK::ExpressAdListener : public IExpressAdListener {
public:
    ExpressAdListener(UnionSDK* adapter, int type) : mUnionSDK(adapter), type(type) {}
    void OnError(int code, const std::string& message) override;
    void OnExpressAdLoad(std::vector<std::shared_ptr<ExpressAd>> ads) override;

private:
    Ref<UnionSDK> mUnionSDK;
    int type;
};

class UnionSDK::ExpressAdInteractionListener : public IExpressAdInteractionListener {
public:
    explicit ExpressAdInteractionListener(int type) : type(type) {}
    void OnAdClicked(ExpressAd&) override;
    void OnAdShow(ExpressAd&) override;
    void OnAdViewRenderError(ExpressAd&, int code, const std::string& message) override;
    void OnAdViewRenderSucc(ExpressAd&, float width, float height) override;
    void OnAdClose(ExpressAd&) override;

private:
    int type;
};

/// A reason picked in the "not interested" menu takes the banner (type 1) or feed (type 0) away.
class UnionSDK::ExpressAdDislikeCallback : public IDislikeInteractionListener {
public:
    ExpressAdDislikeCallback(UnionSDK* adapter, int type) : mUnionSDK(adapter), type(type) {}
    void OnCancel() override;
    void OnRefuse() override;
    void OnSelected(int index, const std::string& reason) override;

private:
    Ref<UnionSDK> mUnionSDK;
    int type;
};
