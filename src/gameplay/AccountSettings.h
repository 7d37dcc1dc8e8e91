// What the game reads of the account and the servers it runs under: the rewarded-ad slot ids, the
// analytics account, the version server and the store. Each initialiser is the built-in value
// (the settings' default); the app fills the game session's copy from its settings at start-up.
#pragma once

#include <array>
#include <string>

struct AccountSettings {
    /// Android slots 1..4: change ball, omnipotent ball, fruit knife, unused.
    std::array<std::string, 4> rewardAdId{"945000001", "945000002", "945000003", "945000004"};
    /// iOS slots, same positions.
    std::array<std::string, 4> rewardAdIdIos{"945100001", "945100002", "945100003", "945100004"};
    /// 32 lowercase hexadecimal characters, or empty when not set.
    std::string analyticsAppKey;
    /// The ad network's name between two underscores.
    std::string analyticsChannel = "_simads_";
    /// host[:port] of the resource server (reached over https), or its http(s) origin.
    std::string versionHost = "res.mitosis-game.invalid";
    /// The store page opened when the update panel's channel is none of the four.
    std::string fallbackStoreUrl = "https://store.mitosis-game.invalid/mitosis";
    /// The update panel's channel by name; empty: the panel's own.
    std::string storeChannel;

    /// The current game session's.
    static AccountSettings& Current();
};
