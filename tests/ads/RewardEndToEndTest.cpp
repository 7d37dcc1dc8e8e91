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
        SimulatedAdSettings settings;  // 1 s to load, 0.5 s to cache, a 5 s video
        settings.uiTag = ObjTagManager::clickUI;
        simulated.emplace(engine.mainThread(), settings);
        simulatedInstalled.emplace(&*simulated);
        RegisterGameComponents();
        ASSERT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        events.Listen(true);
    }
    void TearDown() override {
        simulatedInstalled.reset();
        simulated.reset();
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
    ServiceInstall<KeyValueStore> storeInstalled{&store};
    std::optional<SimulatedAdNetwork> simulated;
    std::optional<ServiceInstall<AdNetwork>> simulatedInstalled;
    AdEvents events;
};
}  // namespace

TEST_F(RewardEndToEnd, AFruitKnifeAdIsWatchedToTheEndClosedAndGrantsThePowerUpOnce) {
    // The board scene's one dispatcher asked for the three slots as it was made.
    EXPECT_EQ(FindObjectsOfType<NxAdManager>().size(), 1u);
    ASSERT_EQ(simulated->requests().size(), 3u);
    EXPECT_EQ(simulated->requests()[2].slot.codeId, GameConstData::rewardAdId_3());
    Run(2.0);  // loaded and cached
    ASSERT_TRUE(GameData::curBall());
    GameData::gameIsOver() = false;  // in play, as the start-up flow leaves it
    const float waitingX = GameData::curBall()->transform().position().x;

    MyTool::ShowReward(GameConstData::rewardAdId_3(), PlayAdPositionType::FruitKnife);
    EXPECT_TRUE(TakeTips().empty());
    ASSERT_NE(GameObject::Find("Dialog/SimulatedAd"), nullptr);

    // A drag across the video neither moves nor drops the waiting ball behind it.
    engine.input().QueuePointerDown(CentreOf("Dialog/SimulatedAd/video"));
    Frames();
    engine.input().QueuePointerMove({100, 660});
    Frames(5);
    engine.input().QueuePointerUp();
    Frames();
    EXPECT_FLOAT_EQ(GameData::curBall()->transform().position().x, waitingX);
    EXPECT_EQ(GameData::curBall()->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);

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
    EXPECT_EQ(simulated->requests()[3].slot.codeId, GameConstData::rewardAdId_3());

    Run(3.0);
    EXPECT_EQ(events.fruitKnife, 1) << "one video, one power-up";
    EXPECT_EQ(GameData::curPlayAdPositionType(), PlayAdPositionType::None);
}

TEST_F(RewardEndToEnd, OfflineAReadyAdStillPlaysButEveryLoadFailsWithTheNetworkErrorUntilTheNetworkIsBack) {
    Run(2.0);  // the three slots loaded and cached while online
    GameData::gameIsOver() = false;
    ASSERT_TRUE(device->SetNetworkOverride("offline"));
    const std::string failed = "error: OnRewardError: simulated network: no network connection";

    // The cached video is on the device: it plays, pays, and its close asks for the next ad.
    MyTool::ShowReward(GameConstData::rewardAdId_3(), PlayAdPositionType::FruitKnife);
    ASSERT_NE(GameObject::Find("Dialog/SimulatedAd"), nullptr);
    Run(5.5);
    EXPECT_EQ(events.fruitKnife, 1);
    engine.input().QueuePointerDown(CentreOf("Dialog/SimulatedAd/closeBtn"));
    Frames();
    engine.input().QueuePointerUp();
    Frames(2);
    ASSERT_EQ(simulated->requests().size(), 4u);
    TakeLogs();
    Run(0.9);
    EXPECT_FALSE(Logged(failed)) << "the failure takes the load time, as an answer does";
    Run(0.2);
    EXPECT_TRUE(Logged(failed));

    // Pressed again: no ad, the loading tip, and the new load fails the same way.
    TakeTips();
    MyTool::ShowReward(GameConstData::rewardAdId_3(), PlayAdPositionType::FruitKnife);
    EXPECT_EQ(TakeTips(), std::vector<std::string>{"广告播正在加载中..."});
    EXPECT_EQ(GameObject::Find("Dialog/SimulatedAd"), nullptr);
    TakeLogs();
    Run(2.0);
    EXPECT_TRUE(Logged(failed));
    EXPECT_EQ(events.fruitKnife, 1);

    // Back online, the next press loads an ad that a press after it shows.
    ASSERT_TRUE(device->SetNetworkOverride(""));
    MyTool::ShowReward(GameConstData::rewardAdId_3(), PlayAdPositionType::FruitKnife);
    TakeLogs();
    Run(2.0);
    EXPECT_FALSE(Logged(failed));
    MyTool::ShowReward(GameConstData::rewardAdId_3(), PlayAdPositionType::FruitKnife);
    EXPECT_NE(GameObject::Find("Dialog/SimulatedAd"), nullptr);
}
