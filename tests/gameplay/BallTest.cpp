/*
 * Runs balls on the fixture's small board, tick by tick with real physics, and checks what becomes
 * of them: body type, holder, position, hub events and sounds. Balls come in either as the static
 * waiting ball or already released into play; Run and RunUntil then step the engine until the
 * pointer or a contact has had its effect. SoundsPlayed empties the sound record on each call
 * while hub.heard keeps growing, so several tests clear both just before the contact they measure.
 * Tests that loop over cases park their balls before the next case, as the board is shared within
 * a test.
 */
#include "gameplay/Ball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/BoardFixture.h"

namespace {
class BallControl : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Cleared only after the base set-up has loaded the board. With the flag set, the waiting
        // ball neither follows the pointer nor drops.
        GameData::gameIsOver() = false;
    }
    /// The pointer's screen x that maps to world x on the board.
    static float ScreenXOf(float worldX) { return ScreenOf({worldX, 0, 0}).x; }
};

class BallContact : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The contact rules do not run while this flag is set, so a test that left it on would see
        // balls merely bounce and rest.
        GameData::gameIsOver() = false;
    }
    /// A ball of the kind resting on the floor, in play for a second.
    GameObject* Resting(int kind, const std::string& tag = "Ball") {
        // Starts a little above the floor, whose top is at y -4.5. The 60 ticks of 1/60 s let it
        // settle and also take it well past the 0.06 s in which a fresh ball ignores its own kind.
        GameObject* ball = Released(kind, {0, -3.5f, 0}, tag);
        Run(60);
        return ball;
    }
    // Finds balls by name alone, so it would count any active ball of that kind in play. The tests
    // ask for a kind that neither ball of the pair has while in play.
    std::vector<GameObject*> Cells(int kind) const { return ActiveIn(ShowHolder(), BallKind::NameOf(kind)); }
};
}  // namespace

TEST_F(BallControl, EachTagSetsTheBallUpFromTheTablesOfItsKind) {
    struct Case {
        const char* tag;
        bool isStatic;
        int moves;    // pushed off the spot: +1 right and up, -1 left and down, 0 not
        bool extras;  // mass, scale-in and tap handler
    };
    // One row per tag, all with kind 3, so a difference between rows comes from the tag and not
    // from the kind's tables.
    const Case cases[] = {
        {"Ball", true, 0, false},        {"SpecialBall", true, 0, false}, {"ChangeBall", false, 0, true},
        {"CellBallR", false, 1, true},   {"CellBallL", false, -1, true},  {"CellBallX", false, 0, false},
        {"BlockBall", false, 0, false},
    };
    const Vector3 spot{1, 2, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* ball = GameObject::Create("Ball_3", ShowHolder());
        ball->SetTag(c.tag);
        ball->transform().SetPosition(spot);
        // The ball is turned so that a push along its own axes, rather than the board's, would
        // miss the ranges checked below.
        ball->transform().SetLocalRotation(30);
        // Name, tag and position must be set before this line: adding the component runs its
        // set-up at once, and the checks follow without a tick in between.
        ball->AddComponent<Ball>();

        auto* body = ball->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr) << "added by the enable step";
        EXPECT_EQ(body->bodyType(), c.isStatic ? RigidbodyType2D::Static : RigidbodyType2D::Dynamic);
        EXPECT_EQ(body->angularDrag(), 0.0f);
        EXPECT_EQ(body->mass(), c.extras ? 11.0f : 1.0f) << "the kind's mass only for new balls in play";
        auto* collider = ball->GetComponent<CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FLOAT_EQ(collider->radius(), 0.96f);
        EXPECT_EQ(ball->transform().localScale(), (Vector3{0.6f, 0.6f, 1}));
        EXPECT_EQ(ball->GetComponent<ScaleAnim>() != nullptr, c.extras);
        EXPECT_EQ(ball->GetComponent<BallClickEvents>() != nullptr, c.extras);
        // Set-up appends the ball to the list of all balls, whatever its tag.
        EXPECT_EQ(GameData::allBalls().back(), ball);

        const Vector3 moved = ball->transform().position() - spot;
        if (c.moves == 0) {
            EXPECT_EQ(moved, Vector3::zero());
        } else {
            // Multiplying by the sign lets both cells share one range: a left cell moved by (-0.9,
            // -0.7) becomes (0.9, 0.7). The 1e-5 allows for rounding when the spot is subtracted
            // from the position.
            const float side = static_cast<float>(c.moves);
            EXPECT_GE(moved.x * side, 0.8f - 1e-5f);
            EXPECT_LE(moved.x * side, 1.0f + 1e-5f);
            EXPECT_GE(moved.y * side, 0.6f - 1e-5f);
            EXPECT_LE(moved.y * side, 0.8f + 1e-5f);
        }
        BallKind::ParkBall(ball, HideHolder());
    }
}

