// Constants of the ad and analytics accounts that the game's own code does not read: the test
// slot, the analytics SDK's app key and channel, and the shop-update event's name. The key and the
// channel belong to the account: they are read from the game session's account settings.
#pragma once

#include <string>

#include "gameplay/AccountSettings.h"
#include "gameplay/GameConstData.h"

class SdkConstDefine {
public:
    /// A rewarded slot for tests: the same slot as rewardAdId_4.
    static const std::string& UNION_REWARD_Test() { return GameConstData::rewardAdId_4(); }
    /// The analytics SDK's app key: 32 lowercase hexadecimal characters, or empty when not set.
    static const std::string& APPKEY() { return AccountSettings::Current().analyticsAppKey; }
    /// The analytics channel: the ad network's name between two underscores.
    static const std::string& CHANNELID() { return AccountSettings::Current().analyticsChannel; }
    static constexpr const char* EVENT_UPDATE_SHOP = "event_1";
};
