// The HUD on the shipped board, played through the pointer: the power-up buttons' refusals; with
// no ads (platform 0) the power-ups themselves, on a phone the rewarded video first; the waiting
// ball given back 0.5 s after a tap; the score text, its anchor and pop-up; the best score line;
// the spawn weights reset on enable.
#include <algorithm>
#include <optional>

#include "gameplay/GameCatalogues.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Time.h"
#include "platform/drivers/simads/SimulatedAdNetwork.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "screens/ShippedGame.h"
#include "screens/WordScenePanel.h"

namespace {
const std::string kHud = "Dialog/DialogRoot_0/UIPanelParent/WordScenePanel/";

// Tells a waiting ball from a released one: the body is Static until the drop. Null, or a ball
// without a body, also gives false, so a false answer alone does not prove that a ball has been
// released.
bool IsStatic(const GameObject* ball) {
    const Rigidbody2D* body = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
    return body && body->bodyType() == RigidbodyType2D::Static;
}

class Hud : public ShippedGame {
protected:
    // The world-to-screen result counts y from the bottom, the pointer from the top, so y is
    // turned over: on a screen 1334 high, a point 1000 up becomes 334.
    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(Screen::height()) - s.y};
    }
    // Null unless the current ball is both active and still Static, so a ball already falling is
    // not taken for the waiting one. Ask again after a drop or a swap instead of keeping the old
    // pointer.
    static GameObject* Waiting() {
        GameObject* ball = GameData::curBall().Get();
        return ball && ball->activeInHierarchy() && IsStatic(ball) ? ball : nullptr;
    }
    /// Drops the waiting ball where it is and waits for the next one: two balls are then active.
    /// Returns the dropped ball once it has fallen a little way.
    GameObject* DropOne() {
        GameObject* ball = Waiting();
        // ASSERT_ macros return without a value and cannot be used in a function that has a
        // result, hence the check followed by an early return.
        EXPECT_NE(ball, nullptr);
        if (!ball) return nullptr;
        Tap(ScreenOf(ball->transform().position()));
        EXPECT_FALSE(IsStatic(ball)) << "released";
        EXPECT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.2));
        return ball;
    }
    static Text* Label(const std::string& name) { return GameObject::Find(kHud + name)->GetComponent<Text>(); }
    static GameObject* Kuang(const std::string& name) {
        return GameObject::Find("WordScenePanel")->transform().Find(name);
    }
    // The parent also holds the score text and the anchor, so children are picked by name.
    // Finished pop-ups go back to the pool and are inactive, which is why inactive ones are left
    // out.
    static std::vector<GameObject*> PopUps() {
        std::vector<GameObject*> found;
        for (GameObject* child : GameObject::Find(kHud + "getScoreAnimParent")->transform().children())
            if (child->name() == "GetScoreAnim" && child->activeSelf()) found.push_back(child);
        return found;
    }
    static float AnchorX() { return GameObject::Find(kHud + "getScoreAnimParent/getScoreAnimPoint")->transform().localPosition().x; }
};

// One row of the table: the button to press, the state to press it in, and the tip that must come
// up.
struct Refusal {
    const char* button;
    // When true, a ball is dropped and the knife armed before the press, so the refusal cannot be
    // for want of a second ball.
    bool armKnifeFirst;
    const char* tip;
};

// The parameter is mixed in here and not in Hud, whose plain TEST_F tests have none.
class HudRefusal : public Hud, public ::testing::WithParamInterface<Refusal> {};
}  // namespace

