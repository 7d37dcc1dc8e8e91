// The ad adapter's other formats over the by-hand network: what each load asks for, what it keeps,
// what it shows through the Android managers, and its log lines.
#include "ads/AdFixture.h"
#include "ads/UnionSDK.h"

namespace {
// Each test drives one UnionSDK component directly, with no AdManager between, and plays the
// network's part by hand. Requests are numbered from 0 in the order they were made, and an answer
// names the request it belongs to. Answers are posted, so run Frames() before reading what the
// adapter kept or logged.
class AdapterFormats : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        adapter = GameObject::Create("UnionAd_test")->AddComponent<UnionSDK>();
    }
    // Needs at least one request, since it reads the back of the list. It follows the newest load,
    // so a test with several loads checks each one before making the next or indexes requests()
    // itself.
    const AdRequest& LastRequest() const { return network.requests().back(); }
    int LastId() const { return static_cast<int>(network.requests().size()) - 1; }
    // Holds what went through the native manager, in show order. Splash ads are recorded by
    // splashManager() and videos by network.shows(), so an empty list here says nothing about
    // those.
    const std::vector<SimulatedAdShown>& Shown() const { return network.nativeManager().shown(); }

    // Not owned here: the component lives on the game object made in SetUp, which gives every test
    // an adapter with nothing loaded.
    UnionSDK* adapter = nullptr;
};
}  // namespace

TEST_F(AdapterFormats, EveryShowWithNothingLoadedSaysSoAndDoesNothingElse) {
    using Show = void (UnionSDK::*)();
    const std::vector<Show> shows = {
        &UnionSDK::ShowNativeNannerAd,    &UnionSDK::ShowNativeIntersititialAd,
        &UnionSDK::ShowFullScreenVideoAd, &UnionSDK::ShowExpressFullScreenVideoAd,
        &UnionSDK::ShowExpressBannerAd,   &UnionSDK::ShowExpressInterstitialAd,
        &UnionSDK::ShowExpressFeedAd};
    UnionSDK* target = adapter;
    for (Show show : shows) {
        (target->*show)();
        // TakeLogs empties the log, so each pass sees one show's output alone, and a show that is
        // silent or logs twice fails on its own turn.
        EXPECT_EQ(TakeLogs(), std::vector<std::string>{"error: 请先加载广告"});
    }
    // Checked once after all the shows: none of them starts a load in answer, unlike AdManager's
    // ShowReward, which requests an ad when the slot is empty.
    EXPECT_TRUE(network.requests().empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(network.shows().empty());
}

TEST_F(AdapterFormats, ANativeAdBecomesTheBannerAndTheInterstitialAndIsShownThroughTheManager) {
    adapter->LoadNativeNannerAd();
    // A reference into the network's own list, so it is read before another load can add to that
    // list.
    const AdSlot& slot = LastRequest().slot;
    EXPECT_EQ(LastRequest().format, AdFormat::Native);
    EXPECT_EQ(slot.codeId, UnionSDK::kNativeBannerAdId);
    EXPECT_EQ(slot.nativeAdType, NativeAdType::Banner);
    EXPECT_EQ(slot.imageWidth, 600);
    EXPECT_EQ(slot.imageHeight, 257);
    EXPECT_TRUE(slot.supportDeepLink);
    EXPECT_EQ(slot.adCount, 1);
    network.AnswerAd(0);
    Frames();
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"OnNativeAdLoad"});
    ASSERT_TRUE(adapter->mBannerAd);
    // One answer fills both fields with the same ad. That is why a single request serves two shows
    // below, and why both loads are now refused.
    EXPECT_EQ(adapter->mIntersititialAd, adapter->mBannerAd);

    adapter->LoadNativeNannerAd();
    adapter->LoadNativeIntersititialAd();
    EXPECT_EQ(TakeLogs(), (std::vector<std::string>{"error: 广告已经加载", "error: 广告已经加载"}));
    EXPECT_EQ(network.requests().size(), 1u);

    adapter->ShowNativeNannerAd();
    adapter->ShowNativeIntersititialAd();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].what, "native banner");
    EXPECT_EQ(Shown()[0].activity, "SimulatedActivity") << "the activity is fetched with the manager";
    EXPECT_EQ(Shown()[1].what, "native interstitial");
    // The interstitial carries the banner's ad id: showing the ad as one format does not use it up
    // for the other.
    EXPECT_EQ(Shown()[1].adId, adapter->mBannerAd->id());
}

