// Constants of the ad and analytics accounts that the game's own code does not read: the test
// slot, the analytics SDK's app key and channel, and the shop-update event's name. The key and the
// channel belong to the account, so the app installs them from its settings at start-up.
#pragma once

#include <string>

#include "gameplay/GameConstData.h"

class SdkConstDefine {
    static inline std::string appKey;  // none until the settings give one
    static inline std::string channelId = "_simads_";

public:
    /// A rewarded slot for tests: the same slot as rewardAdId_4.
    static inline const std::string& UNION_REWARD_Test = GameConstData::rewardAdId_4;
    /// The analytics SDK's app key: 32 lowercase hexadecimal characters, or empty when not set.
    static inline const std::string& APPKEY = appKey;
    /// The analytics channel: the ad network's name between two underscores.
    static inline const std::string& CHANNELID = channelId;
    static constexpr const char* EVENT_UPDATE_SHOP = "event_1";

    /// Installs the analytics account from the settings (once, at start-up).
    static void SetAnalyticsAccount(const std::string& key, const std::string& channel) {
        appKey = key;
        channelId = channel;
    }
};
