// A request for one ad: which slot (the code id the ad account gives it), what the game can show
// (image size, express view size, orientation, native kind, how many) and, for rewarded videos,
// the reward to grant. The game fills one in and hands it to the loader (AdNative).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

enum class AdOrientation { Vertical = 0, Horizontal = 1 };

/// The native formats a native load can ask for.
enum class NativeAdType { None = 0, Banner = 1, InteractionAd = 2 };

struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    /// Accepted image size, pixels.
    int imageWidth = 0;
    int imageHeight = 0;
    /// Accepted size of an express (network-rendered) view, pixels; none for other formats.
    std::optional<Vector2> expressViewSize;
    std::string rewardName;
    int rewardAmount = 0;
    std::string userId;
    /// Free text handed back with the reward (server-side verification); empty for none.
    std::string mediaExtra;
    AdOrientation orientation = AdOrientation::Vertical;
    NativeAdType nativeAdType = NativeAdType::None;
    int adCount = 1;
};