TEST_F(BallControl, TheWaitingBallFollowsThePointerBetweenTheBoundsAndDropsWhenItGoesUp) {
    GameObject* ball = Waiting(2);
    Run(1);
    struct Case {
        float pointerWorldX;
        float expectedX;
    };
    // The bounds are LeftPoint's and RightPoint's local x, -2.5 and 2.5; the pointer's height
    // never matters, the ball stays at the spawn height.
    const Case cases[] = {{1.0f, 1.0f}, {-3.2f, -2.5f}, {3.2f, 2.5f}, {2.5f, 2.5f}, {-1.5f, -1.5f}, {0, 0}};
    // The pointer's y grows by 150 with each case, so a ball that took its height from the pointer
    // would fail the exact check on y.
    float pointerY = 100;
    // Pressed once and held through all the cases, so each move starts from where the last one
    // left the ball; the third goes from one bound straight to the other.
    engine.input().QueuePointerDown({ScreenXOf(cases[0].pointerWorldX), pointerY});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointerWorldX);
        pointerY += 150;
        engine.input().QueuePointerMove({ScreenXOf(c.pointerWorldX), pointerY});
        engine.Tick(kFrame);
        const Vector3 at = ball->transform().localPosition();
        // x has been converted to pixels and back, hence the tolerance; y and z are compared
        // exactly.
        EXPECT_NEAR(at.x, c.expectedX, 1e-3f);
        EXPECT_EQ(at.y, 5.5f);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_TRUE(IsStatic(ball));
    }
    // The last move gets a tick of its own before the release, so the drop is checked from a
    // position the ball already held.
    engine.input().QueuePointerMove({ScreenXOf(-1.0f), pointerY});
    engine.Tick(kFrame);
    engine.input().QueuePointerUp();
    engine.Tick(kFrame);
    EXPECT_TRUE(IsDynamic(ball));
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->mass(), 10.5f);
    EXPECT_NE(ball->GetComponent<BallClickEvents>(), nullptr);
    EXPECT_EQ(ball->transform().parent(), ShowHolder());
    EXPECT_NEAR(ball->transform().position().x, -1.0f, 1e-3f) << "dropped where it was held";
    EXPECT_EQ(GameData::curBall().Get(), ball) << "still the latest ball until the next is dealt";
    Run(30);
    EXPECT_LT(ball->transform().position().y, 5.0f) << "it falls";
}

