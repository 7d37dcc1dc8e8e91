/*
 * Keeps a plain record of what the game asked the ad managers to do, and plays the SDK's part
 * towards the listeners. A splash or express show is recorded first and then reported through
 * post_, so the listener hears of it from the posted call, not from inside the show. Native shows
 * go through Record alone and report nothing. Entries are only ever added, so each list keeps the
 * order of the calls, with repeats.
 */
#include "platform/drivers/simads/SimulatedAndroid.h"

#include "platform/ads/AdObjects.h"

namespace {
// A null activity gives an empty name, so the request can still be recorded.
std::string NameOf(const std::shared_ptr<AndroidActivity>& activity) {
    return activity ? activity->name() : std::string();
}

// Takes the base class Ad, so one helper serves splash, native and express ads.
int IdOf(const std::shared_ptr<Ad>& ad) {
    return ad ? ad->id() : 0;
}
}  // namespace

void SimulatedSplashAdManager::ShowSplashAd(std::shared_ptr<AndroidActivity> activity,
                                            std::shared_ptr<SplashAd> ad) {
    // Recorded before the checks below: a show with a null ad (id 0) or without a listener still
    // leaves its entry.
    shown_.push_back({"splash", NameOf(activity), IdOf(ad), nullptr});
    if (!ad || !ad->interactionListener()) return;
    // The listener and the type are read now, not when the call runs, so a listener set on the ad
    // in between does not get this report.
    post_([listener = ad->interactionListener(), type = ad->GetInteractionType()] {
        listener->OnAdShow(type);
    });
}

void SimulatedSplashAdManager::DestroySplashView(std::shared_ptr<AndroidActivity> activity) {
    destroyedViews_.push_back(NameOf(activity));
}

void SimulatedNativeAdManager::Record(std::string what, const std::shared_ptr<AndroidActivity>& activity,
                                      const std::shared_ptr<Ad>& ad,
                                      std::shared_ptr<IDislikeInteractionListener> dislike) {
    // The entry shares ownership of the "not interested" listener, so a reader of shown() can
    // still call it after the game has dropped its own pointer.
    shown_.push_back({std::move(what), NameOf(activity), IdOf(ad), std::move(dislike)});
}

void SimulatedNativeAdManager::ShowExpress(std::string what, const std::shared_ptr<AndroidActivity>& activity,
                                           const std::shared_ptr<ExpressAd>& ad,
                                           const std::shared_ptr<IExpressAdInteractionListener>& listener,
                                           std::shared_ptr<IDislikeInteractionListener> dislike) {
    Record(std::move(what), activity, ad, std::move(dislike));
    if (!ad || !listener) return;
    // The lambda copies both shared pointers, which keeps the ad and its listener alive until the
    // call has run, even if the game lets go of them first.
    post_([ad, listener] {
        // An ad slot without an express size is reported as 0 x 0; one of 600 x 90 is reported as
        // 600 and 90.
        const Vector2 size = ad->slot().expressViewSize.value_or(Vector2{0, 0});
        listener->OnAdViewRenderSucc(*ad, size.x, size.y);
        listener->OnAdShow(*ad);
    });
}

void SimulatedNativeAdManager::ShowNativeBannerAd(std::shared_ptr<AndroidActivity> activity,
                                                  std::shared_ptr<NativeAd> ad) {
    Record("native banner", activity, ad);
}

void SimulatedNativeAdManager::ShowNativeInterstitialAd(std::shared_ptr<AndroidActivity> activity,
                                                        std::shared_ptr<NativeAd> ad) {
    Record("native interstitial", activity, ad);
}

void SimulatedNativeAdManager::ShowExpressBannerAd(std::shared_ptr<AndroidActivity> activity,
                                                   std::shared_ptr<ExpressAd> ad,
                                                   std::shared_ptr<IExpressAdInteractionListener> listener,
                                                   std::shared_ptr<IDislikeInteractionListener> dislike) {
    ShowExpress("express banner", activity, ad, listener, std::move(dislike));
}

void SimulatedNativeAdManager::ShowExpressInterstitialAd(
    std::shared_ptr<AndroidActivity> activity, std::shared_ptr<ExpressAd> ad,
    std::shared_ptr<IExpressAdInteractionListener> listener) {
    ShowExpress("express interstitial", activity, ad, listener, nullptr);
}

void SimulatedNativeAdManager::ShowExpressFeedAd(std::shared_ptr<AndroidActivity> activity,
                                                 std::shared_ptr<ExpressAd> ad,
                                                 std::shared_ptr<IExpressAdInteractionListener> listener,
                                                 std::shared_ptr<IDislikeInteractionListener> dislike) {
    ShowExpress("express feed", activity, ad, listener, std::move(dislike));
}

void SimulatedNativeAdManager::DestroyExpressAd(std::shared_ptr<ExpressAd> ad) {
    // A null ad is noted as 0, and destroying the same ad twice leaves its id twice.
    destroyed_.push_back(IdOf(ad));
}
