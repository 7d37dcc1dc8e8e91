/*
 * Turns ad loads and video shows into numbered records, and answers given by hand into call-backs
 * on the main loop. A load stores a request with its listener, then calls OnRequested; AnswerAd,
 * AnswerError and AnswerCached find it by index and post to that listener. A show passes through
 * ShowVideo, which adds a record and calls OnShown; Complete, ClickBar and Close act on it until
 * it is closed. The completed and closed flags change at once, while the viewer hears of it when
 * the queue runs the posted function.
 */
#include "platform/drivers/simads/ManualAdNetwork.h"

#include "platform/core/Debug.h"
#include "platform/core/MainThreadQueue.h"

ManualAdNetwork::ManualAdNetwork(MainThreadQueue& mainThread)
    : mainThread_(mainThread), activity_(std::make_shared<AndroidActivity>("SimulatedActivity")) {
    // The managers may outlive the network in the game's hands; the queue outlives both.
    auto post = [queue = &mainThread](std::function<void()> fn) { queue->Post(std::move(fn)); };
    splashManager_ = std::make_shared<SimulatedSplashAdManager>(post);
    nativeManager_ = std::make_shared<SimulatedNativeAdManager>(post);
}

ManualAdNetwork::~ManualAdNetwork() = default;

void ManualAdNetwork::Post(std::function<void()> fn) {
    mainThread_.Post(std::move(fn));
}

// The id is the index: the third request finds a size of 3 and gets id 2. The returned reference
// holds only until the next append, which may move the vector's storage, so callers use it at once
// and then pass the index.
AdRequest& ManualAdNetwork::NewRequest(AdFormat format, const AdSlot& slot) {
    AdRequest& request = requests_.emplace_back();
    request.id = static_cast<int>(requests_.size()) - 1;
    request.format = format;
    request.slot = slot;
    return request;
}

void ManualAdNetwork::LoadRewardVideoAd(const AdSlot& slot,
                                        std::shared_ptr<IRewardVideoAdListener> listener) {
    NewRequest(AdFormat::RewardVideo, slot).rewardListener = std::move(listener);
    // The new request is the last element, so its index is the size less one. Its listener must be
    // in place by now, because an override may start answering from here.
    OnRequested(static_cast<int>(requests_.size()) - 1);
}

void ManualAdNetwork::LoadFullScreenVideoAd(const AdSlot& slot,
                                            std::shared_ptr<IFullScreenVideoAdListener> listener) {
    NewRequest(AdFormat::FullScreenVideo, slot).fullScreenListener = std::move(listener);
    OnRequested(static_cast<int>(requests_.size()) - 1);
}

void ManualAdNetwork::LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener) {
    NewRequest(AdFormat::Splash, slot).splashListener = std::move(listener);
    OnRequested(static_cast<int>(requests_.size()) - 1);
}

void ManualAdNetwork::LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) {
    NewRequest(AdFormat::Native, slot).nativeListener = std::move(listener);
    OnRequested(static_cast<int>(requests_.size()) - 1);
}

void ManualAdNetwork::LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    NewRequest(AdFormat::ExpressBanner, slot).expressListener = std::move(listener);
    OnRequested(static_cast<int>(requests_.size()) - 1);
}

void ManualAdNetwork::LoadExpressInterstitialAd(const AdSlot& slot,
                                                std::shared_ptr<IExpressAdListener> listener) {
    NewRequest(AdFormat::ExpressInterstitial, slot).expressListener = std::move(listener);
    OnRequested(static_cast<int>(requests_.size()) - 1);
}

void ManualAdNetwork::LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
    NewRequest(AdFormat::ExpressFeed, slot).expressListener = std::move(listener);
    OnRequested(static_cast<int>(requests_.size()) - 1);
}

// Compares ads by pointer, so two ads answering the same request can each play. Returns the new
// show's index, or -1 for an ad that already has a record, even a closed one.
int ManualAdNetwork::AddShow(AdFormat format, std::shared_ptr<Ad> ad) {
    for (const AdShow& show : shows_) {
        if (show.ad == ad) {
            Debug::LogError("AdNetwork: ad " + std::to_string(ad->id()) +
                            " was shown already; an ad plays once");
            return -1;
        }
    }
    shows_.push_back({static_cast<int>(shows_.size()), format, std::move(ad)});
    return shows_.back().id;
}

