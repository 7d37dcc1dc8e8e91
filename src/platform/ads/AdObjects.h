// The ads a network hands back: a rewarded video, a full-screen video, a splash, a native and an
// express (network-rendered) ad. Each carries its network's id, the request it answers and the
// listeners the game attaches; the videos also carry a ready flag, which the game sets once the
// network reports the video cached. Showing goes to the installed network (AdSdk).
#pragma once

#include <memory>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdSlot.h"

/// What a tap on an ad does: 2 opens a page in the browser, 3 a landing page, 4 downloads an app.
inline constexpr int kAdInteractionBrowser = 2;
inline constexpr int kAdInteractionLandingPage = 3;
inline constexpr int kAdInteractionDownload = 4;

class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(int id, AdSlot slot, int interactionType = kAdInteractionLandingPage)
        : id_(id), slot_(std::move(slot)), interactionType_(interactionType) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    /// The network's number for this ad, unique within that network.
    int id() const { return id_; }
    /// The request this ad answers.
    const AdSlot& slot() const { return slot_; }
    int GetInteractionType() const { return interactionType_; }

    void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) {
        download_ = std::move(listener);
    }
    const std::shared_ptr<IAppDownloadListener>& downloadListener() const { return download_; }

private:
    int id_;
    AdSlot slot_;
    int interactionType_;
    std::shared_ptr<IAppDownloadListener> download_;
};

class RewardVideoAd : public Ad {
public:
    using Ad::Ad;

    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) {
        interaction_ = std::move(listener);
    }
    const std::shared_ptr<IRewardAdInteractionListener>& interactionListener() const { return interaction_; }

    /// False when the ad arrives; whoever hears the "cached" call-back sets it.
    bool IsReady() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }

    /// Asks the installed network to play the ad; its play call-backs follow on the main loop.
    void ShowRewardVideoAd();

private:
    std::shared_ptr<IRewardAdInteractionListener> interaction_;
    bool ready_ = false;
};

class FullScreenVideoAd : public Ad {
public:
    using Ad::Ad;

    void SetFullScreenVideoAdInteractionListener(
        std::shared_ptr<IFullScreenVideoAdInteractionListener> listener) {
        interaction_ = std::move(listener);
    }
    const std::shared_ptr<IFullScreenVideoAdInteractionListener>& interactionListener() const {
        return interaction_;
    }

    bool IsReady() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }

    void ShowFullScreenVideoAd();

private:
    std::shared_ptr<IFullScreenVideoAdInteractionListener> interaction_;
    bool ready_ = false;
};

/// Shown through the Android splash manager (AndroidAds.h).
class SplashAd : public Ad {
public:
    using Ad::Ad;

    void SetSplashInteractionListener(std::shared_ptr<ISplashAdInteractionListener> listener) {
        interaction_ = std::move(listener);
    }
    const std::shared_ptr<ISplashAdInteractionListener>& interactionListener() const { return interaction_; }

private:
    std::shared_ptr<ISplashAdInteractionListener> interaction_;
};

/// A banner or interstitial drawn by the app; shown through the Android native-ad manager.
class NativeAd : public Ad {
public:
    using Ad::Ad;
};

/// A banner, interstitial or feed ad drawn by the network; shown through the native-ad manager.
class ExpressAd : public Ad {
public:
    using Ad::Ad;

    void SetExpressInteractionListener(std::shared_ptr<IExpressAdInteractionListener> listener) {
        interaction_ = std::move(listener);
    }
    const std::shared_ptr<IExpressAdInteractionListener>& interactionListener() const { return interaction_; }

    /// How often a banner changes to its next creative, milliseconds (0: never).
    void SetSlideIntervalTime(int milliseconds) { slideInterval_ = milliseconds; }
    int slideIntervalTime() const { return slideInterval_; }

private:
    std::shared_ptr<IExpressAdInteractionListener> interaction_;
    int slideInterval_ = 0;
};