TEST_F(BallControl, NoDragNorDropWhenStoppedOrHeldByAClickUIButton) {
    struct Case {
        const char* name;
        bool gameIsOver, canIsMoveBall;
        const char* pressedButton;  // where the press starts, or none for the board
        bool follows, drops;
    };
    const Case cases[] = {
        {"in play", false, true, nullptr, true, true},
        {"game over", true, true, nullptr, false, false},
        {"power-up armed", false, false, nullptr, false, false},
        {"press on a ClickUI button", false, true, "BlockingBtn", false, false},
        {"press on another button", false, true, "PlainBtn", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are put back before the ball is dealt, since the previous case may have left
        // canIsMoveBall off. The case's own values are set only once the ball is waiting.
        GameData::gameIsOver() = false;
        GameData::canIsMoveBall() = true;
        GameObject* ball = Waiting(4);
        Run(1);
        GameData::gameIsOver() = c.gameIsOver;
        GameData::canIsMoveBall() = c.canIsMoveBall;
        engine.input().QueuePointerDown(c.pressedButton ? ScreenOfButton(c.pressedButton) : ScreenOf({0, -2, 0}));
        // The press gets its own tick, so the event system has selected the button under it before
        // the pointer moves.
        engine.Tick(kFrame);
        if (c.pressedButton) {
            // Proves that the press hit the button. Without this, the PlainBtn case would pass
            // just as well if the press had missed and landed on the board.
            ASSERT_NE(engine.eventSystem().currentSelectedGameObject(), nullptr);
            EXPECT_EQ(engine.eventSystem().currentSelectedGameObject()->name(), c.pressedButton);
        }
        // 1.5 lies inside the bounds of -2.5 and 2.5, so a ball that follows gets there without
        // being stopped at a bound.
        engine.input().QueuePointerMove(ScreenOf({1.5f, -2, 0}));
        engine.Tick(kFrame);
        EXPECT_EQ(std::fabs(ball->transform().localPosition().x - 1.5f) < 1e-3f, c.follows);
        engine.input().QueuePointerUp();
        engine.Tick(kFrame);
        EXPECT_EQ(IsDynamic(ball), c.drops);
        EXPECT_EQ(ball->transform().parent() == ShowHolder(), c.drops);

        GameData::gameIsOver() = false;
        // A ball that did not drop is still at the spawn spot. Left there it would touch the next
        // waiting ball, and that contact ends the game.
        BallKind::ParkBall(ball, HideHolder());
        engine.Tick(kFrame);
    }
}

TEST_F(BallContact, ABallTouchingTheWaitingBallEndsTheGameOnceAndOpensTheGameOverPanelOnce) {
    GameObject* waiting = Waiting(3);
    GameObject* falling = Released(5, {0.1f, 7.5f, 0});
    ASSERT_TRUE(RunUntil([] { return GameData::gameIsOver(); }, 120));
    // Compares the whole map, so any other panel that was opened would fail the test too.
    EXPECT_EQ(NxUIMgr::OpenStates(), (std::map<std::string, bool>{{"GameOverPanel", true}}));
    GameObject* layer = GameObject::Find("Dialog/DialogRoot_2/UIPanelParent");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->transform().childCount(), 1);
    // The contact that ends the game parks neither ball, and the waiting one stays static.
    EXPECT_TRUE(InPlay(waiting));
    EXPECT_TRUE(InPlay(falling));
    EXPECT_TRUE(IsStatic(waiting));

    // The player dismisses the panel; more balls landing on the waiting ball do not bring it back.
    MyTool::CloseUIPanel("GameOverPanel");
    Released(5, {-0.2f, 9.5f, 0});
    Run(120);
    EXPECT_EQ(NxUIMgr::OpenStates(), (std::map<std::string, bool>{{"GameOverPanel", false}}));
    // The closed panel remains a child of its layer, so building a second one would raise the
    // count to 2.
    EXPECT_EQ(layer->transform().childCount(), 1);
    // The sound record was last emptied during set-up, so this covers the contact that ended the
    // game as well as the later ones.
    EXPECT_TRUE(SoundsPlayed().empty()) << "no contact rule runs once the game is over";
}

