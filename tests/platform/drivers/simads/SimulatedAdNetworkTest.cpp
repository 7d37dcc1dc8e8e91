// The simulated ad network: answers on game time, fails the first loads it is told to and every
// load asked for while the device is offline, plays a video in an overlay above every panel and
// reports what the viewer does with it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ads/AdNative.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdObjects.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/drivers/simads/SimulatedAdNetwork.h"
#include "platform/drivers/simads/SimulatedAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "support/DialogLayers.h"

namespace {
// One tick of game time. Answers land on whole frames: one due at 1.0 s is delivered a frame
// later, at 61/60 = 1.0167, which the journal prints as "1.02".
constexpr float kFrame = 1.0f / 60;

/// Writes down every call-back with the game time it arrived at ("1.02 load").
class Journal : public IRewardVideoAdListener,
                public IRewardAdInteractionListener,
                public IFullScreenVideoAdListener,
                public IFullScreenVideoAdInteractionListener,
                public ISplashAdListener,
                public INativeAdListener,
                public IExpressAdListener,
                public IExpressAdInteractionListener {
public:
    // Entries stay in arrival order across all the listener interfaces, so one comparison checks
    // both what was called and in which order. Tests clear it between phases.
    std::vector<std::string> lines;
    // The last ads delivered, held weakly (an ad holds its listener, this journal).
    std::weak_ptr<RewardVideoAd> reward;
    std::weak_ptr<FullScreenVideoAd> fullScreen;
    std::weak_ptr<ExpressAd> express;

    // Code and text both go into the line, so a test that compares it pins down the exact error as
    // well as its time.
    void OnError(int code, const std::string& message) override {
        Note("error " + std::to_string(code) + " " + message);
    }
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override {
        reward = ad;
        Note("load");
    }
    void OnRewardVideoCached() override { Note("cached"); }
    void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>) override { Note("express reward load"); }
    void OnAdShow() override { Note("show"); }
    void OnAdVideoBarClick() override { Note("bar click"); }
    void OnAdClose() override { Note("close"); }
    void OnVideoComplete() override { Note("complete"); }
    void OnVideoError() override { Note("video error"); }
    void OnRewardVerify(bool verify, int amount, const std::string& name) override {
        Note(std::string("verify ") + (verify ? "true " : "false ") + std::to_string(amount) + " " + name);
    }
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) override {
        fullScreen = ad;
        Note("load");
    }
    void OnFullScreenVideoCached() override { Note("cached"); }
    void OnSkippedVideo() override { Note("skipped"); }
    void OnSplashAdLoad(std::shared_ptr<SplashAd>) override { Note("splash load"); }
    void OnNativeAdLoad(std::vector<std::shared_ptr<NativeAd>> ads) override {
        Note("native load " + std::to_string(ads.size()));
    }
    // Only the first ad is kept. The emptiness check matters because front() on an empty vector is
    // undefined; an empty answer would still be noted, with a count of 0.
    void OnExpressAdLoad(std::vector<std::shared_ptr<ExpressAd>> ads) override {
        if (!ads.empty()) express = ads.front();
        Note("express load " + std::to_string(ads.size()));
    }
    void OnAdClicked(ExpressAd&) override { Note("express clicked"); }
    // The express overloads share names with the video call-backs and differ only by the ExpressAd
    // argument, so their lines carry "express" to keep the two apart.
    void OnAdShow(ExpressAd&) override { Note("express show"); }
    void OnAdViewRenderError(ExpressAd&, int, const std::string&) override { Note("express render error"); }
    // The casts drop the fraction: a 750 x 112.5 banner is written as "750x112".
    void OnAdViewRenderSucc(ExpressAd&, float w, float h) override {
        Note("express rendered " + std::to_string(static_cast<int>(w)) + "x" +
             std::to_string(static_cast<int>(h)));
    }
    void OnAdClose(ExpressAd&) override { Note("express close"); }

private:
    // The stamp ends in the line's first space. Tests that don't care about the time cut there, so
    // "1.02 load" becomes "load"; keep that separator if the format changes.
    void Note(const std::string& what) {
        char time[16];
        std::snprintf(time, sizeof time, "%.2f ", Time::time());
        lines.push_back(time + what);
    }
};