// Two splash loads are in flight together: request 0 is sized by its image, request 1 by an
// express view size. The first is answered with an ad and the second with an error, so both
// outcomes are seen on one adapter.
TEST_F(AdapterFormats, ASplashAdIsShownAtOnceAndItsViewClosedUnlessADownloadWasTapped) {
    adapter->LoadSplashAd();
    EXPECT_EQ(LastRequest().format, AdFormat::Splash);
    EXPECT_EQ(LastRequest().slot.imageWidth, 1080);
    EXPECT_EQ(LastRequest().slot.imageHeight, 1920);
    EXPECT_FALSE(LastRequest().slot.expressViewSize);
    adapter->LoadExpressSplashAd();
    ASSERT_TRUE(LastRequest().slot.expressViewSize);
    EXPECT_EQ(LastRequest().slot.expressViewSize->x, 750);
    EXPECT_EQ(LastRequest().slot.expressViewSize->y, 1334);

    // The interaction type travels with the ad. Download makes the adapter log the extra line and
    // attach the download listener asserted below.
    network.AnswerAd(0, kAdInteractionDownload);
    Frames(2);  // loaded, then shown
    EXPECT_EQ(TakeLogs(), (std::vector<std::string>{"splash load Onsucc:", "splash is download type ",
                                                    "splash Ad OnAdShow"}));
    ASSERT_EQ(network.splashManager().shown().size(), 1u);
    EXPECT_EQ(network.splashManager().shown()[0].activity, "SimulatedActivity");
    ASSERT_TRUE(adapter->splashAd && adapter->splashAd->downloadListener());

    // The listener is called directly rather than through the network, so its effects can be read
    // without running a frame.
    const auto splash = adapter->splashAd->interactionListener();
    splash->OnAdClicked(kAdInteractionDownload);
    EXPECT_TRUE(network.splashManager().destroyedViews().empty()) << "a download keeps the splash up";
    splash->OnAdClicked(kAdInteractionLandingPage);
    splash->OnAdSkip();
    splash->OnAdTimeOver();
    splash->OnAdClose();
    // The list counts calls, not distinct views: one splash was shown, but the landing page tap,
    // the skip, the time-over and the close each add an entry, making 4. The download tap added
    // none.
    EXPECT_EQ(network.splashManager().destroyedViews().size(), 4u);
    // Six calls would not be expected here: five callbacks ran and four lines came out, because
    // OnAdClose takes the view away without logging.
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"splash Ad OnAdClicked type 4", "splash Ad OnAdClicked type 3",
                                        "splash Ad OnAdSkip", "splash Ad OnAdTimeOver"}));

    // Request 1 is the express splash, still unanswered until now. The error line joins the code
    // and the message with colons.
    network.AnswerError(1, 40004, "timeout");
    Frames();
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"splash load Onerror:40004:timeout"});
}

// The ad passes through three states: loaded, cached and closed. A second load is refused once it
// is loaded, a show works only once it is cached, and only the close empties the field.
TEST_F(AdapterFormats, AFullScreenVideoShowsOnceCachedAndIsDroppedAtItsClose) {
    adapter->LoadFullScreenVideoAd();
    EXPECT_EQ(LastRequest().slot.orientation, AdOrientation::Horizontal);
    network.AnswerAd(0);
    Frames();
    adapter->LoadFullScreenVideoAd();
    EXPECT_EQ(network.requests().size(), 1u) << "held: refused";
    // Too early, and silent: the full log compared at the end has no line for this call.
    adapter->ShowFullScreenVideoAd();
    EXPECT_TRUE(network.shows().empty()) << "not cached yet";
    network.AnswerCached(0);
    Frames();
    EXPECT_TRUE(adapter->fullScreenVideoAd->IsReady());
    adapter->ShowFullScreenVideoAd();
    EXPECT_EQ(network.shows().size(), 1u);
    EXPECT_TRUE(adapter->fullScreenVideoAd) << "held while it plays";
    // Closed with no Complete before it, so the adapter is told of a skip first and then of the
    // close.
    network.Close(0);
    Frames();
    EXPECT_FALSE(adapter->fullScreenVideoAd);
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"OnFullScreenAdLoad", "error: 广告已经加载",
                                        "OnFullScreenVideoCached", "fullScreenVideoAd show",
                                        "fullScreenVideoAd OnSkippedVideo", "fullScreenVideoAd close"}));
}

TEST_F(AdapterFormats, TheExpressFullScreenVideoIsDroppedAsItIsShown) {
    adapter->LoadExpressFullScreenVideoAd();
    adapter->LoadExpressFullScreenVideoAd();
    EXPECT_EQ(network.requests().size(), 2u) << "no guard on the express load";
    EXPECT_EQ(LastRequest().slot.codeId, UnionSDK::kExpressFullScreenVideoAdId);
    // Only the second request is answered; request 0 stays open and does not get in the way of the
    // show.
    AnswerReadyAd(1);
    adapter->ShowExpressFullScreenVideoAd();
    EXPECT_EQ(network.shows().size(), 1u);
    // No Close and no frame come between the show and this check, so the release happens inside
    // the show call itself. The plain full-screen video above is held until its close.
    EXPECT_FALSE(adapter->fullScreenVideoAd);
}