TEST_P(HudRefusal, PlaysTheButtonSoundShowsTheTipAndChangesNothing) {
    const Refusal& c = GetParam();
    LaunchIntoPlay();
    if (c.armKnifeFirst) {
        DropOne();
        Click(kHud + "fruitKnifeBtn");
        ASSERT_EQ(GameData::curOperateType(), OperateType::Operate_FruitKnife);
    }
    GameObject* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    // Read before the press, so that one comparison serves the armed rows and the others alike.
    const OperateType armed = GameData::curOperateType();
    const Vector3 before = waiting->transform().position();
    // Drops what the launch and the arming click recorded; otherwise those events would be counted
    // with the ones of the press under test.
    RunEvents::Take();

    Click(kHud + c.button);
    const std::vector<RunEvent> events = RunEvents::Take();
    std::vector<std::string> tips, sounds;
    for (const RunEvent& e : events) {
        if (e.kind == "tip") tips.push_back(e.fields.value("text", ""));
        if (e.kind == "sound") sounds.push_back(e.fields.value("name", ""));
    }
    // Whole lists are compared, so a second tip or a doubled sound fails as well as a missing one.
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
    EXPECT_EQ(GameData::curOperateType(), armed);
    // The button is marked "ClickUI": pressing it neither drags nor drops the waiting ball.
    EXPECT_TRUE(IsStatic(waiting));
    EXPECT_EQ(waiting->transform().position(), before);
}

// The first two rows press with only the waiting ball on the board, the other three with the knife
// armed. omnipotenBalltBtn has no row of the first kind because it needs no second ball and would
// not be refused.
INSTANTIATE_TEST_SUITE_P(Buttons, HudRefusal,
                         ::testing::Values(Refusal{"changeBtn", false, "无球可替换"},
                                           Refusal{"fruitKnifeBtn", false, "无球可消"},
                                           Refusal{"changeBtn", true, "广告播放失败"},
                                           Refusal{"omnipotenBalltBtn", true, "广告播放失败"},
                                           Refusal{"fruitKnifeBtn", true, "广告播放失败"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. changeBtn and fruitKnifeBtn occur twice each, so the
                             // suffix tells their rows apart.
                             return std::string(info.param.button) +
                                    (info.param.armKnifeFirst ? "WhileArmed" : "WithOneBall");
                         });

TEST_F(Hud, WithNoAdsTheChangeBallIsArmedAtOnceAndATapChangesTheBall) {
    LaunchIntoPlay();
    GameObject* dropped = DropOne();
    // The condition is never true, so this simply plays half a second; its false result is
    // expected and not checked.
    RunUntil([] { return false; }, 0.5);  // let it fall clear of the spawn point
    Click(kHud + "changeBtn");
    EXPECT_EQ(GameData::curOperateType(), OperateType::Operate_ChangeBall);
    EXPECT_FALSE(GameData::canIsMoveBall());
    EXPECT_TRUE(Kuang("changeKuang")->activeSelf());

    // Copied before the tap, because the replacement is recognised further down by carrying a
    // different name.
    const std::string oldName = dropped->name();
    Tap(ScreenOf(dropped->transform().position()));
    EXPECT_FALSE(dropped->activeSelf()) << "parked: a ball of another kind took its place";
    EXPECT_FALSE(Kuang("changeKuang")->activeSelf());
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    bool changed = false;
    for (GameObject* o : engine.AllObjects())
        changed = changed || (o->CompareTag("ChangeBall") && o->activeInHierarchy() && o->name() != oldName);
    EXPECT_TRUE(changed);
}

TEST_F(Hud, WithNoAdsTheFruitKnifeCutsTheTappedBallAndTheWaitingBallComesBackHalfASecondLater) {
    LaunchIntoPlay();
    GameObject* dropped = DropOne();
    RunUntil([] { return false; }, 0.5);
    Click(kHud + "fruitKnifeBtn");
    EXPECT_EQ(GameData::curOperateType(), OperateType::Operate_FruitKnife);
    EXPECT_FALSE(GameData::canIsMoveBall());
    EXPECT_TRUE(Kuang("fruitKnifeKuang")->activeSelf());

    // The press taps the ball; the board asks for the waiting ball back in that frame.
    engine.input().QueuePointerDown(ScreenOf(dropped->transform().position()));
    engine.Tick(kFrame);
    const double tapped = engine.time();
    engine.input().QueuePointerUp();
    EXPECT_FALSE(dropped->activeSelf()) << "cut away";
    EXPECT_FALSE(Kuang("fruitKnifeKuang")->activeSelf());
    // Checked one frame before and one frame after the delay: with 0.5 s, still locked just under
    // it and free just over it.
    RunTo(tapped + WordScenePanel::kGiveBackSeconds - kFrame);
    EXPECT_FALSE(GameData::canIsMoveBall());
    RunTo(tapped + WordScenePanel::kGiveBackSeconds + kFrame);
    EXPECT_TRUE(GameData::canIsMoveBall());
}

TEST_F(Hud, WithNoAdsTheOmnipotentBallNeedsNoSecondBallAndReplacesTheWaitingBallAtOnce) {
    LaunchIntoPlay();
    ASSERT_NE(Waiting(), nullptr);
    // The state in which the other two buttons refuse, so the swap below shows that this one does
    // not depend on it.
    ASSERT_FALSE(GameData::CanIsChangeOrDestoryBall()) << "only the waiting ball";
    Click(kHud + "omnipotenBalltBtn");
    // Looked up anew, as the ball that was waiting before the click has been replaced.
    GameObject* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->name(), "Ball_7");
    EXPECT_TRUE(GameData::canIsMoveBall()) << "kept";
    EXPECT_EQ(GameData::curOperateType(), OperateType::None) << "used up by the swap";
    EXPECT_FALSE(Kuang("omnipotenKuang")->activeSelf()) << "shown, then hidden by the board";
}

