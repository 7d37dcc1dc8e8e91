// One rewarded ad on the shipped board with the simulated network, as a player meets it: the
// request, the video over the board, its end, the close, and the power-up event raised once.
#include <gtest/gtest.h>

#include "ads/AdFixture.h"
#include "ads/NxAdManager.h"
#include "app/GameRegistry.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/FindObjects.h"
#include "platform/drivers/simads/SimulatedAdNetwork.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"

namespace {
class RewardEndToEnd : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        PlayerPrefs::Use(&store);
        SimulatedAdSettings settings;  // 1 s to load, 0.5 s to cache, a 5 s video
        settings.uiTag = ObjTagManager::clickUI;
        simulated.emplace(engine.mainThread(), settings);
        AdSdk::Use(&*simulated);
        RegisterGameComponents();
        ASSERT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        events.Listen(true);
    }
    void TearDown() override {
        AdSdk::Use(nullptr);
        simulated.reset();
        PlayerPrefs::Use(nullptr);
        AdFixture::TearDown();
    }
    void Run(double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() + 1e-9 < until) Frames();
    }
    static Vector2 CentreOf(const std::string& path) {
        const Rect r = GameObject::Find(path)->GetComponent<Graphic>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    MemoryKeyValueStore store;
    std::optional<SimulatedAdNetwork> simulated;
    AdEvents events;
};
}  // namespace

TEST_F(RewardEndToEnd, AFruitKnifeAdIsWatchedToTheEndClosedAndGrantsThePowerUpOnce) {
    // The board scene's one dispatcher asked for the three slots as it was made.
    EXPECT_EQ(FindObjectsOfType<NxAdManager>().size(), 1u);
    ASSERT_EQ(simulated->requests().size(), 3u);
    EXPECT_EQ(simulated->requests()[2].slot.codeId, GameConstData::rewardAdId_3);
    Run(2.0);  // loaded and cached
    ASSERT_TRUE(GameData::curBall);
    GameData::gameIsOver = false;  // in play, as the start-up flow leaves it
    const float waitingX = GameData::curBall->transform().position().x;

    MyTool::ShowReward(GameConstData::rewardAdId_3, PlayAdPositionType::FruitKnife);
    EXPECT_TRUE(TakeTips().empty());
    ASSERT_NE(GameObject::Find("Dialog/SimulatedAd"), nullptr);

    // A drag across the video neither moves nor drops the waiting ball behind it.
    engine.input().QueuePointerDown(CentreOf("Dialog/SimulatedAd/video"));
    Frames();
    engine.input().QueuePointerMove({100, 660});
    Frames(5);
    engine.input().QueuePointerUp();
    Frames();
    EXPECT_FLOAT_EQ(GameData::curBall->transform().position().x, waitingX);
    EXPECT_EQ(GameData::curBall->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);

    Run(5.0);  // the video plays to its end; the reward is raised while the ad is still up
    EXPECT_EQ(events.reward, 1);
    EXPECT_EQ(events.fruitKnife, 1);
    EXPECT_EQ(events.changeBall + events.omnipotenBall, 0);
    ASSERT_NE(GameObject::Find("Dialog/SimulatedAd"), nullptr);

    engine.input().QueuePointerDown(CentreOf("Dialog/SimulatedAd/closeBtn"));
    Frames();
    engine.input().QueuePointerUp();
    Frames(2);
    EXPECT_EQ(GameObject::Find("Dialog/SimulatedAd"), nullptr);
    EXPECT_TRUE(Logged("945000003  DefaultAdHandle 广告关闭"));
    ASSERT_EQ(simulated->requests().size(), 4u) << "the close asks for the slot's next ad";
    EXPECT_EQ(simulated->requests()[3].slot.codeId, GameConstData::rewardAdId_3);

    Run(3.0);
    EXPECT_EQ(events.fruitKnife, 1) << "one video, one power-up";
    EXPECT_EQ(GameData::curPlayAdPositionType, PlayAdPositionType::None);
}
