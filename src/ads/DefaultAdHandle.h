// The ad handler the adapter installs for rewarded videos: it logs every event with its slot id
// and, when the player has earned the reward, raises the hub's adCallBackEvent, which the reward
// dispatcher turns into a power-up.
#pragma once

#include <string>

#include "ads/BaseAdHandler.h"

class DefaultAdHandle : public BaseAdHandler {
public:
    std::string adId;

    DefaultAdHandle() = default;
    explicit DefaultAdHandle(std::string adId) : adId(std::move(adId)) {}

    void OnAdIsLoaded() override;
    void OnAdShow() override;
    void OnAdFailedToLoad() override;
    void OnAdFailedToShow() override;
    void OnAdClosed() override;
    void OnRewardUser() override;
    void OnAdSkipped() override;
};
