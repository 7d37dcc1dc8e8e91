// The ad adapter over the by-hand network: what it requests, what the player is told, what it logs,
// and when the reward is raised.
#include "ads/AdFixture.h"
#include "ads/AdManager.h"
#include "ads/UnionSDK.h"

namespace {
// The expected log lines below spell this id out in full, so changing it here means changing them
// too.
constexpr const char* kSlot = "945000001";
// The same tip covers two cases on Android: no ad held, and an ad held whose video is not cached
// yet.
constexpr const char* kLoadingTip = "广告播正在加载中...";

// These tests go through AdManager, which keeps an adapter per slot, and count the reward events
// raised. The base fixture's default device is Android; the iOS test switches before its first
// call.
class Adapter : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        MakeDialog();
        events.Listen(true);
    }
    // Looks the adapter up afresh on each call. A pointer kept from it must not be used after its
    // game object is destroyed.
    UnionSDK* Slot() { return AdManager::Instance()->GetUnion(kSlot); }
    void Show() { AdManager::Instance()->ShowReward(kSlot); }
    void Load() { AdManager::Instance()->LoadReward(kSlot); }
    /// Android: a ready ad in the slot, and the log so far dropped.
    void ReadyAd() {
        // The slot must be empty first: a held ad makes the load refused, and the id worked out
        // next would then be that of an older request. With one request made, the id is 1 - 1 = 0.
        Load();
        AnswerReadyAd(static_cast<int>(network.requests().size()) - 1);
        // A failed assert leaves only this helper, not the calling test, so the test would run on
        // with the logs and tips still in place.
        ASSERT_TRUE(Slot()->rewardAd && Slot()->rewardAd->IsReady());
        TakeLogs();
        TakeTips();
    }

    AdEvents events;
};
}  // namespace

// Three shows meet the slot in three states: empty, held and cached. The first tips and loads, the
// second only tips, and the third plays without a tip.
TEST_F(Adapter, AndroidShowWithNoAdTipsAndLoadsOnceThenOnlyTipsUntilTheVideoIsCached) {
    Show();
    EXPECT_EQ(TakeTips(), std::vector<std::string>{kLoadingTip});
    ASSERT_EQ(network.requests().size(), 1u);
    const AdSlot& slot = network.requests()[0].slot;
    EXPECT_EQ(slot.codeId, kSlot);
    EXPECT_TRUE(slot.supportDeepLink);
    EXPECT_EQ(slot.imageWidth, 750);
    EXPECT_EQ(slot.imageHeight, 1334);
    EXPECT_EQ(slot.rewardName, "金币");
    EXPECT_EQ(slot.rewardAmount, 1);
    EXPECT_EQ(slot.userId, "");
    EXPECT_EQ(slot.mediaExtra, "") << "the Android request carries no media extra";
    EXPECT_FALSE(slot.expressViewSize);
    EXPECT_EQ(slot.orientation, AdOrientation::Vertical);
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"error: 加载广告 ID 945000001"});
    EXPECT_GE(network.permissionRequests(), 1) << "the loader asks for the SDK's permissions";

    network.AnswerAd(0);
    EXPECT_FALSE(Slot()->rewardAd) << "the answer is posted, not delivered inside the network's call";
    Frames();
    ASSERT_TRUE(Slot()->rewardAd);
    EXPECT_FALSE(Slot()->rewardAd->IsReady());
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"OnRewardVideoAdLoad"});

    Show();  // held but not cached
    EXPECT_EQ(TakeTips(), std::vector<std::string>{kLoadingTip});
    // Still one request: an ad that is held but not cached stops the show from loading another.
    EXPECT_EQ(network.requests().size(), 1u);
    EXPECT_TRUE(network.shows().empty());

    network.AnswerCached(0);
    Frames();
    EXPECT_TRUE(Slot()->rewardAd->IsReady());
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"OnRewardVideoCached", "945000001  DefaultAdHandle 广告加载完成"}));
    Show();
    EXPECT_TRUE(TakeTips().empty());
    EXPECT_EQ(network.shows().size(), 1u);
}