// The ad's own type picks the function, not the format in the record. The listener is read now, so
// one set after this call misses this step; with no listener nothing is posted. The posted
// function keeps no reference to the record, since shows_ may grow and move before it runs.
void ManualAdNetwork::PostToViewer(const AdShow& show,
                                   std::function<void(IRewardAdInteractionListener&)> reward,
                                   std::function<void(IFullScreenVideoAdInteractionListener&)> fullScreen) {
    if (auto ad = std::dynamic_pointer_cast<RewardVideoAd>(show.ad)) {
        if (auto listener = ad->interactionListener()) Post([listener, reward] { reward(*listener); });
    } else if (auto video = std::dynamic_pointer_cast<FullScreenVideoAd>(show.ad)) {
        if (auto listener = video->interactionListener())
            Post([listener, fullScreen] { fullScreen(*listener); });
    }
}

void ManualAdNetwork::ShowVideo(AdFormat format, std::shared_ptr<Ad> ad) {
    // A null ad gives -1 without an error line and a repeated ad gives -1 from AddShow; either way
    // nothing is posted and OnShown is not called.
    const int show = ad ? AddShow(format, std::move(ad)) : -1;
    if (show < 0) return;
    PostToViewer(
        shows_[static_cast<size_t>(show)], [](auto& viewer) { viewer.OnAdShow(); },
        [](auto& viewer) { viewer.OnAdShow(); });
    // Comes after OnAdShow is posted, so whatever an override posts from here is handed over
    // later.
    OnShown(show);
}

void ManualAdNetwork::ShowRewardVideoAd(std::shared_ptr<RewardVideoAd> ad) {
    ShowVideo(AdFormat::RewardVideo, ad);
}

void ManualAdNetwork::ShowFullScreenVideoAd(std::shared_ptr<FullScreenVideoAd> ad) {
    ShowVideo(AdFormat::FullScreenVideo, ad);
}

const AdRequest* ManualAdNetwork::FindRequest(int request) const {
    if (request >= 0 && request < static_cast<int>(requests_.size()))
        return &requests_[static_cast<size_t>(request)];
    Debug::LogError("AdNetwork: no request " + std::to_string(request));
    return nullptr;
}

// Makes the kind of ad that fits the request's format and posts it to the listener; the ad is
// stored and returned even when there is no listener. Answering a request again makes a new ad
// with a new id, which replaces the stored one.
std::shared_ptr<Ad> ManualAdNetwork::AnswerAd(int request, int interactionType) {
    const AdRequest* r = FindRequest(request);
    if (!r) return nullptr;
    // Taken after the check, so a bad index uses up no id; the first ad gets 1.
    const int id = nextAdId_++;
    std::shared_ptr<Ad> answer;
    switch (r->format) {
        case AdFormat::RewardVideo: {
            auto ad = std::make_shared<RewardVideoAd>(id, r->slot, interactionType);
            if (r->rewardListener)
                Post([listener = r->rewardListener, ad] { listener->OnRewardVideoAdLoad(ad); });
            answer = ad;
            break;
        }
        case AdFormat::FullScreenVideo: {
            auto ad = std::make_shared<FullScreenVideoAd>(id, r->slot, interactionType);
            if (r->fullScreenListener)
                Post([listener = r->fullScreenListener, ad] { listener->OnFullScreenVideoAdLoad(ad); });
            answer = ad;
            break;
        }
        case AdFormat::Splash: {
            auto ad = std::make_shared<SplashAd>(id, r->slot, interactionType);
            if (r->splashListener) Post([listener = r->splashListener, ad] { listener->OnSplashAdLoad(ad); });
            answer = ad;
            break;
        }
        case AdFormat::Native: {
            auto ad = std::make_shared<NativeAd>(id, r->slot, interactionType);
            if (r->nativeListener)
                Post([listener = r->nativeListener, ad] { listener->OnNativeAdLoad({ad}); });
            answer = ad;
            break;
        }
        case AdFormat::ExpressBanner:
        case AdFormat::ExpressInterstitial:
        case AdFormat::ExpressFeed: {
            auto ad = std::make_shared<ExpressAd>(id, r->slot, interactionType);
            if (r->expressListener)
                Post([listener = r->expressListener, ad] { listener->OnExpressAdLoad({ad}); });
            answer = ad;
            break;
        }
    }
    requests_[static_cast<size_t>(request)].ad = answer;
    return answer;
}

