/*
 * Turns the SDK's call-backs into changes of the adapter's held ads and into calls on its event
 * handlers. For the video formats a load call-back attaches the play and download listeners and
 * stores the ad, the cached call-back marks it ready, and the close call-back drops it. Native and
 * express ads are stored by their load call-backs and need no ready mark. A splash is shown
 * straight from its load call-back. Listeners that reach the adapter look it up through mUnionSDK
 * at each call and must expect null, since an answer can come after the adapter is gone.
 */
#include "ads/UnionSDKListeners.h"

#include "platform/core/Debug.h"

// ---- rewarded loads and plays ----

void UnionSDK::RewardVideoAdListener::OnError(int, const std::string& message) {
    // A failed load leaves rewardAd empty and is not repeated here; the next ShowRewardAd finds
    // nothing held, shows its tip and loads again.
    Debug::LogError("OnRewardError: " + message);
}

void UnionSDK::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
    Debug::Log("OnRewardVideoAdLoad");
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter || !ad) return;
    // Both listeners are attached before the ad is stored, so the adapter never holds an ad whose
    // play events would go unheard.
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(adapter));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    // Held, not ready: it can be shown once its video is cached.
    adapter->rewardAd = std::move(ad);
}

void UnionSDK::RewardVideoAdListener::OnRewardVideoCached() {
    Debug::Log("OnRewardVideoCached");
    UnionSDK* adapter = mUnionSDK.Get();
    // The ad may have been dropped between its load and this call, for example by DisposeAds; then
    // there is nothing to mark.
    if (!adapter || !adapter->rewardAd) return;
    // Marked ready before the handler is told, so a handler that shows the ad straight away finds
    // it playable.
    adapter->rewardAd->SetReady(true);
    if (adapter->mRewardAdHandle) adapter->mRewardAdHandle->OnAdIsLoaded();
}

void UnionSDK::ExpressRewardVideoAdListener::OnRewardVideoCached() {
    Debug::Log("OnExpressRewardVideoCached");
}

void UnionSDK::RewardAdInteractionListener::OnAdShow() {
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter) return;
    if (adapter->mRewardAdHandle) adapter->mRewardAdHandle->OnAdShow();
    Debug::LogError("OnAdShow 广告ID == " + adapter->mRewardAdId);
    Debug::Log("rewardVideoAd show");
}

void UnionSDK::RewardAdInteractionListener::OnAdVideoBarClick() {
    Debug::Log("rewardVideoAd bar click");
}

void UnionSDK::RewardAdInteractionListener::OnVideoComplete() {
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter) return;
    Debug::LogError("OnVideoComplete 广告ID == " + adapter->mRewardAdId);
    // Starts the reward path: the handler raises the hub's adCallBackEvent, NxAdManager sets a
    // flag for the requested power-up, and its next Update raises that power-up's event. The
    // reward therefore goes out when the video completes, before the ad is closed.
    if (adapter->mRewardAdHandle) adapter->mRewardAdHandle->OnRewardUser();
    Debug::Log("rewardVideoAd complete");
}

void UnionSDK::RewardAdInteractionListener::OnVideoError() {
    Debug::LogError("rewardVideoAd error");
}

void UnionSDK::RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, int rewardAmount,
                                                           const std::string& rewardName) {
    // Just logged: neither the verify result nor the amount takes part in granting the reward.
    Debug::Log(std::string("verify:") + (rewardVerify ? "True" : "False") +
               " amount:" + std::to_string(rewardAmount) + " name:" + rewardName);
}

void UnionSDK::RewardAdInteractionListener::OnAdClose() {
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter) return;
    if (adapter->mRewardAdHandle) adapter->mRewardAdHandle->OnAdClosed();
    Debug::Log("rewardVideoAd close");
    Debug::LogError("OnAdClose 广告ID == " + adapter->mRewardAdId);
    // Has to be emptied before the load below: LoadRewardVideo refuses with an error line while an
    // ad is held, and no next ad would be requested.
    adapter->rewardAd = nullptr;
    adapter->LoadRewardAd(adapter->mRewardAdId);
}

// ---- app downloads ----

void UnionSDK::AppDownloadListener::OnDownloadActive(int64_t, int64_t, const std::string&,
                                                     const std::string&) {
    Debug::Log("下载中，点击下载区域暂停");
}

void UnionSDK::AppDownloadListener::OnDownloadPaused(int64_t, int64_t, const std::string&,
                                                     const std::string&) {
    Debug::Log("下载暂停，点击下载区域继续");
}

void UnionSDK::AppDownloadListener::OnDownloadFailed(int64_t, int64_t, const std::string&,
                                                     const std::string&) {
    Debug::LogError("下载失败，点击下载区域重新下载");
}