// Gives each test an engine, a loader and a journal, but no network: a test calls Network() first,
// with MakeDialog() before it if the overlay should find a Dialog. Time moves only when a test
// ticks the engine, so the expected times are repeatable.
class SimulatedAds : public ::testing::Test {
protected:
    // The switch belongs to Debug and not to the fixture, so it outlives a test and TearDown has
    // to turn it back on.
    void SetUp() override { Debug::SetConsoleOutput(false); }
    void TearDown() override {
        Debug::SetConsoleOutput(true);
    }

    /// Times in seconds: load, cache, video.
    static SimulatedAdSettings Timing(double load, double cache, double video, int failLoads = 0) {
        // Fields not set here, such as complete and autoClose, keep their defaults; a test that
        // needs others changes the returned copy before passing it to Network().
        SimulatedAdSettings settings;
        settings.loadSeconds = load;
        settings.cacheSeconds = cache;
        settings.videoSeconds = video;
        settings.failLoads = failLoads;
        return settings;
    }
    // Replaces the network of an earlier call, which lets a test go through several settings. The
    // argument is a copy, so setting the tag leaves the caller's settings alone; the close button
    // is later expected to carry that same tag.
    SimulatedAdNetwork& Network(SimulatedAdSettings settings = {}) {
        settings.uiTag = "ClickUI";
        network = std::make_unique<SimulatedAdNetwork>(engine.mainThread(), settings);
        // emplace ends the previous installation before it makes the new one, so two installations
        // never overlap.
        networkInstalled.emplace(network.get());
        return *network;
    }
    /// The board scene's UI layers with a panel open on the top one.
    static void MakeDialog() {
        MakeDialogLayers();
        // The panel sits inside the top layer and its centre is (375, 667), the point the tests
        // press. Without an overlay above it, that press would be the panel's.
        GameObject* panel =
            GameObject::Create("GameOverPanel", GameObject::Find("Dialog/DialogRoot_2/UIPanelParent"));
        panel->AddComponent<Image>()->size = {750, 1334};
    }
    // Runs whole frames, so it can end up to one frame past t, and does nothing if t has already
    // passed. The small slack keeps rounding in the summed frame times from adding an extra frame.
    void RunUntil(double t) {
        while (engine.time() + 1e-9 < t) engine.Tick(kFrame);
    }
    /// Presses and releases on the object, then lets the network's answers arrive.
    void Click(GameObject* object) {
        // Aims at the centre of the object's rectangle on screen, so whatever lies on top at that
        // point gets the press, as with a real finger.
        const Rect r = object->GetComponent<Graphic>()->ScreenRect();
        engine.input().QueuePointerDown({r.x + r.w / 2, r.y + r.h / 2});
        // Press and release each get a frame of their own. The third tick is for call-backs raised
        // by the release, which arrive a frame later; a whole click therefore takes 3/60 = 0.05 s.
        engine.Tick(kFrame);
        engine.input().QueuePointerUp();
        engine.Tick(kFrame);
        engine.Tick(kFrame);
    }
    /// A ready rewarded ad from the network, the overlay's dialog made.
    std::shared_ptr<RewardVideoAd> ReadyAd(const std::string& slot = "945000001") {
        // Needs Network() to have been called, since the wait is worked out from that network's
        // settings. The result is null if no ad was delivered or it no longer exists.
        AdSlot request;
        request.codeId = slot;
        request.rewardName = "金币";
        request.rewardAmount = 1;
        loader.LoadRewardVideoAd(request, journal);
        // The extra 0.1 s is six frames, enough to cover the one-frame delay with which answers
        // are delivered.
        RunUntil(engine.time() + network->settings().loadSeconds + network->settings().cacheSeconds + 0.1);
        // Drops the load and cached lines, so that a test's journal starts with what the show
        // itself causes.
        journal->lines.clear();
        std::shared_ptr<RewardVideoAd> ad = journal->reward.lock();
        if (ad) ad->SetRewardAdInteractionListener(journal);
        return ad;
    }

    // Members are destroyed in reverse order: the installation ends before the network dies, and
    // the network goes before the engine whose main-thread queue it was given. Keep this order.
    Engine engine;
    std::unique_ptr<SimulatedAdNetwork> network;
    std::optional<ServiceInstall<AdNetwork>> networkInstalled;
    HeadlessDevice device;  ///< installed only by the tests of the offline device
    AdNative loader;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};
}  // namespace

