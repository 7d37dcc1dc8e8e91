// The ad adapter's rewarded path, its loader and its Android objects.
#include "ads/UnionSDK.h"

#include "ads/DefaultAdHandle.h"
#include "ads/UnionSDKListeners.h"
#include "gameplay/MyTool.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace {
constexpr const char* kLoadingTip = "广告播正在加载中...";
}  // namespace

AdNative& UnionSDK::GetAdNative() {
    if (!adNative) adNative = std::make_shared<AdNative>();
    AdSdk::RequestPermissionIfNecessary();
    return *adNative;
}

void UnionSDK::LoadRewardVideo(const std::string& adId, bool ios) {
    if (rewardAd) {
        Debug::LogError(kAlreadyLoaded);
        return;
    }
    // The handler and the slot id are the first load's, for the adapter's whole life.
    if (!mRewardAdHandle) {
        mRewardAdHandle = std::make_shared<DefaultAdHandle>(adId);
        mRewardAdId = adId;
    }
    Debug::LogError((ios ? "加载 广告ID " : "加载广告 ID ") + adId);
    AdSlot slot;
    slot.codeId = ios ? adId : mRewardAdId;
    slot.supportDeepLink = true;
    slot.imageWidth = Screen::width();
    slot.imageHeight = Screen::height();
    slot.rewardName = "金币";
    slot.rewardAmount = 1;
    slot.userId = "";
    if (ios) slot.mediaExtra = "media_extra";
    slot.orientation = AdOrientation::Vertical;
    // Nothing records that a load is under way: rewardAd stays none until the SDK answers.
    GetAdNative().LoadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>(this));
}

void UnionSDK::LoadRewardAd(const std::string& adId) {
    LoadRewardVideo(adId, false);
}

void UnionSDK::LoadExpressRewardAd(const std::string& adId) {
    LoadRewardVideo(adId, true);
}

void UnionSDK::ShowRewardAd() {
    if (rewardAd && rewardAd->IsReady()) {
        // Held while it plays; the close call-back lets it go.
        rewardAd->ShowRewardVideoAd();
        return;
    }
    MyTool::ShowTipKuang(kLoadingTip);
    if (!rewardAd) LoadRewardAd(mRewardAdId);
}

void UnionSDK::ShowExpressRewardAd() {
    if (!rewardAd) {
        Debug::LogError(kNotLoaded);
        LoadExpressRewardAd(mRewardAdId);
        return;
    }
    if (!rewardAd->IsReady()) return;
    rewardAd->ShowRewardVideoAd();
    rewardAd = nullptr;
}

void UnionSDK::DisposeAds() {
    rewardAd = nullptr;
}

std::shared_ptr<AndroidActivity> UnionSDK::GetActivity() {
    if (!activity) activity = AdSdk::CurrentActivity();
    return activity;
}

std::shared_ptr<SplashAdManager> UnionSDK::GetSplashAdManager() {
    if (!mSplashAdManager) mSplashAdManager = AdSdk::GetSplashAdManager();
    return mSplashAdManager;
}

std::shared_ptr<NativeAdManager> UnionSDK::GetNativeAdManager() {
    if (!activity) GetActivity();
    if (!mNativeAdManager) mNativeAdManager = AdSdk::GetNativeAdManager();
    return mNativeAdManager;
}