TEST_F(Adapter, ALoadWhileAnAdIsHeldIsRefusedWithoutARequest) {
    Load();
    network.AnswerAd(0);
    Frames();
    TakeLogs();
    Load();
    // The line naming the slot id is absent, so the refusal comes before a request is even
    // announced.
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"error: 广告已经加载"});
    EXPECT_EQ(network.requests().size(), 1u);
}

TEST_F(Adapter, ALoadErrorIsLoggedAndTheNextShowRetries) {
    Load();
    network.AnswerError(0, 40001, "no fill");
    Frames();
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"error: 加载广告 ID 945000001", "error: OnRewardError: no fill"}));
    EXPECT_FALSE(Slot()->rewardAd);
    // The error left the slot empty, so this show takes the same path as a first one: a tip and a
    // second request.
    Show();
    EXPECT_EQ(TakeTips(), std::vector<std::string>{kLoadingTip});
    EXPECT_EQ(network.requests().size(), 2u);
}

TEST_F(Adapter, TheVideosEndGrantsTheRewardEvenWhenVerificationSaysFalseAndTheCloseLoadsTheNextAd) {
    ReadyAd();
    Show();
    Frames();
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"945000001  DefaultAdHandle 广告显示",
                                        "error: OnAdShow 广告ID == 945000001", "rewardVideoAd show"}));
    EXPECT_TRUE(Slot()->rewardAd) << "Android holds the ad while it plays";
    EXPECT_EQ(events.reward, 0);

    // The reward hangs on the video's end, not on the verification. The false flag reaches the log
    // as verify:False, while the event is still raised.
    network.Complete(0, /*rewardVerify=*/false);
    Frames();
    EXPECT_EQ(events.reward, 1);
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"error: OnVideoComplete 广告ID == 945000001",
                                        "DefaultAdHandle 奖励用户 广告ID 945000001", "rewardVideoAd complete",
                                        "verify:False amount:1 name:金币"}));

    network.Close(0);
    Frames();
    // The order matters: the ad is dropped before the reload. Were it still held, the last line
    // would be the refusal and no second request would go out.
    EXPECT_EQ(TakeLogs(), (std::vector<std::string>{
                              "945000001  DefaultAdHandle 广告关闭", "rewardVideoAd close",
                              "error: OnAdClose 广告ID == 945000001", "error: 加载广告 ID 945000001"}));
    EXPECT_FALSE(Slot()->rewardAd);
    ASSERT_EQ(network.requests().size(), 2u);
    EXPECT_EQ(network.requests()[1].slot.codeId, kSlot);
    EXPECT_EQ(events.reward, 1);
}

TEST_F(Adapter, ClosingBeforeTheEndGrantsNothingAndLoadsTheNextAd) {
    ReadyAd();
    Show();
    // All three are called before a frame runs. The close ends the show, so the Complete after it
    // finds nothing to report and no reward is raised.
    network.ClickBar(0);
    network.Close(0);
    network.Complete(0);  // too late: the show is over
    Frames();
    EXPECT_EQ(events.reward, 0);
    EXPECT_TRUE(Logged("rewardVideoAd bar click"));
    EXPECT_FALSE(Slot()->rewardAd);
    EXPECT_EQ(network.requests().size(), 2u);
}

