// The start-up flow on the shipped scenes, from the start scene to a running board: the HUD and the
// logo (or the no-network panel), the logo's hold and fade, the hand-over to the version check at
// 3.0 s, entering the game, and the best score read before anything can write it.
#include "gameplay/GameData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ShippedGame.h"
#include "services/NetworkPanel.h"

namespace {
// Both helpers look their object up again on each call, so no pointer is kept across a panel being
// closed. The label helper answers a missing label with a text that cannot equal a score line,
// which makes the comparison fail readably.
class StartUp : public ShippedGame {
protected:
    static Image* Logo() {
        GameObject* logo = GameObject::Find("Dialog/DialogRoot_1/UIPanelParent/LogoPanel/logoIcon");
        return logo ? logo->GetComponent<Image>() : nullptr;
    }
    static std::string BestScoreText() {
        GameObject* label = GameObject::Find("Dialog/DialogRoot_0/UIPanelParent/WordScenePanel/bestScoreTxt");
        return label ? label->GetComponent<Text>()->text : "(no label)";
    }
};
}  // namespace

TEST_F(StartUp, TheLogoHoldsHalfASecondFadesAndAtThreeSecondsHandsOverToTheVersionCheck) {
    Launch();
    EXPECT_TRUE(PanelOpen("WordScenePanel"));
    ASSERT_TRUE(PanelOpen("LogoPanel"));
    // Fetched once, since its alpha is read again after LogoPanel has closed.
    Ref<Image> logo = Logo();
    ASSERT_TRUE(logo);
    ASSERT_NE(VersionControlObj(), nullptr);
    EXPECT_FALSE(VersionControlObj()->activeSelf());
    EXPECT_TRUE(GameData::gameIsOver()) << "the board waits for the version check";
    EXPECT_TRUE(GameData::curBall()) << "the first ball is dealt on the board's first frame";
    EXPECT_EQ(GameData::BallPercent_5(), 300) << "the HUD set the spawn weights before that";
    Frames(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f) << "silent until the game is entered";

    RunTo(0.49);
    EXPECT_FLOAT_EQ(logo->color.a, 1.0f);
    // Halfway between the end of the hold at 0.5 s and the hand-over at 3.0 s. The wide bounds ask
    // only that the fade is under way, not for a particular curve.
    RunTo(1.75);
    EXPECT_GT(logo->color.a, 0.05f);
    EXPECT_LT(logo->color.a, 0.95f);
    // Just short of the hand-over, so that it is pinned from both sides: not yet at 2.97 s, done
    // at 3.0 s.
    RunTo(2.97);
    EXPECT_TRUE(PanelOpen("LogoPanel"));
    EXPECT_FALSE(VersionControlObj()->activeSelf());

    RunTo(3.0);
    EXPECT_FALSE(PanelOpen("LogoPanel"));
    EXPECT_FLOAT_EQ(logo->color.a, 0.0f);
    EXPECT_TRUE(VersionControlObj()->activeSelf());
    EXPECT_TRUE(GameData::gameIsOver());

    // Platform 0: the version check lets the player in on its first frame.
    Frames(1);
    EXPECT_FALSE(GameData::gameIsOver());
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    EXPECT_EQ(Logged("直接进入游戏主场景"), 1);
    EXPECT_FALSE(VersionControlObj()->activeSelf()) << "it switches itself off once done";
    EXPECT_EQ(Logged("当前使用的是：WiFi"), 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartUp, TheHudShowsTheStoredBestScoreBeforeTheLogoFades) {
    // Stored before the launch, because the HUD reads it while the scenes come up.
    store.SetInt("BestScore", 57);
    Launch();
    EXPECT_EQ(BestScoreText(), "最佳:57");
    EXPECT_FLOAT_EQ(Logo()->color.a, 1.0f);
    EXPECT_EQ(GameData::bestScore(), 57);
}

TEST_F(StartUp, AFirstLaunchShowsABestScoreOfNought) {
    Launch();
    EXPECT_EQ(BestScoreText(), "最佳:0");
}

TEST_F(StartUp, AFirstPointOfANewRunIsNotStoredOverAHigherBestScore) {
    store.SetInt("BestScore", 4);
    LaunchIntoPlay();
    // The argument is added to the run's score: 1 stays below the stored 4, then 4 more makes 5
    // and beats it. The -1 default would tell a lost key from a low score.
    GameData::UpdateGetScore(1);
    EXPECT_EQ(store.GetInt("BestScore", -1), 4);
    GameData::UpdateGetScore(4);
    EXPECT_EQ(store.GetInt("BestScore", -1), 5) << "beaten: stored";
    EXPECT_EQ(BestScoreText(), "最佳:5");
}

TEST_F(StartUp, WithoutANetworkTheNoNetworkPanelWaitsAndGoesOnWhenTheNetworkIsBack) {
    UseDevice(0, "offline");
    Launch();
    EXPECT_TRUE(PanelOpen("WordScenePanel"));
    EXPECT_TRUE(PanelOpen("NetworkPanel"));
    EXPECT_FALSE(PanelMade("LogoPanel"));
    // Twice the time the logo takes with a network, so a flow that went on regardless would have
    // shown itself.
    RunTo(6.0);
    EXPECT_TRUE(PanelOpen("NetworkPanel"));
    EXPECT_FALSE(PanelMade("LogoPanel"));
    EXPECT_FALSE(VersionControlObj()->activeSelf());
    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_EQ(Logged("当前没有联网，请您先联网后再进行操作！"), 1) << "looking again does not fill the log";

    ASSERT_TRUE(device->SetNetworkOverride("mobile"));
    // The panel notices the network at its next look, up to kRecheckSeconds away; the 0.1 s allows
    // for frames that do not line up.
    ASSERT_TRUE(RunUntil([] { return !PanelOpen("NetworkPanel"); }, NetworkPanel::kRecheckSeconds + 0.1));
    EXPECT_TRUE(PanelOpen("LogoPanel"));
    EXPECT_EQ(Logged("当前使用的是移动网络"), 1);
    // The logo's 3.0 s count from its opening here, not from the launch.
    ASSERT_TRUE(RunUntil([] { return !GameData::gameIsOver(); }, 3.1));
    EXPECT_FALSE(PanelOpen("LogoPanel"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartUp, ARunStartedOnTheBoardGoesThroughTheSameFlowWithoutLoadingTheBoardTwice) {
    Open("WordScene_0");
    EXPECT_TRUE(PanelOpen("WordScenePanel"));
    EXPECT_TRUE(PanelOpen("LogoPanel"));
    // Held in a Ref to be tested again ten frames on; a raw pointer would stay non-null even if
    // the board had been destroyed.
    Ref<GameObject> board = GameObject::Find("WordScene_0(Clone)");
    ASSERT_TRUE(board);
    Frames(10);
    EXPECT_TRUE(board) << "the scene was not loaded again over itself";
    // Counted over all objects, since a second load could also leave another board beside the
    // first.
    int boards = 0;
    for (GameObject* o : engine.AllObjects()) boards += o->name() == "WordScene_0(Clone)";
    EXPECT_EQ(boards, 1);
    ASSERT_TRUE(RunUntil([] { return !GameData::gameIsOver(); }, 3.1));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartUp, WithoutTheVersionControlObjectTheLogoStillClosesAndTheGameIsNotEntered) {
    Launch();
    // Gone before the hand-over at 3.0 s, so the logo finds nothing to switch on when it closes.
    Destroy(GameObject::Find("VersionControl"));
    RunTo(3.0);
    EXPECT_FALSE(PanelOpen("LogoPanel"));
    RunTo(4.0);
    EXPECT_TRUE(GameData::gameIsOver());
}
