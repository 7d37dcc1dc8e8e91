#include "platform/ads/AdNetwork.h"

#include "platform/ads/AndroidAds.h"

namespace {

/// Stands in while no network is installed: drops everything.
class MissingAdNetwork : public AdNetwork {
public:
    // The listener's share is released on return and no answer follows, so game code must not
    // block progress until a load call-back comes.
    void LoadRewardVideoAd(const AdSlot&, std::shared_ptr<IRewardVideoAdListener>) override {}
    void LoadFullScreenVideoAd(const AdSlot&, std::shared_ptr<IFullScreenVideoAdListener>) override {}
    void LoadSplashAd(const AdSlot&, std::shared_ptr<ISplashAdListener>) override {}
    void LoadNativeAd(const AdSlot&, std::shared_ptr<INativeAdListener>) override {}
    void LoadExpressBannerAd(const AdSlot&, std::shared_ptr<IExpressAdListener>) override {}
    void LoadExpressInterstitialAd(const AdSlot&, std::shared_ptr<IExpressAdListener>) override {}
    void LoadNativeExpressAd(const AdSlot&, std::shared_ptr<IExpressAdListener>) override {}
    void ShowRewardVideoAd(std::shared_ptr<RewardVideoAd>) override {}
    void ShowFullScreenVideoAd(std::shared_ptr<FullScreenVideoAd>) override {}
    void RequestPermissionIfNecessary() override {}
    // The three getters return null here, so callers of AdSdk must check the result before using
    // it.
    std::shared_ptr<AndroidActivity> CurrentActivity() override { return nullptr; }
    std::shared_ptr<SplashAdManager> GetSplashAdManager() override { return nullptr; }
    std::shared_ptr<NativeAdManager> GetNativeAdManager() override { return nullptr; }
};

AdNetwork& Network() {
    return Service<AdNetwork>::Get();
}

}  // namespace

AdNetwork& MissingService<AdNetwork>::Fallback() {
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid between calls.
    static MissingAdNetwork missing;
    return missing;
}

void AdSdk::RequestPermissionIfNecessary() {
    Network().RequestPermissionIfNecessary();
}

std::shared_ptr<AndroidActivity> AdSdk::CurrentActivity() {
    return Network().CurrentActivity();
}

std::shared_ptr<SplashAdManager> AdSdk::GetSplashAdManager() {
    return Network().GetSplashAdManager();
}

std::shared_ptr<NativeAdManager> AdSdk::GetNativeAdManager() {
    return Network().GetNativeAdManager();
}
