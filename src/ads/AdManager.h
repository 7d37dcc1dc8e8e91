// The ad cache: one adapter (UnionSDK) per slot id, each on a child scene object "UnionAd_" + id,
// and the choice between the Android and the iOS operations by the machine the game runs on.
// Found or made on first use; it lives with its scene, so a scene load drops every adapter.
#pragma once

#include <map>
#include <string>

#include "ads/UnionSDK.h"
#include "framework/MMOSingleton.h"

class AdManager : public MMOSingleton<AdManager> {
public:
    static const char* TypeName() { return "AdManager"; }

    /// Slot id to the scene object that carries that slot's adapter; the objects are children of
    /// the manager's own object.
    std::map<std::string, Ref<GameObject>> cacheDict;

    /// Preloads a rewarded ad for the slot (nothing on a desktop).
    void LoadReward(const std::string& adID);
    /// Shows the slot's rewarded ad (a desktop shows the tip "广告播放失败").
    void ShowReward(const std::string& adID);
    /// The slot's adapter, made on first use.
    UnionSDK* GetUnion(const std::string& adID);
    /// Drops every held ad and empties the cache; the adapters' objects stay.
    void ClearAllAds();

    void OnDestroy() override;

    /// Makes the board's RewardedAds load and show through the manager (made on first use).
    static void ConnectRewardedAds();
};