/// The HUD on a phone, with the simulated ad network (short videos, closed by themselves).
class HudWithAds : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        SimulatedAdSettings settings;
        // A video of one second that closes itself needs no pointer input and ends well inside the
        // 2.0 s a test waits for it.
        settings.videoSeconds = 1.0;
        settings.autoClose = true;
        settings.uiTag = ObjTagManager::clickUI;
        ads.emplace(engine.mainThread(), settings);
        adsInstalled.emplace(&*ads);
    }
    void TearDown() override {
        // The reverse of SetUp: the installation points at the network and goes first, then the
        // network, which was built on the engine's main thread, and the base fixture last.
        adsInstalled.reset();
        ads.reset();
        Hud::TearDown();
    }
    /// A phone of that platform value past its logo, in play.
    void StartOn(int platform, RunningPlatform running) {
        // The new device has to be installed before Launch, since the HUD chooses its behaviour by
        // platform as soon as it comes up.
        DeviceSettings settings;
        settings.platform = platform;
        settings.runningPlatform = running;
        device = std::make_unique<HeadlessDevice>(settings);
        deviceInstalled.emplace(device.get());
        Launch();
        // There is no version server here: the check is taken out before the logo hands over,
        // and the player is let in as the check does once the server has answered.
        Destroy(GameObject::Find("VersionControl"));
        // Just past the logo's end at 3.0 s, so the panel is closed before the board is played.
        RunTo(3.05);
        // The accessor returns a reference, so this writes the game's own flag.
        GameData::gameIsOver() = false;
    }
    // Keeps the order in which the slots were asked for, which the iOS test compares.
    std::vector<std::string> RequestedSlots() const {
        std::vector<std::string> slots;
        for (const AdRequest& r : ads->requests()) slots.push_back(r.slot.codeId);
        return slots;
    }

    // Declared before adsInstalled, which points at it: members are destroyed in reverse order, so
    // the installation goes first even without TearDown.
    std::optional<SimulatedAdNetwork> ads;
    std::optional<ServiceInstall<AdNetwork>> adsInstalled;
};

TEST_F(HudWithAds, OnAndroidAPowerUpIsArmedOnlyOnceItsVideoHasPlayed) {
    StartOn(1, RunningPlatform::Android);
    // The knife is refused while only the waiting ball is there, so a second one has to be on the
    // board.
    DropOne();
    Click(kHud + "fruitKnifeBtn");
    EXPECT_EQ(GameData::curOperateType(), OperateType::None) << "the press only asks for the ad";
    EXPECT_EQ(GameData::playAdPositionTypeTemp(), PlayAdPositionType::FruitKnife);
    EXPECT_NE(GameObject::Find("Dialog/SimulatedAd"), nullptr) << "the video is up";

    // The limit is twice the video's one second, which leaves room for its closing and the reward.
    ASSERT_TRUE(RunUntil([] { return GameData::curOperateType() != OperateType::None; }, 2.0));
    EXPECT_EQ(GameData::curOperateType(), OperateType::Operate_FruitKnife);
    EXPECT_FALSE(GameData::canIsMoveBall());
    EXPECT_TRUE(Kuang("fruitKnifeKuang")->activeSelf());
}