TEST_F(BallContact, TwoBallsOfAKindDivideOnceWhereTheDividingBallWas) {
    GameObject* lower = Resting(3);
    // The drop gives the upper ball time to get past its first 0.06 s. Kind 3 has a radius of 0.96
    // * 0.6 = 0.576, so the lower ball rests near y -3.92 and they meet when the upper one is near
    // -2.77.
    GameObject* upper = Released(3, {0.05f, -1.0f, 0});
    // Called only to empty the record, so that sounds from before this contact are not counted.
    SoundsPlayed();
    int dividedOnFrame = -1;
    // RunUntil tests the condition before each tick, so it stops right after the tick that parked
    // a ball, before the new cells have moved far.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Parked(lower) || Parked(upper)) dividedOnFrame = Time::frameCount();
            return dividedOnFrame >= 0;
        },
        120));
    // Either ball may be the one that divides, so the checks below work from whichever was parked.
    GameObject* divided = Parked(lower) ? lower : upper;
    GameObject* other = divided == lower ? upper : lower;
    EXPECT_TRUE(InPlay(other)) << "one division per contact: the other ball stays";
    const std::vector<GameObject*> cells = Cells(4);
    ASSERT_EQ(cells.size(), 2u);
    // Still the place of the division, because a parked ball keeps its world position.
    const Vector3 spot = divided->transform().position();
    for (GameObject* cell : cells) {
        const float side = cell->tag() == "CellBallR" ? 1.0f : -1.0f;
        const Vector3 off = cell->transform().position() - spot;
        // Measured after at most one physics step of falling. The left cell of the resting ball
        // would start inside the floor (its top at y -4.5) and goes up instead.
        const float up = side > 0 || spot.y - 0.6f < -4.5f ? 1.0f : -1.0f;
        // Cells start 0.8 to 1.0 sideways and 0.6 to 0.8 up or down: the middles are 0.9 and 0.7,
        // with 0.1 of spread and 0.01 for the step of movement. If the lower ball divided, -3.92 -
        // 0.6 = -4.52 is below the floor's top and its left cell is expected above; if the upper
        // one did, near -2.77, its left cell is expected below.
        EXPECT_NEAR(off.x * side, 0.9f, 0.11f) << cell->tag();
        EXPECT_NEAR(off.y * up, 0.7f, 0.11f) << cell->tag();
    }
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"divide"});
    // The hub log is not cleared in this test, so it also shows that the first ball landing on the
    // floor raised no such event.
    EXPECT_EQ(hub.Count("resetCrashAudio"), 0) << "a division makes no collision sound";
    EXPECT_EQ(GameData::curGetScore(), 0);
}

TEST_F(BallContact, OtherPairsFollowTheirRules) {
    struct Case {
        const char* name;
        int lowerKind;
        const char* lowerTag;
        int upperKind;
        const char* upperTag;
        bool lowerParked, upperParked;
        int cellKind;  // kind of the two new cells, 0 for none
        bool sound;    // the collision-sound rule ran
    };
    const Case cases[] = {
        {"two smallest balls", 6, "Ball", 6, "Ball", false, false, 0, true},
        {"different kinds", 2, "Ball", 4, "Ball", false, false, 0, true},
        {"omnipotent on kind 2", 2, "Ball", 7, "SpecialBall", true, true, 3, false},
        {"omnipotent on kind 5", 5, "Ball", 7, "SpecialBall", true, true, 6, false},
        {"omnipotent on kind 6", 6, "Ball", 7, "SpecialBall", false, true, 0, true},
        {"two omnipotent balls", 7, "SpecialBall", 7, "SpecialBall", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* lower = Resting(c.lowerKind, c.lowerTag);
        GameObject* upper = Released(c.upperKind, {0.05f, -1.0f, 0}, c.upperTag);
        hub.heard.clear();
        SoundsPlayed();
        // Each pair either parks a ball or raises the collision-sound event, so the wait ends at
        // the contact whichever rule applies.
        ASSERT_TRUE(RunUntil([&] { return !hub.heard.empty() || Parked(lower) || Parked(upper); }, 120));
        Run(1);
        EXPECT_EQ(Parked(lower), c.lowerParked);
        EXPECT_EQ(Parked(upper), c.upperParked);
        // Not simply the opposite of Parked: a ball that is inactive but still has its Ball
        // component, or sits in the wrong holder, is neither parked nor in play.
        EXPECT_EQ(InPlay(lower), !c.lowerParked) << "no ball is lost";
        EXPECT_EQ(InPlay(upper), !c.upperParked);
        EXPECT_EQ(hub.Count("resetCrashAudio") > 0, c.sound);
        if (c.cellKind != 0) {
            const std::vector<GameObject*> cells = Cells(c.cellKind);
            ASSERT_EQ(cells.size(), 2u);
            // The cells spring from the touched ball's spot, the effect shows where the omnipotent
            // ball was (parked balls keep their world position).
            for (GameObject* cell : cells) {
                const float side = cell->tag() == "CellBallR" ? 1.0f : -1.0f;
                EXPECT_NEAR((cell->transform().position().x - lower->transform().position().x) * side, 0.9f, 0.11f);
            }
            const std::vector<GameObject*> effects = ActiveIn(ShowHolder(), "divideEff");
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_NEAR(effects[0]->transform().position().x, upper->transform().position().x, 1e-4f);
            EXPECT_NEAR(effects[0]->transform().position().y, upper->transform().position().y, 1e-4f);
            EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"divide"});
            BallKind::ParkBall(effects[0], HideHolder());
        } else {
            EXPECT_TRUE(Cells(c.lowerKind + 1).empty());
        }
        // Clear the board for the next pair.
        for (GameObject* ball : std::vector<GameObject*>(ShowHolder()->transform().children()))
            BallKind::ParkBall(ball, HideHolder());
        // An omnipotent ball can be under this holder and still be in play, so the active ones
        // here are parked too. Both loops walk a copy of the children because parking moves balls
        // between holders.
        for (GameObject* ball : std::vector<GameObject*>(HideHolder()->transform().children()))
            if (ball->activeSelf()) BallKind::ParkBall(ball, HideHolder());
        // With the gate closed a contact raises no collision-sound event, and the next pair that
        // expects one would wait in vain.
        GameData::canIsPlayEffAudio() = true;
        Run(1);
    }
}