// With a load time of 1.0 s and a cache time of 0.5 s the answers are due at 1.0 and 1.5, and are
// heard one frame later at 1.0167 and 1.5167.
TEST_F(SimulatedAds, ALoadAnswersAfterTheLoadTimeAndItsVideoIsCachedLater) {
    Network(Timing(1.0, 0.5, 5.0));
    AdSlot slot;
    slot.codeId = "945000001";
    loader.LoadRewardVideoAd(slot, journal);
    engine.Tick(kFrame);
    EXPECT_TRUE(journal->lines.empty()) << "never inside the call, nor before its time";
    RunUntil(2.0);
    // Each answer is due at its time and reaches the listener at the start of the next frame.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"1.02 load", "1.52 cached"}));
    std::shared_ptr<RewardVideoAd> ad = journal->reward.lock();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->slot().codeId, "945000001");
    EXPECT_FALSE(ad->IsReady()) << "the game sets the flag when it hears \"cached\"";
}

// Three loads are asked for in the same frame with two set to fail. The failures go to the first
// two in order of asking, and a failed load gets no cached call: 0.5 + 1/60 gives 0.52 and 0.75 +
// 1/60 gives 0.77.
TEST_F(SimulatedAds, TheFirstFailLoadsRequestsAreAnsweredWithAnError) {
    Network(Timing(0.5, 0.25, 5.0, 2));
    for (int i = 0; i < 3; ++i) loader.LoadRewardVideoAd(AdSlot{}, journal);
    RunUntil(1.0);
    const std::string error = "0.52 error 20001 simulated network: no ad filled";
    EXPECT_EQ(journal->lines, (std::vector<std::string>{error, error, "0.52 load", "0.77 cached"}));
}

TEST_F(SimulatedAds, ALoadAskedForWhileTheDeviceIsOfflineFailsWithANetworkErrorAfterTheLoadTime) {
    // A local, so the device is uninstalled when the test body ends, before the fixture destroys
    // it.
    ServiceInstall<DeviceServices> installed(&device);
    Network(Timing(0.5, 0.25, 5.0));
    loader.LoadRewardVideoAd(AdSlot{}, journal);  // asked online: the answer comes whatever happens
    ASSERT_TRUE(device.SetNetworkOverride("offline"));
    // Whether a load fails is settled when it is asked for, not when it is answered. Both kinds of
    // load asked for offline get the same error, after the normal load time.
    loader.LoadRewardVideoAd(AdSlot{}, journal);
    loader.LoadSplashAd(AdSlot{}, journal);
    RunUntil(0.3);
    ASSERT_TRUE(device.SetNetworkOverride(""));  // back before the answers: they failed already
    RunUntil(1.0);
    const std::string error = "0.52 error -2 simulated network: no network connection";
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"0.52 load", error, error, "0.77 cached"}));

    journal->lines.clear();
    // Asked for at about 1.0 s, this load is due at 1.5 and its cache at 1.75, so both fit before
    // 2.0. Only the endings are compared.
    loader.LoadRewardVideoAd(AdSlot{}, journal);
    RunUntil(2.0);
    ASSERT_EQ(journal->lines.size(), 2u) << "online again";
    EXPECT_TRUE(journal->lines[0].ends_with(" load"));
    EXPECT_TRUE(journal->lines[1].ends_with(" cached"));
}

