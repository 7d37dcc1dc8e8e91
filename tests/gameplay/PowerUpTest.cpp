/*
 * Plays the three power-ups on a simulated board, from arming through the tap or hub event to the
 * spent state. The armed type and the permission to drag the waiting ball are shared state in
 * GameData; a power-up that is used clears the type, turns its frame off through the hub and
 * leaves its result under the holder of balls in play. Balls need some frames before a tap, since
 * their tap handler has to start first. Tests that depend on dealing balls also put the board
 * controller into the scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gameplay/BoardFixture.h"

namespace {
class PowerUp : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // A process starts with the game marked as over, so play is switched on for these tests.
        GameData::gameIsOver() = false;
    }
    /// A ball of the kind in play, come to rest on the floor at x, its tap handler started.
    GameObject* Resting(int kind, float x = 0, const std::string& tag = "Ball") {
        GameObject* ball = Released(kind, {x, -3.5f, 0}, tag);
        Run(60);
        return ball;
    }
    /// Arms a power-up as the HUD does: change ball and fruit knife take the waiting ball away.
    static void Arm(OperateType type) {
        GameData::curOperateType() = type;
        // The omnipotent ball needs no tap on the board, so arming it leaves dragging as it was.
        if (type == OperateType::Operate_ChangeBall || type == OperateType::Operate_FruitKnife)
            GameData::canIsMoveBall() = false;
    }
    // The position is read at the moment of the tap, so a ball that has rolled or settled is still
    // hit.
    void TapOn(const GameObject* ball) { Tap(ScreenOf(ball->transform().position())); }
    /// The board controller on the board, through its first frame.
    void StartSpawner() {
        Named("Board")->AddComponent<WordSceneScript>();
        engine.Tick(kFrame);
    }
};
}  // namespace

// With nothing armed the tap must neither move nor replace the ball; the single moveState event is
// its whole effect.
TEST_F(PowerUp, TappingABallWithNothingArmedOnlyGivesTheWaitingBallBack) {
    GameObject* ball = Resting(3);
    const Vector3 at = ball->transform().position();
    TapOn(ball);
    EXPECT_EQ(hub.heard, std::vector<std::string>{"moveState on"});
    EXPECT_TRUE(InPlay(ball));
    EXPECT_EQ(ball->name(), "Ball_3");
    EXPECT_NEAR((ball->transform().position() - at).Length(), 0, 0.01f);
    // One child means that no effect object and no second ball were added beside the tapped one.
    EXPECT_EQ(ShowHolder()->transform().childCount(), 1);
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
}

TEST_F(PowerUp, TappingTheWaitingBallDoesNothingWhateverIsArmed) {
    for (OperateType armed : {OperateType::None, OperateType::Operate_ChangeBall, OperateType::Operate_OmnipotenBall,
                              OperateType::Operate_FruitKnife}) {
        SCOPED_TRACE(static_cast<int>(armed));
        GameObject* waiting = Waiting(2);
        Run(2);
        GameData::curOperateType() = armed;
        // Held back from dragging, so that the tap's release does not drop it either.
        GameData::canIsMoveBall() = false;
        hub.heard.clear();
        TapOn(waiting);
        EXPECT_TRUE(hub.heard.empty());
        EXPECT_EQ(GameData::curOperateType(), armed);
        EXPECT_TRUE(IsStatic(waiting));
        EXPECT_EQ(waiting->transform().parent(), CreatHolder());
        // Clears the holder, so the next round again has a single waiting ball to tap.
        BallKind::ParkBall(waiting, HideHolder());
    }
}

TEST_F(PowerUp, ChangeBallPutsABallOfAnotherKindOnTheSpot) {
    // Through the pointer once, then many times straight through the tap step for the odds.
    GameObject* tapped = Resting(3, 1.0f);
    // Remembered before the tap, because parking the ball moves it to another holder and its local
    // position then means something else.
    const Vector3 local = tapped->transform().localPosition();
    Arm(OperateType::Operate_ChangeBall);
    // Press and release are queued apart, so the new ball is inspected before the release is
    // handled.
    engine.input().QueuePointerDown(ScreenOf(tapped->transform().position()));
    engine.Tick(kFrame);
    EXPECT_TRUE(Parked(tapped));
    std::vector<GameObject*> changed;
    // The active flag and the Ball component leave out anything else under the holder, such as a
    // finished effect.
    for (GameObject* child : ShowHolder()->transform().children())
        if (child->activeSelf() && child->GetComponent<Ball>()) changed.push_back(child);
    ASSERT_EQ(changed.size(), 1u);
    GameObject* ball = changed[0];
    EXPECT_EQ(ball->tag(), "ChangeBall");
    EXPECT_NE(ball->name(), "Ball_3");
    EXPECT_TRUE(IsDynamic(ball));
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->mass(), MyTool::GetBallRigbodyMass(ball->name()));
    EXPECT_NE(ball->GetComponent<ScaleAnim>(), nullptr);
    EXPECT_NE(ball->GetComponent<BallClickEvents>(), nullptr);
    EXPECT_EQ(ball->transform().localPosition(), local);
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    engine.input().QueuePointerUp();
    engine.Tick(kFrame);
    EXPECT_EQ(hub.heard, (std::vector<std::string>{"changeKuang off", "moveState on"}));

    struct Case {
        int tappedKind;
        const char* tag;
        std::set<int> kinds;  // each new kind comes up, and only these
    };
    // Kind 3 may turn into any of the other five kinds from 1 to 6. Kind 7 may become any of those
    // six, and 7 itself is not dealt.
    for (const Case& c : {Case{3, "Ball", {1, 2, 4, 5, 6}}, Case{7, "SpecialBall", {1, 2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(c.tappedKind);
        std::map<int, int> seen;
        for (int i = 0; i < 120; ++i) {
            GameObject* target = Released(c.tappedKind, {0, 3, 0}, c.tag);
            Run(1);  // its tap handler starts
            Arm(OperateType::Operate_ChangeBall);
            // Calls the tap step directly, which spares the pointer frames in each of the 120
            // rounds.
            target->GetComponent<BallClickEvents>()->OnMouseDown();
            // Walks over a copy, because parking a child takes it out of the very list being read.
            for (GameObject* child : std::vector<GameObject*>(ShowHolder()->transform().children())) {
                if (!child->activeSelf()) continue;
                // A name that is no ball kind is counted as 0, which then fails the comparison of
                // the sets.
                if (child->tag() == "ChangeBall") ++seen[BallKind::FromName(child->name()).value_or(0)];
                BallKind::ParkBall(child, HideHolder());
            }
        }
        std::set<int> kinds;
        for (auto [kind, count] : seen) {
            kinds.insert(kind);
            // Each kind must exceed a third of its even share. For five kinds that is 120 / 5 / 3
            // = 8, and for six 120 / 6 / 3 = 6 after integer division, which leaves room for
            // chance.
            EXPECT_GT(count, 120 / static_cast<int>(c.kinds.size()) / 3) << "kind " << kind;
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(PowerUp, FruitKnifeCutsTheTappedBallAwayWithTheEffectAndNoScore) {
    // A second ball in play shows that the knife takes the tapped one only.
    GameObject* other = Resting(2, -2.0f);
    GameObject* tapped = Resting(5, 1.5f);
    const Vector3 local = tapped->transform().localPosition();
    Arm(OperateType::Operate_FruitKnife);
    // The result is dropped on purpose: the exact comparison after the tap should see the sound of
    // the cut and none from the set-up.
    SoundsPlayed();
    TapOn(tapped);
    EXPECT_TRUE(Parked(tapped));
    EXPECT_TRUE(InPlay(other));
    const std::vector<GameObject*> effects = ActiveIn(ShowHolder(), "divideEff");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0]->transform().localPosition().x, local.x, 1e-3f);
    EXPECT_NEAR(effects[0]->transform().localPosition().y, local.y, 1e-2f);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"divide"});
    EXPECT_EQ(hub.heard, (std::vector<std::string>{"fruitKnifeKuang off", "moveState on"}));
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    EXPECT_EQ(GameData::curGetScore(), 0);
    EXPECT_EQ(ActiveIn(ShowHolder(), "Ball_5").size(), 0u) << "nothing replaces it";
}

// The result has to appear at the tapped ball's world position. Each power-up is tried with the
// ball under its normal holder and under the holder for parked balls, four rounds in all.
TEST_F(PowerUp, ChangeBallAndTheKnifeActWhereTheTappedBallIsSeen) {
    // An omnipotent ball that has touched a ball hangs, still active and tappable, under the parked
    // balls' holder, which sits far below the board (as on the shipped board).
    HideHolder()->transform().SetPosition({0, -20, 0});
    for (OperateType armed : {OperateType::Operate_ChangeBall, OperateType::Operate_FruitKnife}) {
        for (bool underHide : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(armed)
                                            << (underHide ? " under" : " not under") << " HideBallHolder");
            GameObject* tapped = Resting(7, 1.5f, "SpecialBall");
            // Passing true keeps the world position, so the ball stays where it is seen while its
            // local position shifts by the holder's offset. A local position copied from here to
            // the other holder would land far away.
            if (underHide) tapped->transform().SetParent(HideHolder(), true);
            const Vector3 seen = tapped->transform().position();
            Arm(armed);
            engine.input().QueuePointerDown(ScreenOf(seen));
            engine.Tick(kFrame);
            ASSERT_TRUE(Parked(tapped));
            // A changed ball is recognised by its tag and the cutting effect by its name, so the
            // search below compares both.
            const char* made = armed == OperateType::Operate_ChangeBall ? "ChangeBall" : "divideEff";
            std::vector<GameObject*> found;
            for (GameObject* child : ShowHolder()->transform().children())
                if (child->activeSelf() && (child->tag() == made || child->name() == made))
                    found.push_back(child);
            ASSERT_EQ(found.size(), 1u) << made;
            EXPECT_NEAR((found[0]->transform().position() - seen).Length(), 0, 1e-4f) << made;
            engine.input().QueuePointerUp();
            engine.Tick(kFrame);
            // Clears the new ball or effect away, since the next round expects to find exactly
            // one.
            for (GameObject* child : std::vector<GameObject*>(ShowHolder()->transform().children()))
                BallKind::ParkBall(child, HideHolder());
        }
    }
    EXPECT_FALSE(GameData::gameIsOver());
}

// The hub event swaps the ball at once if one is waiting. Otherwise the power-up stays armed, and
// the next ball dealt is the omnipotent one.
TEST_F(PowerUp, TheOmnipotentBallReplacesTheWaitingBallOrComesWithTheNextSpawn) {
    StartSpawner();
    GameObject* old = GameData::curBall().Get();
    ASSERT_NE(old, nullptr);
    old->transform().SetLocalPosition({2, 5.5f, 0});  // dragged aside
    hub.heard.clear();

    Arm(OperateType::Operate_OmnipotenBall);
    NxDelegateMgr::Instance().curBallChangeOmnipotenBall.Invoke();
    EXPECT_TRUE(Parked(old));
    GameObject* omnipoten = GameData::curBall().Get();
    ASSERT_NE(omnipoten, nullptr);
    EXPECT_EQ(omnipoten->name(), "Ball_7");
    EXPECT_EQ(omnipoten->tag(), "SpecialBall");
    EXPECT_TRUE(IsStatic(omnipoten));
    EXPECT_EQ(omnipoten->transform().parent(), CreatHolder());
    // The new ball starts at the middle of the holder's line, not at x = 2 where the old one had
    // been dragged.
    EXPECT_EQ(omnipoten->transform().localPosition(), (Vector3{0, 5.5f, 0}));
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    EXPECT_EQ(hub.heard, std::vector<std::string>{"omnipotenKuang off"});
    Run(3 * 60);
    EXPECT_EQ(GameData::curBall().Get(), omnipoten) << "the holder never emptied: no spawn";

    // Armed during the countdown: nothing happens until the next spawn deals the omnipotent ball.
    Tap(ScreenOf({0, 0, 0}));
    ASSERT_TRUE(IsDynamic(omnipoten));
    hub.heard.clear();
    Arm(OperateType::Operate_OmnipotenBall);
    // The omnipotent ball has just been dropped and the holder is empty, so there is nothing to
    // replace: the type stays armed and no event is heard.
    NxDelegateMgr::Instance().curBallChangeOmnipotenBall.Invoke();
    EXPECT_EQ(GameData::curOperateType(), OperateType::Operate_OmnipotenBall);
    EXPECT_TRUE(hub.heard.empty());
    ASSERT_TRUE(RunUntil([] { return CreatHolder()->transform().childCount() == 1; }, 150));
    EXPECT_EQ(GameData::curBall()->name(), "Ball_7");
    EXPECT_EQ(GameData::curBall()->tag(), "SpecialBall");
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    // The list was cleared after the drop, so this counts the one event raised by the spawn.
    EXPECT_EQ(hub.Count("omnipotenKuang off"), 1);
}

// An armed change ball or knife with no ball to tap would leave the player stuck, since dragging
// is withheld until the tap. The controller gives dragging back in that state without spending the
// power-up.
TEST_F(PowerUp, AnArmedTapPowerUpGivesTheWaitingBallBackOnlyWhileNothingIsLeftToTap) {
    struct Case {
        OperateType armed;
        bool ballInPlay;
        bool dragGivenBack;
    };
    const Case cases[] = {
        {OperateType::Operate_ChangeBall, false, true}, {OperateType::Operate_FruitKnife, false, true},
        {OperateType::Operate_ChangeBall, true, false}, {OperateType::Operate_FruitKnife, true, false},
        {OperateType::None, false, false},
    };
    StartSpawner();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.armed) << (c.ballInPlay ? " with" : " without")
                                        << " a ball in play");
        GameObject* inPlay = c.ballInPlay ? Resting(4) : nullptr;
        // Set directly instead of through Arm, because the last case withholds dragging with
        // nothing armed, and there it must stay withheld.
        GameData::curOperateType() = c.armed;
        GameData::canIsMoveBall() = false;
        Run(1);
        EXPECT_EQ(GameData::canIsMoveBall(), c.dragGivenBack);
        EXPECT_EQ(GameData::curOperateType(), c.armed);
        // Parked again so that a following case without a ball in play really has none.
        if (inPlay) BallKind::ParkBall(inPlay, HideHolder());
    }

    // The last ball fell through the hole while the ad played: the player drops the waiting ball
    // and the armed change ball takes it.
    GameData::curOperateType() = OperateType::Operate_ChangeBall;
    GameData::canIsMoveBall() = false;
    Run(1);
    GameObject* waiting = GameData::curBall().Get();
    // The tap releases the waiting ball at x = 1.5, which works only because the frame before gave
    // dragging back.
    Tap(ScreenOf({1.5f, 0, 0}));
    ASSERT_TRUE(IsDynamic(waiting));
    // With a ball in play again, dragging is taken back, also from the next waiting ball.
    ASSERT_TRUE(RunUntil([&] { return GameData::curBall() != waiting && GameData::curBall(); }, 180));
    GameObject* next = GameData::curBall().Get();
    EXPECT_FALSE(GameData::canIsMoveBall());
    // Waits until the ball has fallen near the floor, then lets it settle, so the tap that follows
    // does not aim at a moving target.
    ASSERT_TRUE(RunUntil([&] { return waiting->transform().position().y < -3.0f; }, 240));
    Run(30);
    TapOn(waiting);
    EXPECT_TRUE(Parked(waiting));
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    // The recorder has not been cleared since the start, so this also shows that none of the cases
    // above spent the power-up.
    EXPECT_EQ(hub.Count("changeKuang off"), 1);
    // The tap that spent the power-up did not drop the next waiting ball where it was tapped.
    EXPECT_TRUE(IsStatic(next));
    EXPECT_EQ(next->transform().parent(), CreatHolder());
    EXPECT_EQ(next->transform().localPosition(), (Vector3{0, 5.5f, 0}));
}
