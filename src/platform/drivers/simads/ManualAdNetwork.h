// The ad network of tests: it records every request and show and answers nothing by itself; the
// test answers each request by hand (an ad, an error, "cached") and plays each show (complete,
// close) in any order. Every answer is posted to the main loop like a real network's, so it
// reaches the game on the next frame, never inside the test's call. The simulated network builds
// on this one, answering by game time instead of by hand.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdObjects.h"
#include "platform/drivers/simads/SimulatedAndroid.h"

class MainThreadQueue;

enum class AdFormat {
    RewardVideo,
    FullScreenVideo,
    Splash,
    Native,
    ExpressBanner,
    ExpressInterstitial,
    ExpressFeed
};

/// One load request, as the game made it.
struct AdRequest {
    int id = 0;  ///< its index in requests()
    AdFormat format = AdFormat::RewardVideo;
    AdSlot slot;
    // The listener of the request's format; the others are none.
    std::shared_ptr<IRewardVideoAdListener> rewardListener;
    std::shared_ptr<IFullScreenVideoAdListener> fullScreenListener;
    std::shared_ptr<ISplashAdListener> splashListener;
    std::shared_ptr<INativeAdListener> nativeListener;
    std::shared_ptr<IExpressAdListener> expressListener;
    /// The last ad the request was answered with, or none.
    std::shared_ptr<Ad> ad;
};

/// One show of a rewarded or full-screen video.
struct AdShow {
    int id = 0;  ///< its index in shows()
    AdFormat format = AdFormat::RewardVideo;
    std::shared_ptr<Ad> ad;
    bool completed = false;
    bool closed = false;
};

class ManualAdNetwork : public AdNetwork {
public:
    /// Call-backs are posted to mainThread, which must outlive the network.
    explicit ManualAdNetwork(MainThreadQueue& mainThread);
    ~ManualAdNetwork() override;
    ManualAdNetwork(const ManualAdNetwork&) = delete;
    ManualAdNetwork& operator=(const ManualAdNetwork&) = delete;

    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) override;
    void LoadFullScreenVideoAd(const AdSlot& slot,
                               std::shared_ptr<IFullScreenVideoAdListener> listener) override;
    void LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener) override;
    void LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) override;
    void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) override;
    void LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) override;
    void LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) override;
    /// Records the show and posts the ad's "show" call-back. An ad is played once: a second show of
    /// the same ad is refused with an error line.
    void ShowRewardVideoAd(std::shared_ptr<RewardVideoAd> ad) override;
    void ShowFullScreenVideoAd(std::shared_ptr<FullScreenVideoAd> ad) override;
    void RequestPermissionIfNecessary() override { ++permissionRequests_; }
    std::shared_ptr<AndroidActivity> CurrentActivity() override { return activity_; }
    std::shared_ptr<SplashAdManager> GetSplashAdManager() override { return splashManager_; }
    std::shared_ptr<NativeAdManager> GetNativeAdManager() override { return nativeManager_; }

    // Answers to request number `request` (an index of requests()), each posted to the main loop.
    /// A new ad (a list of one for native and express requests); returns it, or none (with an error
    /// line) for a request that does not exist.
    std::shared_ptr<Ad> AnswerAd(int request, int interactionType = kAdInteractionLandingPage);
    void AnswerError(int request, int code, const std::string& message);
    /// The video of a rewarded or full-screen request is on the device.
    void AnswerCached(int request);

    // Plays show number `show` (an index of shows()); calls for a closed show are ignored.
    /// The video reaches its end: "complete", then, for a rewarded video, the reward verification
    /// with the request's reward.
    void Complete(int show, bool rewardVerify = true);
    /// The viewer taps the playing video (its download bar).
    void ClickBar(int show);
    /// The viewer closes the ad (a full-screen video closed before its end is first "skipped").
    void Close(int show);

    const std::vector<AdRequest>& requests() const { return requests_; }
    const std::vector<AdShow>& shows() const { return shows_; }
    int permissionRequests() const { return permissionRequests_; }
    const SimulatedSplashAdManager& splashManager() const { return *splashManager_; }
    const SimulatedNativeAdManager& nativeManager() const { return *nativeManager_; }

protected:
    /// Hands fn to the main loop.
    void Post(std::function<void()> fn);
    /// Called once for every new request and every new show, after its record is made and its
    /// "show" call-back posted: where a network that answers by itself starts doing so.
    virtual void OnRequested(int /*request*/) {}
    virtual void OnShown(int /*show*/) {}

private:
    /// Records a request; the caller sets its listener, then calls OnRequested.
    AdRequest& NewRequest(AdFormat format, const AdSlot& slot);
    int AddShow(AdFormat format, std::shared_ptr<Ad> ad);
    void ShowVideo(AdFormat format, std::shared_ptr<Ad> ad);
    /// Posts a step of a show to its viewer: `reward` for a rewarded video, `fullScreen` for a
    /// full-screen one.
    void PostToViewer(const AdShow& show, std::function<void(IRewardAdInteractionListener&)> reward,
                      std::function<void(IFullScreenVideoAdInteractionListener&)> fullScreen);
    const AdRequest* FindRequest(int request) const;
    AdShow* FindOpenShow(int show);

    MainThreadQueue& mainThread_;
    std::vector<AdRequest> requests_;
    std::vector<AdShow> shows_;
    int nextAdId_ = 1;
    int permissionRequests_ = 0;
    std::shared_ptr<AndroidActivity> activity_;
    std::shared_ptr<SimulatedSplashAdManager> splashManager_;
    std::shared_ptr<SimulatedNativeAdManager> nativeManager_;
};