TEST_F(HudWithAds, OnIosTheHudPreloadsTheThreeIosSlotsOneSecondApart) {
    // StartOn plays 3.05 s, enough for three requests a second apart whether the first comes at 0
    // or at 1 s.
    StartOn(2, RunningPlatform::IOS);
    const std::vector<std::string> ios{GameConstData::rewardAdIdIos_1(), GameConstData::rewardAdIdIos_2(),
                                       GameConstData::rewardAdIdIos_3()};
    // Other slots may be asked for in between, so they are filtered out with the order kept.
    // Equality then means each iOS slot once, in sequence.
    std::vector<std::string> asked;
    for (const std::string& slot : RequestedSlots())
        if (std::find(ios.begin(), ios.end(), slot) != ios.end()) asked.push_back(slot);
    EXPECT_EQ(asked, ios);
}

TEST_F(Hud, TheScoreTextItsAnchorAndThePopUpFollowTheScore) {
    LaunchIntoPlay();
    EXPECT_EQ(Label("getScoreAnimParent/curGetScoreTxt")->text, "0");
    EXPECT_FLOAT_EQ(AnchorX(), 40);
    EXPECT_TRUE(PopUps().empty()) << "no pop-up for 0";

    GameData::UpdateGetScore(9);
    EXPECT_EQ(Label("getScoreAnimParent/curGetScoreTxt")->text, "9");
    // Longer than a pop-up's one second, so the one for 9 is gone and the single pop-up found
    // below belongs to the next score.
    RunUntil([] { return false; }, 1.2);
    EXPECT_TRUE(PopUps().empty()) << "back in the pool after its second";

    GameData::UpdateGetScore(1);
    EXPECT_EQ(Label("getScoreAnimParent/curGetScoreTxt")->text, "10");
    EXPECT_FLOAT_EQ(AnchorX(), 62.5f) << "half a digit further: the score is centred";
    const std::vector<GameObject*> shown = PopUps();
    ASSERT_EQ(shown.size(), 1u);
    // Kept past the second in which it rises and fades, to read where it ended up.
    Ref<GameObject> popUp = shown[0];
    // It starts at the anchor's x with y at -4 and climbs 88 units to 84 in its second.
    EXPECT_EQ(popUp->transform().localPosition(), (Vector3{62.5f, -4, 0}));
    // Green is 225/255 and blue 182/255.
    EXPECT_EQ(popUp->GetComponent<Text>()->color, (Color{1.0f, 0.88235295f, 0.7137255f, 1.0f}));
    RunUntil([] { return false; }, 1.0);
    EXPECT_FLOAT_EQ(popUp->transform().localPosition().y, 84);
    EXPECT_FLOAT_EQ(popUp->GetComponent<Text>()->color.a, 0);

    // 9 + 1 + 90 = 100. Each digit after the first moves the anchor by 22.5, so three digits give
    // 40 + 2 * 22.5 = 85.
    GameData::UpdateGetScore(90);
    EXPECT_FLOAT_EQ(AnchorX(), 85);
    EXPECT_EQ(Label("bestScoreTxt")->text, "最佳:100");
    // Sets the best score outright, where UpdateGetScore adds to the run's score.
    GameData::UpdateBestScore(1234);
    EXPECT_EQ(Label("bestScoreTxt")->text, "最佳:1234");
}

TEST_F(Hud, OpeningTheHudAgainPutsTheSpawnWeightsBackToTheirStart) {
    LaunchIntoPlay();
    // Moves 270 from the fifth weight to the first, 100 to 370 and 300 to 30, so the five still
    // add up to 1000 while two of them differ from their start.
    GameData::BallPercent_1() = 370;
    GameData::BallPercent_5() = 30;
    // The panel already exists, so the reset has to come from its being enabled again and not from
    // its first creation.
    MyTool::CloseUIPanel("WordScenePanel");
    MyTool::OpenUIPanel("WordScenePanel");
    EXPECT_EQ((std::array<int, 5>{GameData::BallPercent_1(), GameData::BallPercent_2(), GameData::BallPercent_3(),
                                  GameData::BallPercent_4(), GameData::BallPercent_5()}),
              (std::array<int, 5>{100, 150, 200, 250, 300}));
}
