// The reward dispatcher: a reward becomes the power-up event of the last request, raised once on
// the dispatcher's next every-frame step.
#include "ads/AdFixture.h"
#include "ads/AdManager.h"
#include "ads/NxAdManager.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"

namespace {
class Dispatcher : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        MakeDialog();
        dispatcher = GameObject::Create("NxAdManager")->AddComponent<NxAdManager>();
        // Listens to the power-up events alone, which leaves the dispatcher as the listener to the
        // reward event that the tests raise.
        events.Listen(false);
        Frames();  // its first frame
        // Drops the start-up lines, because a later test compares the complete log.
        TakeLogs();
    }
    static void Reward() { NxDelegateMgr::Instance().adCallBackEvent.Invoke(); }
    int Raised() const { return events.changeBall + events.omnipotenBall + events.fruitKnife; }

    NxAdManager* dispatcher = nullptr;
    AdEvents events;
};
}  // namespace

// The fixture's device is Android. The order matters to other tests too: request 0 is the
// change-ball slot's.
TEST_F(Dispatcher, PreloadsTheThreeAndroidSlotsInOrderWhenCreated) {
    ASSERT_EQ(network.requests().size(), 3u);
    EXPECT_EQ(network.requests()[0].slot.codeId, GameConstData::rewardAdId_1());
    EXPECT_EQ(network.requests()[1].slot.codeId, GameConstData::rewardAdId_2());
    EXPECT_EQ(network.requests()[2].slot.codeId, GameConstData::rewardAdId_3());
}

TEST_F(Dispatcher, EachRecordedPositionRaisesItsOwnEventOnTheNextStep) {
    struct Case {
        PlayAdPositionType position;
        int changeBall, omnipotenBall, fruitKnife;
        std::vector<std::string> logs;
        PlayAdPositionType curAfter;  // curPlayAdPositionType once the handler returns
    };
    const Case cases[] = {
        {PlayAdPositionType::ChangeBall, 1, 0, 0, {"广告回调123", "换球回调"}, PlayAdPositionType::None},
        {PlayAdPositionType::OmnipotenBall, 0, 1, 0, {"广告回调123"}, PlayAdPositionType::None},
        {PlayAdPositionType::FruitKnife, 0, 0, 1, {"广告回调123"}, PlayAdPositionType::None},
        // A reward with no request: the log line only.
        {PlayAdPositionType::None, 0, 0, 0, {"广告回调123"}, PlayAdPositionType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // The dispatcher and the counters were registered with the old hub, so both are registered
        // again below. Without that the reward would reach nobody.
        NxDelegateMgr::ReleaseInstance();  // a fresh hub for each case
        dispatcher->OnRegisterEvents();
        // Resets the counts in place; the object keeps the address that its listeners are bound
        // to.
        events = {};
        events.Listen(false);
        GameData::playAdPositionTypeTemp() = c.position;
        Reward();
        EXPECT_EQ(TakeLogs(), c.logs);
        // Checked before a frame has run: the current position must already read None when the
        // reward call returns, even though the event is still to come.
        EXPECT_EQ(GameData::curPlayAdPositionType(), c.curAfter);
        EXPECT_EQ(Raised(), 0) << "nothing is raised inside the SDK's call-back";
        // One frame is the dispatcher's next step, where the waiting reward becomes its event.
        Frames();
        EXPECT_EQ(events.changeBall, c.changeBall);
        EXPECT_EQ(events.omnipotenBall, c.omnipotenBall);
        EXPECT_EQ(events.fruitKnife, c.fruitKnife);
        EXPECT_EQ(GameData::playAdPositionTypeTemp(), c.position) << "the request's position is kept";
    }
}

TEST_F(Dispatcher, TwoRewardsBeforeTheNextStepRaiseOneEvent) {
    GameData::playAdPositionTypeTemp() = PlayAdPositionType::OmnipotenBall;
    // Rewards that arrive between two steps are not added up: the second falls together with the
    // first, and one step raises one event for both.
    Reward();
    Reward();
    Frames();
    EXPECT_EQ(events.omnipotenBall, 1);
    // Further frames show that the second reward was not merely delayed.
    Frames(3);
    EXPECT_EQ(Raised(), 1);
    Reward();  // no new request: the same power-up again
    Frames();
    EXPECT_EQ(events.omnipotenBall, 2);
}

TEST_F(Dispatcher, TheRewardIsForTheLastRequestWhicheverSlotItCameFrom) {
    AnswerReadyAd(0);  // the change-ball slot
    MyTool::ShowReward(GameConstData::rewardAdId_1(), PlayAdPositionType::ChangeBall);
    ASSERT_EQ(network.shows().size(), 1u);
    // This slot has no ad yet, so nothing new is shown, but the call still records FruitKnife over
    // ChangeBall. When the first slot's ad completes below, the reward therefore goes to the fruit
    // knife: the position counts, not the slot.
    MyTool::ShowReward(GameConstData::rewardAdId_3(), PlayAdPositionType::FruitKnife);  // still loading
    EXPECT_EQ(TakeTips(), std::vector<std::string>{"广告播正在加载中..."});
    // Show 0 is the change-ball ad, the one show that was started.
    network.Complete(0);
    Frames();
    EXPECT_EQ(events.fruitKnife, 1);
    EXPECT_EQ(events.changeBall, 0);
}

TEST_F(Dispatcher, ItStopsListeningWhenDestroyed) {
    Destroy(&dispatcher->gameObject());
    Frames();
    // The event can be empty because the fixture's counters never joined it; the dispatcher was
    // its listener here, and the frame above let its destruction take effect.
    EXPECT_TRUE(NxDelegateMgr::Instance().adCallBackEvent.empty());
}
