#include "ads/AdManager.h"

#include "gameplay/MyTool.h"
#include "gameplay/RewardedAds.h"
#include "platform/core/GameObject.h"

namespace {
constexpr int kAndroid = 1;
constexpr int kIos = 2;
}  // namespace

void AdManager::LoadReward(const std::string& adID) {
    switch (MyTool::GetCurrentPlatform()) {
        case kAndroid:
            GetUnion(adID)->LoadRewardAd(adID);
            break;
        case kIos:
            GetUnion(adID)->LoadExpressRewardAd(adID);
            break;
        default:
            break;
    }
}

void AdManager::ShowReward(const std::string& adID) {
    switch (MyTool::GetCurrentPlatform()) {
        case kAndroid:
            GetUnion(adID)->ShowRewardAd();
            break;
        case kIos:
            GetUnion(adID)->ShowExpressRewardAd();
            break;
        default:
            MyTool::ShowTipKuang("广告播放失败");
            break;
    }
}

void AdManager::ConnectRewardedAds() {
    RewardedAds::load = [](const std::string& adID) {
        if (AdManager* ads = Instance()) ads->LoadReward(adID);
    };
    RewardedAds::show = [](const std::string& adID) {
        if (AdManager* ads = Instance()) ads->ShowReward(adID);
    };
}

UnionSDK* AdManager::GetUnion(const std::string& adID) {
    if (auto cached = cacheDict.find(adID); cached != cacheDict.end()) {
        if (GameObject* holder = cached->second.Get()) {
            if (UnionSDK* adapter = holder->GetComponent<UnionSDK>()) return adapter;
            Destroy(holder);  // its adapter was taken off: make the slot anew
        }
        cacheDict.erase(cached);
    }
    GameObject* holder = GameObject::Create("UnionAd_" + adID, &gameObject());
    UnionSDK* adapter = holder->AddComponent<UnionSDK>();
    // The slot is known from the start, so that a show before any load asks for this slot rather
    // than for an empty id; the first load still sets it (to the same id) with the ad handler.
    adapter->mRewardAdId = adID;
    cacheDict[adID] = holder;
    return adapter;
}

void AdManager::ClearAllAds() {
    for (const auto& [id, holder] : cacheDict) {
        if (!holder) continue;
        if (UnionSDK* adapter = holder->GetComponent<UnionSDK>()) adapter->DisposeAds();
    }
    cacheDict.clear();
}

void AdManager::OnDestroy() {
    cacheDict.clear();
}
