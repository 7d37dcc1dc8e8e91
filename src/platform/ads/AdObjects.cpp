/*
 * Shows video ads through the installed network; an ad must already be owned by a shared_ptr, or
 * shared_from_this throws.
 */
#include "platform/ads/AdObjects.h"

#include "platform/ads/AdNetwork.h"

void RewardVideoAd::ShowRewardVideoAd() {
    // shared_from_this gives a pointer to Ad, so the cast restores the video type while sharing
    // the same ownership.
    Service<AdNetwork>::Get().ShowRewardVideoAd(std::static_pointer_cast<RewardVideoAd>(shared_from_this()));
}

void FullScreenVideoAd::ShowFullScreenVideoAd() {
    Service<AdNetwork>::Get().ShowFullScreenVideoAd(
        std::static_pointer_cast<FullScreenVideoAd>(shared_from_this()));
}