TEST_F(SimulatedAds, AShowPutsAVideoAboveEveryPanelAndTheCloseButtonEndsIt) {
    MakeDialog();
    Network(Timing(1.0, 0.5, 5.0));
    std::shared_ptr<RewardVideoAd> ad = ReadyAd();
    ASSERT_TRUE(ad);
    // Later times are counted from here, because ReadyAd() has already used up game time.
    const double shownAt = engine.time();
    ad->ShowRewardVideoAd();

    // No tick comes between the show and this lookup: the overlay must exist as soon as the call
    // returns.
    GameObject* overlay = GameObject::Find("Dialog/SimulatedAd");
    ASSERT_NE(overlay, nullptr);
    GameObject* dialog = GameObject::Find("Dialog");
    EXPECT_EQ(dialog->transform().GetChild(dialog->transform().childCount() - 1), overlay)
        << "the overlay is the last child of Dialog, drawn above every layer";
    const Vector2 middle{375, 667};
    EXPECT_TRUE(CanvasSpace::IsUnderCanvas(*overlay));
    Graphic* hit = engine.eventSystem().Raycast(middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->gameObject().name(), "GameOverPanel") << "a press in the middle lands on the ad";
    GameObject* close = GameObject::Find("Dialog/SimulatedAd/closeBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->tag(), "ClickUI");
    EXPECT_NE(close->GetComponent<Button>(), nullptr);
    Text* countdown = GameObject::Find("Dialog/SimulatedAd/countdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "5 秒后获得奖励");

    // Two of the five seconds have gone, so the text counts down to 3. The same Text object is
    // read again, so the overlay must update it and not replace it.
    RunUntil(shownAt + 2.0);
    EXPECT_EQ(countdown->text, "3 秒后获得奖励");
    RunUntil(shownAt + 6.0);
    char complete[32];
    // The end is due 5 s after the show and is heard a frame later. Completion and reward share
    // that frame, completion first.
    std::snprintf(complete, sizeof complete, "%.2f ", shownAt + 5.0 + kFrame);
    ASSERT_EQ(journal->lines.size(), 3u);
    EXPECT_TRUE(journal->lines[0].ends_with(" show"));
    EXPECT_EQ(journal->lines[1], std::string(complete) + "complete");
    EXPECT_EQ(journal->lines[2], std::string(complete) + "verify true 1 金币");
    EXPECT_EQ(GameObject::Find("Dialog/SimulatedAd"), overlay) << "it waits for the viewer to close it";
    EXPECT_EQ(countdown->text, "奖励已发放，可以关闭");

    Click(close);
    EXPECT_EQ(GameObject::Find("Dialog/SimulatedAd"), nullptr);
    ASSERT_EQ(journal->lines.size(), 4u);
    EXPECT_TRUE(journal->lines[3].ends_with(" close"));
    // A further second of frames would bring out a second close if the overlay or the network
    // still had one pending.
    RunUntil(engine.time() + 1);
    EXPECT_EQ(journal->lines.size(), 4u) << "a show ends once";
}

TEST_F(SimulatedAds, TheViewerCanEndTheVideoEarlyOrHaveItCloseByItself) {
    struct Case {
        const char* name;
        bool complete, autoClose;
        double clickAt;  // seconds after the show; < 0: no click
        std::vector<std::string> events;
        double over;  // seconds after the show by which the overlay is gone
    };
    // A click at 2.0 s takes 0.05 s, so the overlay is gone by 2.1. The viewer who gives up leaves
    // at half of 5 s, 2.5, so by 2.6. Closing by itself follows the end at 5.0, so by 5.1.
    const Case cases[] = {
        {"closed by the viewer before the end", true, false, 2.0, {"show", "close"}, 2.1},
        {"the simulated viewer gives up halfway", false, false, -1, {"show", "close"}, 2.6},
        {"closed right after the end",
         true,
         true,
         -1,
         {"show", "complete", "verify true 1 金币", "close"},
         5.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDialog();
        SimulatedAdSettings settings = Timing(1.0, 0.5, 5.0);
        settings.complete = c.complete;
        settings.autoClose = c.autoClose;
        Network(settings);
        // A new journal for each case, so a late call-back from the previous case's ad can't show
        // up in this one.
        journal = std::make_shared<Journal>();
        std::shared_ptr<RewardVideoAd> ad = ReadyAd();
        const double shownAt = engine.time();
        ad->ShowRewardVideoAd();
        if (c.clickAt >= 0) {
            RunUntil(shownAt + c.clickAt);
            Click(GameObject::Find("Dialog/SimulatedAd/closeBtn"));
        }
        RunUntil(shownAt + c.over);
        EXPECT_EQ(GameObject::Find("Dialog/SimulatedAd"), nullptr);
        // Runs past the video's full 5 s, so a completion or reward sent after an early close
        // would be caught.
        RunUntil(shownAt + 7);
        std::vector<std::string> events;
        for (const std::string& line : journal->lines) events.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(events, c.events);
        // The next case builds its own Dialog and finds objects by path, so the old one has to be
        // gone first; a frame is run after the Destroy.
        Destroy(GameObject::Find("Dialog"));
        engine.Tick(kFrame);
    }
}

TEST_F(SimulatedAds, WithoutADialogTheOverlayBringsACanvasOfItsOwn) {
    Network();
    ReadyAd()->ShowRewardVideoAd();
    GameObject* overlay = GameObject::Find("SimulatedAd");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().parent(), nullptr);
    EXPECT_NE(overlay->GetComponent<Canvas>(), nullptr);
    // This test makes no panel, so the hit in the middle shows that the overlay's own canvas takes
    // presses.
    EXPECT_NE(engine.eventSystem().Raycast({375, 667}), nullptr);
}

TEST_F(SimulatedAds, ATapOnTheVideoIsReportedAsABarClick) {
    MakeDialog();
    Network();
    ReadyAd()->ShowRewardVideoAd();
    Click(GameObject::Find("Dialog/SimulatedAd/video"));
    // Exactly two lines, the show and the bar click: the tap is reported without closing the ad.
    ASSERT_EQ(journal->lines.size(), 2u);
    EXPECT_TRUE(journal->lines[1].ends_with(" bar click"));
}

TEST_F(SimulatedAds, TheOtherFormatsLoadAndShowTheSameWay) {
    MakeDialog();
    SimulatedAdNetwork& ads = Network(Timing(0.5, 0.25, 3.0));
    AdSlot banner;
    // The half unit is on purpose visible later: the journal cuts 112.5 down to 112.
    banner.expressViewSize = Vector2{750, 112.5f};
    loader.LoadFullScreenVideoAd(AdSlot{}, journal);
    loader.LoadSplashAd(AdSlot{}, journal);
    loader.LoadNativeAd(AdSlot{}, journal);
    loader.LoadExpressBannerAd(banner, journal);
    RunUntil(1.0);
    // Four answers fall due together and arrive in the order they were asked for. Only the video
    // format has a cached step, 0.25 s later.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"0.52 load", "0.52 splash load", "0.52 native load 1",
                                                        "0.52 express load 1", "0.77 cached"}));
    journal->lines.clear();

    // A full-screen video plays in the same overlay; closed before its end, it was skipped.
    std::shared_ptr<FullScreenVideoAd> video = journal->fullScreen.lock();
    ASSERT_TRUE(video);
    video->SetFullScreenVideoAdInteractionListener(journal);
    video->ShowFullScreenVideoAd();
    ASSERT_NE(GameObject::Find("Dialog/SimulatedAd"), nullptr);
    // One second into a three-second video, so the close below counts as a skip and no completion
    // is reported.
    RunUntil(engine.time() + 1);
    Click(GameObject::Find("Dialog/SimulatedAd/closeBtn"));
    std::vector<std::string> events;
    for (const std::string& line : journal->lines) events.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(events, (std::vector<std::string>{"show", "skipped", "close"}));
    journal->lines.clear();

    // Express ads go through the Android native-ad manager, which records them.
    std::shared_ptr<NativeAdManager> manager = AdSdk::GetNativeAdManager();
    std::shared_ptr<ExpressAd> express = journal->express.lock();
    ASSERT_TRUE(manager && express);
    manager->ShowExpressBannerAd(AdSdk::CurrentActivity(), express, journal, nullptr);
    manager->DestroyExpressAd(express);
    // The listener hears nothing until a frame has run. Rendered comes before show, although the
    // ad was destroyed right after it was shown.
    engine.Tick(kFrame);
    ASSERT_EQ(ads.nativeManager().shown().size(), 1u);
    EXPECT_EQ(ads.nativeManager().shown()[0].what, "express banner");
    EXPECT_EQ(ads.nativeManager().shown()[0].activity, "SimulatedActivity");
    EXPECT_EQ(ads.nativeManager().destroyed(), std::vector<int>{express->id()});
    ASSERT_EQ(journal->lines.size(), 2u);
    EXPECT_TRUE(journal->lines[0].ends_with("express rendered 750x112"));
    EXPECT_TRUE(journal->lines[1].ends_with("express show"));
}

TEST_F(SimulatedAds, ANetworkThatGoesAwayTakesItsOverlayAndPendingAnswersWithIt) {
    MakeDialog();
    Network();
    ReadyAd()->ShowRewardVideoAd();
    // Leaves a load unanswered when the network is destroyed, so that there is a pending answer to
    // be dropped.
    loader.LoadRewardVideoAd(AdSlot{}, journal);
    journal->lines.clear();
    // The installation has to end before the network is deleted, or the service would still point
    // at a dead object.
    networkInstalled.reset();
    network.reset();
    RunUntil(engine.time() + 10);
    EXPECT_EQ(GameObject::Find("Dialog/SimulatedAd"), nullptr);
    // The network's own scene object must go as well as the overlay.
    EXPECT_EQ(GameObject::Find("SimulatedAdNetwork"), nullptr);
    // The show callback was already on its way; nothing after it arrives.
    for (const std::string& line : journal->lines) EXPECT_TRUE(line.ends_with(" show")) << line;
}