void UnionSDK::AppDownloadListener::OnDownloadFinished(int64_t, const std::string&, const std::string&) {
    Debug::Log("下载完成，点击下载区域重新下载");
}

void UnionSDK::AppDownloadListener::OnInstalled(const std::string&, const std::string&) {
    Debug::Log("安装完成，点击下载区域打开");
}

// ---- splash ----

void UnionSDK::SplashAdListener::OnError(int code, const std::string& message) {
    Debug::Log("splash load Onerror:" + std::to_string(code) + ":" + message);
}

void UnionSDK::SplashAdListener::OnSplashAdLoad(std::shared_ptr<SplashAd> ad) {
    if (!ad) return;
    // Storing the ad is the one step that needs the adapter. The rest uses the activity and
    // manager this listener holds itself, so the splash is shown even if the adapter is gone.
    if (UnionSDK* adapter = mUnionSDK.Get()) adapter->splashAd = ad;
    Debug::Log("splash load Onsucc:");
    // Attached before ShowSplashAd, so that clicks, skips and the time-out already have a listener
    // when the splash appears.
    ad->SetSplashInteractionListener(
        std::make_shared<SplashAdInteractionListener>(activity, splashAdManager));
    if (ad->GetInteractionType() == kAdInteractionDownload) {
        Debug::Log("splash is download type ");
        ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    }
    if (splashAdManager && activity) splashAdManager->ShowSplashAd(activity, ad);
}

// The common way out for a skip, a time-out, a close and a click on an ad that is not a download.
// It does nothing when the activity or the manager could not be obtained.
void UnionSDK::SplashAdListener::SplashAdInteractionListener::CloseSplashView() {
    if (splashAdManager && activity) splashAdManager->DestroySplashView(activity);
}

void UnionSDK::SplashAdListener::SplashAdInteractionListener::OnAdClicked(int type) {
    Debug::Log("splash Ad OnAdClicked type " + std::to_string(type));
    // A download ad stays up while its app downloads.
    if (type != kAdInteractionDownload) CloseSplashView();
}

void UnionSDK::SplashAdListener::SplashAdInteractionListener::OnAdShow(int) {
    Debug::Log("splash Ad OnAdShow");
}

void UnionSDK::SplashAdListener::SplashAdInteractionListener::OnAdSkip() {
    Debug::Log("splash Ad OnAdSkip");
    CloseSplashView();
}

void UnionSDK::SplashAdListener::SplashAdInteractionListener::OnAdTimeOver() {
    Debug::Log("splash Ad OnAdTimeOver");
    CloseSplashView();
}

void UnionSDK::SplashAdListener::SplashAdInteractionListener::OnAdClose() {
    CloseSplashView();
}

// ---- native ----

void UnionSDK::NativeAdListener::OnError(int, const std::string& message) {
    Debug::LogError("OnNativeAdError: " + message);
}

void UnionSDK::NativeAdListener::OnNativeAdLoad(std::vector<std::shared_ptr<NativeAd>> ads) {
    UnionSDK* adapter = mUnionSDK.Get();
    // front() on an empty vector is undefined, so an empty answer leaves the adapter as it was.
    // The requests ask for one ad, and just the first is used.
    if (adapter && !ads.empty()) {
        adapter->mBannerAd = ads.front();
        adapter->mIntersititialAd = ads.front();
    }
    Debug::Log("OnNativeAdLoad");
}

// ---- full-screen video ----

void UnionSDK::FullScreenVideoAdListener::OnError(int, const std::string& message) {
    Debug::LogError("OnFullScreenError: " + message);
}

void UnionSDK::FullScreenVideoAdListener::OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) {
    Debug::Log("OnFullScreenAdLoad");
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter || !ad) return;
    ad->SetFullScreenVideoAdInteractionListener(std::make_shared<FullScreenAdInteractionListener>(adapter));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    // Moved last, because ad is empty afterwards and the two calls above still need it.
    adapter->fullScreenVideoAd = std::move(ad);
}

void UnionSDK::FullScreenVideoAdListener::OnFullScreenVideoCached() {
    Debug::Log("OnFullScreenVideoCached");
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter || !adapter->fullScreenVideoAd) return;
    // Here the handler is told before the ad is marked ready, the reverse of the rewarded order,
    // so a handler should not count on showing the ad from within this call.
    if (adapter->mFullScreenAdHandle) adapter->mFullScreenAdHandle->OnAdIsLoaded();
    adapter->fullScreenVideoAd->SetReady(true);
}

// Gives null both when the adapter is gone and when it has no full-screen handler, so callers need
// one test. The adapter keeps ownership: use the pointer at once and do not store it.
BaseAdHandler* UnionSDK::FullScreenAdInteractionListener::Handler() const {
    UnionSDK* adapter = mUnionSDK.Get();
    return adapter ? adapter->mFullScreenAdHandle.get() : nullptr;
}

