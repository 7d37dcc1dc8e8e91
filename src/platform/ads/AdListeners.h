// The ad SDK's call-back interfaces, one per request or ad. The game implements them; the ad
// network calls them, always on the main loop (posted there, never inside the call that started
// the request or the show). Listeners are shared: the network keeps them until its last call-back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RewardVideoAd;
class FullScreenVideoAd;
class SplashAd;
class NativeAd;
class ExpressAd;

/// Answers to a rewarded-video load: an error, or an ad and later its "video cached" call.
class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    /// The loaded ad's video is on the device: the ad can be shown now.
    virtual void OnRewardVideoCached() = 0;
    virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
};

/// What happens while a rewarded video plays, in this order: show, (bar clicks), complete or
/// error, reward verification, close.
class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    /// The video played to its end.
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) = 0;
};

/// Progress of an app that an ad offers to install.
class IAppDownloadListener {
public:
    virtual ~IAppDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadPaused(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFailed(int64_t totalBytes, int64_t currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFinished(int64_t totalBytes, const std::string& fileName,
                                    const std::string& appName) = 0;
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

class IFullScreenVideoAdListener {
public:
    virtual ~IFullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnFullScreenVideoCached() = 0;
};

class IFullScreenVideoAdInteractionListener {
public:
    virtual ~IFullScreenVideoAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    /// The viewer skipped the video before its end.
    virtual void OnSkippedVideo() = 0;
};

class ISplashAdListener {
public:
    virtual ~ISplashAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnSplashAdLoad(std::shared_ptr<SplashAd> ad) = 0;
};

class ISplashAdInteractionListener {
public:
    virtual ~ISplashAdInteractionListener() = default;
    /// type: the ad's interaction type (4: it offers an app download).
    virtual void OnAdClicked(int type) = 0;
    virtual void OnAdShow(int type) = 0;
    virtual void OnAdSkip() = 0;
    virtual void OnAdTimeOver() = 0;
    virtual void OnAdClose() = 0;
};

class INativeAdListener {
public:
    virtual ~INativeAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    /// The ads of the request (up to its ad count); may be empty.
    virtual void OnNativeAdLoad(std::vector<std::shared_ptr<NativeAd>> ads) = 0;
};

class IExpressAdListener {
public:
    virtual ~IExpressAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnExpressAdLoad(std::vector<std::shared_ptr<ExpressAd>> ads) = 0;
};

class IExpressAdInteractionListener {
public:
    virtual ~IExpressAdInteractionListener() = default;
    virtual void OnAdClicked(ExpressAd& ad) = 0;
    virtual void OnAdShow(ExpressAd& ad) = 0;
    virtual void OnAdViewRenderError(ExpressAd& ad, int code, const std::string& message) = 0;
    virtual void OnAdViewRenderSucc(ExpressAd& ad, float width, float height) = 0;
    virtual void OnAdClose(ExpressAd& ad) = 0;
};

/// The viewer's "not interested" menu on an express ad.
class IDislikeInteractionListener {
public:
    virtual ~IDislikeInteractionListener() = default;
    virtual void OnCancel() = 0;
    virtual void OnRefuse() = 0;
    virtual void OnSelected(int index, const std::string& reason) = 0;
};
