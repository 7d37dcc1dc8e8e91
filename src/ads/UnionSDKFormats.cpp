// The ad adapter's other formats: splash, native banner and interstitial, full-screen video and
// the express banner, interstitial and feed. Nothing in the game plays them.
#include <charconv>

#include "ads/UnionSDK.h"
#include "ads/UnionSDKListeners.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace {
// 30 seconds, set on the banner at each show.
constexpr int kExpressBannerSlideMs = 30000;

/// The shortest text that reads back as the same float ("168.75", "180").
std::string FloatText(float value) {
    // A float's shortest form needs about 15 characters at most, so 32 always suffice. to_chars
    // writes no terminating zero, hence the string is built from the range up to end.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Fills in the settings these formats share; callers add the rest, and whatever they leave alone
// keeps AdSlot's default.
AdSlot Slot(const char* codeId, int imageWidth, int imageHeight) {
    AdSlot slot;
    slot.codeId = codeId;
    slot.imageWidth = imageWidth;
    slot.imageHeight = imageHeight;
    return slot;
}
}  // namespace

// There is no separate show step: the listener puts the splash on screen as soon as it arrives, so
// it is given the activity and the splash manager up front.
void UnionSDK::LoadSplashAd() {
    AdSlot slot = Slot(kSplashAdId, 1080, 1920);
    auto listener = std::make_shared<SplashAdListener>(this, GetActivity(), GetSplashAdManager());
    GetAdNative().LoadSplashAd(slot, listener);
}

void UnionSDK::LoadExpressSplashAd() {
    AdSlot slot = Slot(kExpressSplashAdId, 1080, 1920);
    // Asks for a view as large as the screen. Apart from this and the slot id the request equals
    // LoadSplashAd's, and the ad arrives through the same listener.
    slot.expressViewSize = Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    auto listener = std::make_shared<SplashAdListener>(this, GetActivity(), GetSplashAdManager());
    GetAdNative().LoadSplashAd(slot, listener);
}

void UnionSDK::LoadNativeNannerAd() {
    // Sees only an ad that has already arrived: mBannerAd is filled by the listener, not when the
    // request is sent.
    if (mBannerAd) {
        Debug::LogError(kAlreadyLoaded);
        return;
    }
    AdSlot slot = Slot(kNativeBannerAdId, 600, 257);
    slot.supportDeepLink = true;
    slot.nativeAdType = NativeAdType::Banner;
    slot.adCount = 1;
    GetAdNative().LoadNativeAd(slot, std::make_shared<NativeAdListener>(this));
}

void UnionSDK::LoadNativeIntersititialAd() {
    if (mIntersititialAd) {
        Debug::LogError(kAlreadyLoaded);
        return;
    }
    AdSlot slot = Slot(kNativeIntersititialAdId, 600, 257);
    slot.supportDeepLink = true;
    slot.nativeAdType = NativeAdType::InteractionAd;
    slot.adCount = 1;
    GetAdNative().LoadNativeAd(slot, std::make_shared<NativeAdListener>(this));
}

void UnionSDK::ShowNativeNannerAd() {
    if (!mBannerAd) {
        Debug::LogError(kNotLoaded);
        return;
    }
    // GetNativeAdManager also fetches the activity when it is still empty, so it has to run before
    // activity is read here. The other native and express shows depend on the same order.
    if (auto manager = GetNativeAdManager()) manager->ShowNativeBannerAd(activity, mBannerAd);
}

void UnionSDK::ShowNativeIntersititialAd() {
    if (!mIntersititialAd) {
        Debug::LogError(kNotLoaded);
        return;
    }
    if (auto manager = GetNativeAdManager()) manager->ShowNativeInterstitialAd(activity, mIntersititialAd);
}

void UnionSDK::LoadFullScreenVideoAd() {
    // The field is cleared by the listener's close call-back or by the express show; until then a
    // further load is refused.
    if (fullScreenVideoAd) {
        Debug::LogError(kAlreadyLoaded);
        return;
    }
    AdSlot slot = Slot(kFullScreenVideoAdId, 1080, 1920);
    slot.supportDeepLink = true;
    slot.orientation = AdOrientation::Horizontal;
    GetAdNative().LoadFullScreenVideoAd(slot, std::make_shared<FullScreenVideoAdListener>(this));
}

// Shares fullScreenVideoAd and its listener with the plain version, but does not test for a held
// ad: one that arrives replaces it.
void UnionSDK::LoadExpressFullScreenVideoAd() {
    AdSlot slot = Slot(kExpressFullScreenVideoAdId, 1080, 1920);
    slot.supportDeepLink = true;
    slot.orientation = AdOrientation::Horizontal;
    GetAdNative().LoadFullScreenVideoAd(slot, std::make_shared<FullScreenVideoAdListener>(this));
}