void UnionSDK::FullScreenAdInteractionListener::OnAdShow() {
    if (BaseAdHandler* handler = Handler()) handler->OnAdShow();
    Debug::Log("fullScreenVideoAd show");
}

void UnionSDK::FullScreenAdInteractionListener::OnAdVideoBarClick() {
    Debug::Log("fullScreenVideoAd bar click");
}

void UnionSDK::FullScreenAdInteractionListener::OnAdClose() {
    Debug::Log("fullScreenVideoAd close");
    if (BaseAdHandler* handler = Handler()) handler->OnAdClosed();
    // The adapter is looked up afresh after the handler has run. Dropping the ad lets
    // LoadFullScreenVideoAd accept a new request; unlike the rewarded close, none is started here.
    if (UnionSDK* adapter = mUnionSDK.Get()) adapter->fullScreenVideoAd = nullptr;
}

void UnionSDK::FullScreenAdInteractionListener::OnVideoComplete() {
    if (BaseAdHandler* handler = Handler()) handler->OnRewardUser();
    Debug::Log("fullScreenVideoAd complete");
}

void UnionSDK::FullScreenAdInteractionListener::OnVideoError() {
    Debug::Log("fullScreenVideoAd OnVideoError");
}

void UnionSDK::FullScreenAdInteractionListener::OnSkippedVideo() {
    if (BaseAdHandler* handler = Handler()) handler->OnAdSkipped();
    Debug::Log("fullScreenVideoAd OnSkippedVideo");
}

// ---- express ----

void UnionSDK::ExpressAdListener::OnError(int, const std::string& message) {
    Debug::LogError("onExpressAdError: " + message);
}

void UnionSDK::ExpressAdListener::OnExpressAdLoad(std::vector<std::shared_ptr<ExpressAd>> ads) {
    Debug::LogError("OnExpressAdLoad");
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter || ads.empty()) return;
    std::shared_ptr<ExpressAd> ad = ads.front();
    // type is the number the load method passed in: 0 for the feed, 1 for the banner, 2 for the
    // interstitial. An ad with another number is not kept.
    switch (type) {
        case 0:
            adapter->mExpressFeedad = ad;
            // The feed gets its listeners on arrival and again when shown; the banner and the
            // interstitial get theirs at the show.
            ad->SetExpressInteractionListener(std::make_shared<ExpressAdInteractionListener>(0));
            ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
            break;
        case 1:
            adapter->mExpressBannerAd = ad;
            break;
        case 2:
            adapter->mExpressInterstitialAd = ad;
            break;
        default:
            break;
    }
}

void UnionSDK::ExpressAdInteractionListener::OnAdClicked(ExpressAd&) {
    Debug::LogError("express OnAdClicked,type:" + std::to_string(type));
}

void UnionSDK::ExpressAdInteractionListener::OnAdShow(ExpressAd&) {
    Debug::LogError("express OnAdShow,type:" + std::to_string(type));
}

void UnionSDK::ExpressAdInteractionListener::OnAdViewRenderError(ExpressAd&, int, const std::string&) {
    Debug::LogError("express OnAdViewRenderError,type:" + std::to_string(type));
}

void UnionSDK::ExpressAdInteractionListener::OnAdViewRenderSucc(ExpressAd&, float, float) {
    Debug::LogError("express OnAdViewRenderSucc,type:" + std::to_string(type));
}

void UnionSDK::ExpressAdInteractionListener::OnAdClose(ExpressAd&) {
    // Closing leaves the adapter's field as it is; for the banner and the feed it is OnSelected
    // below that empties it.
    Debug::LogError("express OnAdClose,type:" + std::to_string(type));
}

void UnionSDK::ExpressAdDislikeCallback::OnCancel() {
    Debug::LogError("express dislike OnCancel");
}

void UnionSDK::ExpressAdDislikeCallback::OnRefuse() {
    Debug::LogError("express dislike onRefuse");
}

void UnionSDK::ExpressAdDislikeCallback::OnSelected(int, const std::string& reason) {
    Debug::LogError("express dislike OnSelected:" + reason);
    UnionSDK* adapter = mUnionSDK.Get();
    if (!adapter) return;
    // Points at the adapter's own field rather than at a copy, so the reset below really empties
    // it. Types other than 0 and 1 have no field here and end at the next test.
    std::shared_ptr<ExpressAd>* held = type == 1   ? &adapter->mExpressBannerAd
                                       : type == 0 ? &adapter->mExpressFeedad
                                                   : nullptr;
    if (!held || !*held) return;
    // The manager needs the ad to take its view down, so this comes before the reset. Without a
    // manager the ad is still let go.
    if (auto manager = adapter->GetNativeAdManager()) manager->DestroyExpressAd(*held);
    held->reset();
}
