// The three kinds of ad event handler the adapter can hold: interstitial, rewarded, full-screen.
#pragma once

enum class AdType { Insert = 0, Reward = 1, FullScreen = 2 };