void UnionSDK::ShowFullScreenVideoAd() {
    if (!fullScreenVideoAd) {
        Debug::LogError(kNotLoaded);
        return;
    }
    // Held until its close call-back.
    if (fullScreenVideoAd->IsReady()) fullScreenVideoAd->ShowFullScreenVideoAd();
}

void UnionSDK::ShowExpressFullScreenVideoAd() {
    if (!fullScreenVideoAd) {
        Debug::LogError(kNotLoaded);
        return;
    }
    // An ad whose video is not cached yet stays held, so a later call can still show it.
    if (!fullScreenVideoAd->IsReady()) return;
    fullScreenVideoAd->ShowFullScreenVideoAd();
    // Let go at once instead of at the close, so a second show reports that nothing is loaded
    // rather than playing the same ad again.
    fullScreenVideoAd = nullptr;
}

void UnionSDK::LoadExpressBannerAd() {
    // The banner keeps the 600 x 90 shape at the screen's width.
    const float width = std::stof(std::to_string(Screen::width()));
    // A screen 750 wide gives 750 / 600 * 90 = 112.5. Width has to be a float here: in whole
    // numbers 750 / 600 would be 1 and the height 90.
    const float height = width / 600 * 90;
    AdSlot slot = Slot(kExpressBannerAdId, 1080, 1920);
    slot.expressViewSize = Vector2{width, height};
    slot.supportDeepLink = true;
    slot.adCount = 1;
    slot.orientation = AdOrientation::Horizontal;
    Debug::LogError("SetExpressViewAcceptedSize:" + FloatText(height));
    // The 1 makes ExpressAdListener store the arriving ad in mExpressBannerAd; the interstitial
    // passes 2 and the feed 0.
    GetAdNative().LoadExpressBannerAd(slot, std::make_shared<ExpressAdListener>(this, 1));
}

void UnionSDK::ShowExpressBannerAd() {
    if (!mExpressBannerAd) {
        Debug::LogError(kNotLoaded);
        return;
    }
    mExpressBannerAd->SetSlideIntervalTime(kExpressBannerSlideMs);
    auto listener = std::make_shared<ExpressAdInteractionListener>(1);
    // With type 1, choosing a dislike reason destroys this banner and empties mExpressBannerAd,
    // after which a new load is needed before the next show.
    auto dislike = std::make_shared<ExpressAdDislikeCallback>(this, 1);
    mExpressBannerAd->SetDownloadListener(std::make_shared<AppDownloadListener>());
    // Without a manager nothing is shown and the banner stays held for another try.
    if (auto manager = GetNativeAdManager())
        manager->ShowExpressBannerAd(activity, mExpressBannerAd, listener, dislike);
}

void UnionSDK::LoadExpressInterstitialAd() {
    AdSlot slot = Slot(kExpressInterstitialAdId, 1080, 1920);
    slot.expressViewSize = Vector2{350, 0};
    slot.supportDeepLink = true;
    slot.adCount = 1;
    GetAdNative().LoadExpressInterstitialAd(slot, std::make_shared<ExpressAdListener>(this, 2));
}

// The ad stays in mExpressInterstitialAd after the show; the next one to arrive takes its place.
void UnionSDK::ShowExpressInterstitialAd() {
    if (!mExpressInterstitialAd) {
        Debug::LogError(kNotLoaded);
        return;
    }
    auto listener = std::make_shared<ExpressAdInteractionListener>(1);
    mExpressInterstitialAd->SetDownloadListener(std::make_shared<AppDownloadListener>());
    if (auto manager = GetNativeAdManager())
        manager->ShowExpressInterstitialAd(activity, mExpressInterstitialAd, listener);
}

void UnionSDK::LoadExpressFeedAd() {
    AdSlot slot = Slot(kExpressFeedAdId, 1080, 1920);
    slot.expressViewSize = Vector2{350, 0};
    slot.supportDeepLink = true;
    slot.orientation = AdOrientation::Horizontal;
    slot.adCount = 1;
    GetAdNative().LoadNativeExpressAd(slot, std::make_shared<ExpressAdListener>(this, 0));
}

void UnionSDK::ShowExpressFeedAd() {
    if (!mExpressFeedad) {
        Debug::LogError(kNotLoaded);
        return;
    }
    auto listener = std::make_shared<ExpressAdInteractionListener>(0);
    // The same listener object goes to the ad here and to the manager below, so both report with
    // type 0.
    mExpressFeedad->SetExpressInteractionListener(listener);
    mExpressFeedad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    if (auto manager = GetNativeAdManager())
        manager->ShowExpressFeedAd(activity, mExpressFeedad, listener,
                                   std::make_shared<ExpressAdDislikeCallback>(this, 0));
}