TEST_F(Adapter, ALaterLoadKeepsTheFirstSlotOnAndroidAndAsksForTheGivenOneOnIos) {
    UnionSDK* adapter = Slot();
    adapter->LoadRewardAd(kSlot);
    // The log names the id passed in, while the request carries the one remembered from the first
    // load, as mRewardAdId shows below.
    adapter->LoadRewardAd("945000009");  // nothing held yet: it is sent
    EXPECT_EQ(TakeLogs(),
              (std::vector<std::string>{"error: 加载广告 ID 945000001", "error: 加载广告 ID 945000009"}));
    adapter->LoadExpressRewardAd("945000009");
    EXPECT_EQ(TakeLogs(), std::vector<std::string>{"error: 加载 广告ID 945000009"});
    ASSERT_EQ(network.requests().size(), 3u);
    EXPECT_EQ(network.requests()[1].slot.codeId, kSlot) << "Android asks for the remembered slot";
    EXPECT_EQ(network.requests()[2].slot.codeId, "945000009") << "iOS asks for the given one";
    EXPECT_EQ(network.requests()[2].slot.mediaExtra, "media_extra");
    EXPECT_EQ(adapter->mRewardAdId, kSlot);

    // The handler is the first load's: its lines name the first slot.
    AnswerReadyAd(1);
    EXPECT_TRUE(Logged("945000001  DefaultAdHandle 广告加载完成"));
}

TEST_F(Adapter, DisposeAdsDropsAReadyAdSoTheNextShowLoadsAgain) {
    ReadyAd();
    Slot()->DisposeAds();
    EXPECT_FALSE(Slot()->rewardAd);
    Show();
    // A disposed ad leaves the slot as if nothing had been loaded: a tip and a new request, and
    // the ready video is never shown.
    EXPECT_EQ(TakeTips(), std::vector<std::string>{kLoadingTip});
    EXPECT_EQ(network.requests().size(), 2u);
    EXPECT_TRUE(network.shows().empty());
}

// The same three states as on Android, with different answers: empty gives an error line and a
// load, held gives silence, and cached plays and empties the slot at once.
TEST_F(Adapter, IosShowsOnlyAReadyAdAndDropsItAtOnce) {
    UseDevice(RunningPlatform::IOS, 2);
    Show();  // nothing loaded: an error line and a load, no tip
    EXPECT_TRUE(TakeTips().empty());
    EXPECT_EQ(TakeLogs(), (std::vector<std::string>{"error: 请先加载广告", "error: 加载 广告ID 945000001"}));
    ASSERT_EQ(network.requests().size(), 1u);
    EXPECT_EQ(network.requests()[0].slot.mediaExtra, "media_extra");

    network.AnswerAd(0);
    Frames();
    TakeLogs();
    Show();  // loaded, not cached: nothing at all
    EXPECT_TRUE(TakeTips().empty());
    EXPECT_TRUE(TakeLogs().empty());
    EXPECT_EQ(network.requests().size(), 1u);
    EXPECT_TRUE(network.shows().empty());

    network.AnswerCached(0);
    Frames();
    Show();
    EXPECT_EQ(network.shows().size(), 1u);
    EXPECT_FALSE(Slot()->rewardAd) << "iOS lets go of the ad as it shows it";

    // The adapter no longer holds the ad, yet its callbacks still arrive: the end raises the
    // reward and the close loads the next ad.
    network.Complete(0);
    network.Close(0);
    Frames();
    EXPECT_EQ(events.reward, 1);
    ASSERT_EQ(network.requests().size(), 2u);
    EXPECT_EQ(network.requests()[1].slot.mediaExtra, "") << "the reload after a close is the Android one";
}

TEST_F(Adapter, CallBacksForAnAdapterThatIsGoneOnlyLog) {
    ReadyAd();
    Show();
    Destroy(&Slot()->gameObject());
    // Runs before the callbacks so that the adapter is gone when they come. The ad is still
    // playing on the network's side and can report its end and close.
    Frames();
    network.Complete(0);
    network.Close(0);
    Frames();
    // Both results of a finished show need the adapter: without it the end raises no reward and
    // the close requests no new ad, so the count stays at ReadyAd's one request.
    EXPECT_EQ(events.reward, 0);
    EXPECT_EQ(network.requests().size(), 1u);
}
