// The rewarded-ad operations the board's power-up buttons ask for, by slot id. The ad layer sits
// beside the screens, not below them, so it fills these in when the game registers its parts;
// unfilled, they do nothing.
#pragma once

#include <functional>
#include <string>

struct RewardedAds {
    /// Preloads the slot's rewarded ad.
    static inline std::function<void(const std::string& adID)> load;
    /// Shows the slot's rewarded ad.
    static inline std::function<void(const std::string& adID)> show;

    static void Load(const std::string& adID) {
        if (load) load(adID);
    }
    static void Show(const std::string& adID) {
        if (show) show(adID);
    }
};