TEST_F(BallContact, AFreshBallIgnoresItsOwnKindForItsFirstSixHundredthsOfASecond) {
    // Two new kind-4 balls made touching: neither divides at that first contact.
    GameObject* left = Released(4, {-0.2f, -3.9f, 0});
    GameObject* right = Released(4, {0.2f, -3.9f, 0});
    // Three ticks are 0.05 s, still within the 0.06 s; the balls are parked below before a later
    // contact could divide them.
    Run(3);
    EXPECT_TRUE(InPlay(left));
    EXPECT_TRUE(InPlay(right));
    EXPECT_EQ(hub.Count("resetCrashAudio"), 0) << "the contact is ignored, no sound either";
    EXPECT_TRUE(Cells(5).empty());
    BallKind::ParkBall(left, HideHolder());
    BallKind::ParkBall(right, HideHolder());

    // A fresh omnipotent ball touching a ball moves under the parked balls' holder yet stays in
    // play, and acts at a later contact.
    GameObject* target = Resting(2);
    // The two radii add up to 1.45. Taking off 0.05 makes the balls overlap from the start, so the
    // contact comes while the omnipotent ball is fresh.
    const Vector3 top = target->transform().position() + Vector3{0, 0.75f + 0.7f - 0.05f, 0};
    GameObject* omnipoten = Released(7, top, "SpecialBall");
    Run(2);
    EXPECT_EQ(omnipoten->transform().parent(), HideHolder());
    EXPECT_TRUE(InPlay(omnipoten));
    EXPECT_TRUE(InPlay(target));
    // Lifted clear so that the contact ends. By the time it has fallen back the 0.06 s are over,
    // and the new contact counts.
    omnipoten->transform().SetPosition(top + Vector3{0, 1.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return Parked(target); }, 120));
    EXPECT_TRUE(Parked(omnipoten));
    EXPECT_EQ(Cells(3).size(), 2u);
}

TEST_F(BallContact, TheCollisionSoundIsTheLatestBallsAndWaitsForTheGate) {
    struct Case {
        bool latestIsFalling, gateOpen;
        bool resets;  // the contact restarted the collision-sound cool-down
        bool colliderSound;
    };
    // The event depends on the gate alone, the sound on the gate and on the falling ball being the
    // latest one. An empty reference stands for a latest ball that is not part of the contact.
    for (const Case c : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "latest " << c.latestIsFalling << ", gate " << c.gateOpen);
        GameObject* lower = Resting(2);
        GameObject* upper = Released(4, {0.05f, -1.0f, 0});
        GameData::curBall() = c.latestIsFalling ? Ref<GameObject>(upper) : Ref<GameObject>();
        GameData::canIsPlayEffAudio() = c.gateOpen;
        hub.heard.clear();
        SoundsPlayed();
        // The kind-4 ball comes to rest on the kind-2 ball with its centre at y -2.55.
        ASSERT_TRUE(RunUntil([&] { return upper->transform().position().y < -2.5f; }, 120));
        // The wait above goes by height, because with the gate closed there is no event to wait
        // for. It ends 0.05 above the resting height, and these ticks let the balls meet.
        Run(5);
        EXPECT_EQ(hub.Count("resetCrashAudio") > 0, c.resets);
        EXPECT_EQ(SoundsPlayed(), c.colliderSound ? std::vector<std::string>{"collider"} : std::vector<std::string>{});
        BallKind::ParkBall(lower, HideHolder());
        BallKind::ParkBall(upper, HideHolder());
        Run(1);
    }
}

