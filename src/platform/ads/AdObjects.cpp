#include "platform/ads/AdObjects.h"

#include "platform/ads/AdNetwork.h"

void RewardVideoAd::ShowRewardVideoAd() {
    if (AdNetwork* network = AdSdk::Current())
        network->ShowRewardVideoAd(std::static_pointer_cast<RewardVideoAd>(shared_from_this()));
}

void FullScreenVideoAd::ShowFullScreenVideoAd() {
    if (AdNetwork* network = AdSdk::Current())
        network->ShowFullScreenVideoAd(std::static_pointer_cast<FullScreenVideoAd>(shared_from_this()));
}
