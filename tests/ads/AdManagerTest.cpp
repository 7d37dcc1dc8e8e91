// The ad cache: one adapter object per slot, the Android / iOS / desktop choice, and a new cache
// after every scene load.
#include "ads/AdFixture.h"
#include "ads/AdManager.h"
#include "framework/GameSession.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/assets/SceneManager.h"
#include "support/TestAssets.h"

namespace {
class AdCache : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        MakeDialog();
    }
    // Reads the manager's children afresh on each call, so a test can compare the adapter objects
    // before and after a step.
    static std::vector<GameObject*> Holders() {
        std::vector<GameObject*> holders;
        for (GameObject* child : AdManager::Instance()->gameObject().transform().children())
            if (child->name().starts_with("UnionAd_")) holders.push_back(child);
        return holders;
    }
};
}  // namespace

TEST_F(AdCache, GetUnionMakesOneAdapterObjectPerSlotAndReplacesADestroyedOne) {
    AdManager* ads = AdManager::Instance();
    EXPECT_EQ(ads->gameObject().name(), "(singleton)AdManager");
    UnionSDK* first = ads->GetUnion("945000001");
    // A second request for the slot must give the very same adapter, and the count below shows
    // that no spare object was made for it.
    EXPECT_EQ(ads->GetUnion("945000001"), first);
    ASSERT_EQ(Holders().size(), 1u);
    EXPECT_EQ(Holders()[0]->name(), "UnionAd_945000001");
    EXPECT_EQ(&first->gameObject(), Holders()[0]);

    ads->GetUnion("945000002");
    EXPECT_EQ(Holders().size(), 2u);

    Destroy(&first->gameObject());
    // The frame lets the destruction take effect before the slot is asked for again.
    Frames();
    UnionSDK* again = ads->GetUnion("945000001");
    ASSERT_NE(again, nullptr);
    // The old pointer refers to a destroyed component by now, so the replacement is recognised by
    // its name and by the count, which is back at two, not by comparing addresses.
    EXPECT_EQ(again->gameObject().name(), "UnionAd_945000001");
    EXPECT_EQ(Holders().size(), 2u);
}

TEST_F(AdCache, TheRunningDeviceChoosesTheAdaptersOperations) {
    struct Case {
        RunningPlatform running;
        size_t requests;           // after one load
        bool iosRequest;           // the load carries the media extra
        const char* showTip;       // the tip of a show with nothing loaded; nullptr: none
        size_t requestsAfterShow;  // after a show too
    };
    const Case cases[] = {
        {RunningPlatform::Android, 1, false, "广告播正在加载中...", 2},
        {RunningPlatform::IOS, 1, true, nullptr, 2},
        {RunningPlatform::Desktop, 0, false, "广告播放失败", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.running));
        UseDevice(c.running);
        // Each case gets its own network, so its requests are numbered from 0 and the counts in
        // the table need no offset.
        ManualAdNetwork fresh(engine.mainThread());
        ServiceInstall<AdNetwork> installed(&fresh);
        // Empties the cache so that an adapter made for the previous case's device does not serve
        // the slot again.
        AdManager::Instance()->ClearAllAds();
        // Throws away tips from earlier steps; the checks below compare the whole list.
        TakeTips();

        AdManager::Instance()->LoadReward("945000003");
        ASSERT_EQ(fresh.requests().size(), c.requests);
        // The desktop case sends no request, so there is no first one to look into.
        if (c.requests) {
            EXPECT_EQ(fresh.requests()[0].slot.mediaExtra.empty(), !c.iosRequest);
        }
        EXPECT_TRUE(TakeTips().empty()) << "a load never shows a tip";

        AdManager::Instance()->ShowReward("945000003");
        // In the Android case the load sent one request; the show finds no ad, gives the loading
        // tip and sends the second. iOS does the same without a tip, and desktop reports failure
        // and sends nothing.
        EXPECT_EQ(TakeTips(), c.showTip ? std::vector<std::string>{c.showTip} : std::vector<std::string>{});
        // Nothing records a load under way: a show before the answer asks again.
        EXPECT_EQ(fresh.requests().size(), c.requestsAfterShow);
    }
}

TEST_F(AdCache, ShowRewardRecordsThePowerUpBeforeAskingForTheAd) {
    // No ad can be shown on this device, so the position found below was recorded without any ad's
    // help.
    UseDevice(RunningPlatform::Desktop, 0);
    MyTool::ShowReward("945000003", PlayAdPositionType::FruitKnife);
    EXPECT_EQ(GameData::playAdPositionTypeTemp(), PlayAdPositionType::FruitKnife);
    EXPECT_EQ(TakeTips(), std::vector<std::string>{"广告播放失败"});
}

TEST_F(AdCache, ClearAllAdsDropsEveryHeldAdAndEmptiesTheCacheButLeavesTheObjects) {
    AdManager* ads = AdManager::Instance();
    for (const char* slot : {"945000001", "945000002"}) ads->LoadReward(slot);
    // Requests are numbered in the order of the loads, so 0 and 1 belong to the two slots above,
    // and each adapter then holds an ad.
    AnswerReadyAd(0);
    AnswerReadyAd(1);
    // Fetched before the clearing, since asking for the slot afterwards makes a new adapter.
    UnionSDK* first = ads->GetUnion("945000001");
    ads->ClearAllAds();
    EXPECT_TRUE(ads->cacheDict.empty());
    EXPECT_FALSE(first->rewardAd);
    EXPECT_EQ(Holders().size(), 2u);
    // The old object still exists, so a different address really means a new adapter and not
    // reused memory. This comes after the count because it adds a third object.
    EXPECT_NE(ads->GetUnion("945000001"), first) << "the next use makes a new adapter";
}

TEST_F(AdCache, MyToolTellsThePlatformValueFromTheRunningDevice) {
    struct Case {
        int platform;
        RunningPlatform running;
        int myPlatform, currentPlatform;
    };
    // The first three cases give both functions the same value. The last one, platform value 1 on
    // a desktop, tells them apart: the first function follows the setting and the second the
    // running device.
    for (const Case& c : {Case{1, RunningPlatform::Android, 1, 1}, Case{2, RunningPlatform::IOS, 2, 2},
                          Case{0, RunningPlatform::Desktop, 0, 0}, Case{1, RunningPlatform::Desktop, 1, 0}}) {
        UseDevice(c.running, c.platform);
        EXPECT_EQ(MyTool::GetCurrentMyPlatform(), c.myPlatform);
        EXPECT_EQ(MyTool::GetCurrentPlatform(), c.currentPlatform);
    }
}

TEST(AdCacheScenes, ASceneLoadLeavesTheNextAccessANewManagerWithAnEmptyCache) {
    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
    ASSERT_TRUE(engine.scenes().LoadScene("EmptyBoard"));
    AdManager* before = AdManager::Instance();
    before->GetUnion("945000001");
    // The Ref compares equal to null once its object is destroyed, whereas the raw pointer would
    // keep its old address and show nothing.
    const Ref<AdManager> old = before;

    // The same scene is loaded again, so it is the load itself, not a change of scene, that must
    // remove the manager.
    ASSERT_TRUE(engine.scenes().LoadScene("EmptyBoard"));
    EXPECT_EQ(old, nullptr);
    AdManager* after = AdManager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject().name(), "(singleton)AdManager");
    EXPECT_TRUE(after->cacheDict.empty());
    // The adapter's object was a child of the old manager and must be gone with it.
    EXPECT_EQ(GameObject::Find("UnionAd_945000001"), nullptr);
}