void ManualAdNetwork::AnswerError(int request, int code, const std::string& message) {
    const AdRequest* r = FindRequest(request);
    if (!r) return;
    // The listeners differ in type, so a generic lambda builds the function to post for each. A
    // request holds at most one listener, so at most one of the tests below posts.
    auto error = [code, message](auto listener) {
        return [listener, code, message] { listener->OnError(code, message); };
    };
    if (r->rewardListener) Post(error(r->rewardListener));
    if (r->fullScreenListener) Post(error(r->fullScreenListener));
    if (r->splashListener) Post(error(r->splashListener));
    if (r->nativeListener) Post(error(r->nativeListener));
    if (r->expressListener) Post(error(r->expressListener));
}

void ManualAdNetwork::AnswerCached(int request) {
    const AdRequest* r = FindRequest(request);
    if (!r) return;
    if (r->rewardListener)
        Post([listener = r->rewardListener] { listener->OnRewardVideoCached(); });
    else if (r->fullScreenListener)
        Post([listener = r->fullScreenListener] { listener->OnFullScreenVideoCached(); });
    else
        Debug::LogError("AdNetwork: request " + std::to_string(request) +
                        " is not a video; nothing is cached");
}

// An index outside the list is logged, but a closed show gives null silently, so a late step or a
// second close is simply dropped.
AdShow* ManualAdNetwork::FindOpenShow(int show) {
    if (show < 0 || show >= static_cast<int>(shows_.size())) {
        Debug::LogError("AdNetwork: no show " + std::to_string(show));
        return nullptr;
    }
    AdShow& s = shows_[static_cast<size_t>(show)];
    return s.closed ? nullptr : &s;
}

void ManualAdNetwork::Complete(int show, bool rewardVerify) {
    AdShow* s = FindOpenShow(show);
    // Repeated calls stop here, so the reward is verified at most once for a show.
    if (!s || s->completed) return;
    s->completed = true;
    const AdSlot& slot = s->ad->slot();
    PostToViewer(
        *s,
        [rewardVerify, amount = slot.rewardAmount,
         name = slot.rewardName](IRewardAdInteractionListener& viewer) {
            // Both calls sit in one posted function, so no other posted step comes between the
            // video's end and its reward.
            viewer.OnVideoComplete();
            viewer.OnRewardVerify(rewardVerify, amount, name);
        },
        [](IFullScreenVideoAdInteractionListener& viewer) { viewer.OnVideoComplete(); });
}

// Changes no flag, so taps may repeat, and they still count after the video's end until Close.
void ManualAdNetwork::ClickBar(int show) {
    AdShow* s = FindOpenShow(show);
    if (!s) return;
    PostToViewer(
        *s, [](auto& viewer) { viewer.OnAdVideoBarClick(); },
        [](auto& viewer) { viewer.OnAdVideoBarClick(); });
}

void ManualAdNetwork::Close(int show) {
    AdShow* s = FindOpenShow(show);
    if (!s) return;
    // Set before the viewer is told, so further Complete, ClickBar or Close calls do nothing even
    // while OnAdClose is still waiting in the queue.
    s->closed = true;
    PostToViewer(
        *s, [](IRewardAdInteractionListener& viewer) { viewer.OnAdClose(); },
        [skipped = !s->completed](IFullScreenVideoAdInteractionListener& viewer) {
            // The value was fixed when Close was called: Close(0) without Complete(0) gives
            // OnSkippedVideo and then OnAdClose, while after Complete(0) it gives OnAdClose alone.
            if (skipped) viewer.OnSkippedVideo();
            viewer.OnAdClose();
        });
}