TEST_F(AdapterFormats, AnExpressBannerKeepsTheScreenWidthAndIsTakenAwayByADislike) {
    adapter->LoadExpressBannerAd();
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"error: SetExpressViewAcceptedSize:112.5"});
    ASSERT_TRUE(LastRequest().slot.expressViewSize);
    EXPECT_EQ(LastRequest().slot.expressViewSize->x, 750);
    // The height is 0.15 of the width: 750 * 0.15 = 112.5. That value is exact in binary, so
    // comparing floats with EXPECT_EQ is sound.
    EXPECT_EQ(LastRequest().slot.expressViewSize->y, 112.5f);
    EXPECT_EQ(LastRequest().format, AdFormat::ExpressBanner);
    network.AnswerAd(0);
    Frames();
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"error: OnExpressAdLoad"});
    ASSERT_TRUE(adapter->mExpressBannerAd);

    adapter->ShowExpressBannerAd();
    Frames();
    EXPECT_EQ(adapter->mExpressBannerAd->slideIntervalTime(), 30000);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].what, "express banner");
    // The render is reported before the show, and both lines carry the type number, 1 for the
    // banner.
    EXPECT_EQ(TakeLogs(), (std::vector<std::string>{"error: express OnAdViewRenderSucc,type:1",
                                                    "error: express OnAdShow,type:1"}));

    // The dislike handler is handed to the manager along with the ad. The test plays the player's
    // choice by calling it directly.
    ASSERT_TRUE(Shown()[0].dislike);
    Shown()[0].dislike->OnCancel();
    Shown()[0].dislike->OnRefuse();
    Shown()[0].dislike->OnSelected(0, "不感兴趣");
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"error: express dislike OnCancel", "error: express dislike onRefuse",
                                        "error: express dislike OnSelected:不感兴趣"}));
    EXPECT_FALSE(adapter->mExpressBannerAd);
    // The id comes from the show record because the adapter's own field is already null. One entry
    // after three calls means that only one of them removed the banner; the feed test below shows
    // that OnSelected alone is enough.
    EXPECT_EQ(network.nativeManager().destroyed(), std::vector<int>{Shown()[0].adId});
}

TEST_F(AdapterFormats, ExpressInterstitialAndFeedAdsAreKeptByTypeAndShownThroughTheManager) {
    adapter->LoadExpressInterstitialAd();
    adapter->LoadExpressFeedAd();
    EXPECT_EQ(network.requests()[0].slot.expressViewSize->x, 350);
    EXPECT_EQ(network.requests()[1].format, AdFormat::ExpressFeed);
    EXPECT_EQ(network.requests()[1].slot.orientation, AdOrientation::Horizontal);
    // Both answers are posted before a frame runs, so one Frames() delivers two ads and each must
    // find its own field.
    network.AnswerAd(0);
    network.AnswerAd(1);
    Frames();
    ASSERT_TRUE(adapter->mExpressInterstitialAd && adapter->mExpressFeedad);
    // The interstitial has no listener yet, but its render and show lines below prove that it has
    // one by the time it is shown.
    EXPECT_FALSE(adapter->mExpressInterstitialAd->interactionListener());
    EXPECT_TRUE(adapter->mExpressFeedad->interactionListener()) << "a feed ad gets its listener on arrival";
    TakeLogs();

    adapter->ShowExpressInterstitialAd();
    adapter->ShowExpressFeedAd();
    Frames();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].what, "express interstitial");
    EXPECT_EQ(Shown()[1].what, "express feed");
    // The type number tells the formats apart: 1 for the interstitial, 0 for the feed.
    EXPECT_EQ(TakeLogs(), (std::vector<std::string>{
                              "error: express OnAdViewRenderSucc,type:1", "error: express OnAdShow,type:1",
                              "error: express OnAdViewRenderSucc,type:0", "error: express OnAdShow,type:0"}));
    Shown()[1].dislike->OnSelected(1, "重复");
    EXPECT_FALSE(adapter->mExpressFeedad);
}

TEST_F(AdapterFormats, TheDownloadListenerLogsEachStage) {
    adapter->LoadRewardAd("945000001");
    network.AnswerAd(0);
    Frames();
    // Any ad with a download listener would do; the reward ad is the one loaded here. The assert
    // guards the direct calls that follow.
    const auto download = adapter->rewardAd->downloadListener();
    ASSERT_TRUE(download);
    TakeLogs();
    download->OnIdle();
    download->OnDownloadActive(100, 10, "a.apk", "A");
    download->OnDownloadPaused(100, 10, "a.apk", "A");
    download->OnDownloadFailed(100, 10, "a.apk", "A");
    download->OnDownloadFinished(100, "a.apk", "A");
    download->OnInstalled("a.apk", "A");
    // Six calls leave five lines, since OnIdle says nothing. Only the failure is logged as an
    // error, and the sizes and file names passed in appear in none of them.
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"下载中，点击下载区域暂停", "下载暂停，点击下载区域继续",
                                        "error: 下载失败，点击下载区域重新下载",
                                        "下载完成，点击下载区域重新下载", "安装完成，点击下载区域打开"}));
}
