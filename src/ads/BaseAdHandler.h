// What the ad adapter tells the game about one ad slot: loaded, shown, failed, closed, reward
// earned, skipped. The adapter holds one handler per ad kind and calls it from the SDK's
// call-backs, on the main loop.
#pragma once

class BaseAdHandler {
public:
    virtual ~BaseAdHandler() = default;

    /// The loaded ad's video is cached: the ad can be shown.
    virtual void OnAdIsLoaded() = 0;
    virtual void OnAdShow() = 0;
    virtual void OnAdFailedToLoad() = 0;
    virtual void OnAdFailedToShow() = 0;
    virtual void OnAdClosed() = 0;
    /// The video played to its end: the player has earned the reward.
    virtual void OnRewardUser() = 0;
    /// The player skipped a full-screen video.
    virtual void OnAdSkipped() = 0;
};