TEST_F(BallContact, AParkedBallIsStrippedToItsArtworkAndFiledUnderItsName) {
    GameObject* earlier = Released(3, {2, 0, 0}, "Ball");
    GameObject* ball = Released(3, {-2, 0, 0}, "Ball");
    // Gives the ball a tag and a component that a plain released ball lacks, so the checks show
    // that parking removes these as well.
    ball->SetTag("ChangeBall");
    ball->AddComponent<ScaleAnim>();
    Run(5);
    ball->transform().SetLocalRotation(40);
    BallKind::ParkBall(earlier, HideHolder());
    BallKind::ParkBall(ball, HideHolder());
    EXPECT_EQ(ball->tag(), "Ball");
    EXPECT_EQ(ball->transform().localRotation(), 0.0f);
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_EQ(ball->GetComponent<BallClickEvents>(), nullptr);
    EXPECT_EQ(ball->GetComponent<ScaleAnim>(), nullptr);
    EXPECT_EQ(ball->GetComponent<Ball>(), nullptr);
    ASSERT_EQ(GameData::allHideBalls()["Ball_3"].size(), 2u);
    // The list keeps the order of parking: the ball parked first is at index 0.
    EXPECT_EQ(GameData::allHideBalls()["Ball_3"][0], earlier);
    EXPECT_EQ(GameData::allHideBalls()["Ball_3"][1], ball);
    EXPECT_EQ(std::count(GameData::allBalls().begin(), GameData::allBalls().end(), Ref<GameObject>(ball)), 1)
        << "a parked ball stays registered";
    // Ticks on after parking, so that an error logged late by the stripped balls would be caught
    // too.
    Run(2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BallContact, ABallOnItsWayToDestructionIsNeverFiledInThePool) {
    // A reset destroys the waiting ball, the balls in play and the parked ones; the engine
    // deactivates each at the end of the frame, which runs its Ball disable step.
    Waiting(2);
    Released(3, {-2, 0, 0});
    BallKind::ParkBall(Released(3, {2, 0, 0}), HideHolder());
    GameObject* tray = GameObject::Create("Tray", ShowHolder());
    // A ball one level further down, under a child of the holder, so the reset has to reach more
    // than the holder's direct children.
    Released(4, {0, 1, 0})->transform().SetParent(tray, true);
    Run(3);
    GameData::ResetGameData();
    // The destroyed balls are deactivated at the end of this tick; a disable step that filed them
    // would leave its entries now.
    Run(1);
    // So does a ball whose parent is destroyed.
    GameObject* onTray = Released(4, {0, 1, 0});
    onTray->transform().SetParent(tray, true);
    Destroy(tray);
    Run(1);
    size_t entries = 0;
    // Summed over all names, since the balls destroyed above are of kinds 2, 3 and 4.
    for (const auto& [name, balls] : GameData::allHideBalls()) entries += balls.size();
    EXPECT_EQ(entries, 0u) << "no dead entries";

    // A ball parked afterwards is the next one handed out, not a clone.
    GameObject* parked = Released(3, {1, 0, 0});
    BallKind::ParkBall(parked, HideHolder());
    // A dead kind-3 entry left in the pool could be handed out in place of this ball. A null
    // clonedFrom shows that the ball was reused and not made from a template.
    const BallKind::Obtained next = BallKind::ObtainBall(3);
    EXPECT_EQ(next.ball, parked);
    EXPECT_EQ(next.clonedFrom, nullptr);
    EXPECT_TRUE(errors.empty());
}
