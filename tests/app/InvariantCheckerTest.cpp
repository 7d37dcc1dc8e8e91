// The invariant checker on the shipped board: the board's outline is read from the scene, each
// broken rule is one error line naming the frame and the ball, and a ball that stays out of place
// is reported once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/BoardOutline.h"
#include "app/InvariantChecker.h"
#include "framework/NxPoolMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"
#include "platform/physics/Rigidbody2D.h"
#include "screens/ShippedGame.h"

namespace {

class Invariants : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Open("WordScene_0");
        engine.Tick(kFrame);           // the controller deals the first waiting ball
        GameData::gameIsOver = false;  // what the start-up flow does once the player is let in
        GameData::ResetBallCreatPercent();
    }

public:
    /// A ball of that kind in play at a world position, as a division or a release leaves one.
    static GameObject* BallInPlay(int kind, Vector3 at) {
        const BallKind::Obtained obtained = BallKind::ObtainBall(kind);
        GameObject* ball = obtained.ball;
        ball->SetActive(true);
        ball->SetTag(ObjTagManager::changeBallTag);
        ball->transform().SetParent(GameObject::Find("ShowBallHolder"), true);
        BallKind::FinishObtainedBall(obtained);
        ball->transform().SetPosition(at);
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<Ball>();
        return ball;
    }

protected:
    /// Plays a frame and checks it.
    void Frame() {
        engine.Tick(kFrame);
        checker.AfterFrame(engine);
    }

    InvariantChecker checker;
};

BoardOutline ShippedOutline(Engine& engine) {
    return BoardOutline::Read(engine.AllObjects());
}

}  // namespace

TEST_F(Invariants, TheOutlineOfTheShippedBoardHoldsTheOpenBoardTheGapAndTheHoleAndNothingElse) {
    const BoardOutline outline = ShippedOutline(engine);
    ASSERT_FALSE(outline.empty());
    struct Case {
        Vector2 point;
        bool inside;
        const char* where;
    };
    const Case cases[] = {
        {{0, 3.5f}, true, "the spawn point"},
        {{-2.9f, 0}, true, "beside the left wall"},
        {{2.8f, -3.55f}, true, "on the floor by the right wall"},
        {{0, -4.8f}, true, "down the gap"},
        {{0, -5.8f}, true, "just above the hole"},
        {{-3.3f, 0}, false, "in the left wall"},
        {{5.3f, 1}, false, "beyond the right wall"},
        {{0, 5.0f}, false, "in the top wall"},
        {{0, 6.5f}, false, "above the top wall"},
        {{2, -4.5f}, false, "in the floor"},
        {{2, -5.6f}, false, "under the floor"},
        {{-1.5f, -5.9f}, false, "under the floor beside the hole"},
        {{0, -6.6f}, false, "below the hole"},
    };
    for (const Case& c : cases) EXPECT_EQ(outline.Encloses(c.point), c.inside) << c.where;

    // Read from the scene: a wall moved in takes the board's edge with it.
    GameObject::Find("RightWall")->transform().SetPosition({2.1f, 0.345f, 0});
    EXPECT_FALSE(ShippedOutline(engine).Encloses({2.5f, 0})) << "beyond the moved wall";
    EXPECT_TRUE(ShippedOutline(engine).Encloses({1.9f, 0}));
}

TEST_F(Invariants, APlayedBoardBreaksNoRule) {
    for (int kind = 1; kind <= 6; ++kind) BallInPlay(kind, {-2.5f + 0.9f * static_cast<float>(kind), 1.0f});
    BallInPlay(6, {0, -4.0f});  // the smallest kind falls through the gap into the hole
    for (int i = 0; i < 240; ++i) Frame();
    EXPECT_GT(GameData::curGetScore, 0) << "a ball went down the hole";
    EXPECT_EQ(checker.violations(), 0) << testing::PrintToString(errors);
    EXPECT_EQ(checker.framesChecked(), 240);
}

namespace {

std::string Id(const GameObject* ball) {
    return ball->name() + " #" + std::to_string(ball->GetInstanceID());
}

struct Breakage {
    const char* rule;
    std::function<std::string()> breakIt;  // returns what the error line names: a ball or a subject
    const char* says;                      // how the line goes on (a ball's place left out)
    int escapes;
};

const Breakage kBreakages[] = {
    {"ABallThroughAWall",
     [] {
         GameObject* ball = Invariants::BallInPlay(5, {0, 0});
         ball->transform().SetPosition({4.0f, 0, 0});  // inside the right wall's block
         return Id(ball);
     },
     "has left the board: at (", 1},
    {"ABallTakenByARemovalCollider",
     [] {
         return Id(Invariants::BallInPlay(4, {5.6f, 2.0f, 0}));
     },
     "was parked outside the board, at (", 1},
    {"ALargeKindInTheHole",
     [] {
         return Id(Invariants::BallInPlay(3, {0, -6.0f, 0}));
     },
     "of kind 3 fell into the hole", 0},
    {"ABallOutOfEveryHolder",
     [] {
         GameObject* ball = Invariants::BallInPlay(2, {0, 0});
         ball->transform().SetParent(nullptr, true);
         return Id(ball);
     },
     "is neither waiting, in play nor parked (active, under no parent, dynamic)", 0},
    {"ABallFiledTwiceInThePool",
     [] {
         GameObject* ball = Invariants::BallInPlay(2, {0, 0});
         BallKind::ParkBall(ball, GameObject::Find("HideBallHolder"));
         GameData::AddHideBalls(ball);
         return Id(ball);
     },
     "is inactive but not parked (under \"HideBallHolder\", filed 2 times in the pool of parked balls)", 0},
    {"ADestroyedBallStillRegistered",
     [] {
         Destroy(Invariants::BallInPlay(2, {0, 0}));  // the waiting ball is entry 0
         return std::string("GameData.allBalls[1]");
     },
     "is a destroyed ball", 0},
    {"ADestroyedObjectInAnEffectPool",
     [] {
         GameObject* effect = GameObject::Create("divideEff");
         NxPoolMgr::Instance()->ReuseGameObject(effect);
         Destroy(effect);
         return std::string("pool \"divideEff\"[0]");
     },
     "is a destroyed object", 0},
    {"SpawnWeightsOffTheirSum",
     [] {
         GameData::BallPercent_3 += 5;
         return std::string("spawn weights");
     },
     "add up to 1005 (100, 150, 205, 250, 300)", 0},
    {"ABestScoreShownButNotStored",
     [] {
         GameData::bestScore = 4;
         return std::string("best score");
     },
     "stored as 0, below the 4 shown", 0},
};

class BrokenRule : public Invariants, public testing::WithParamInterface<Breakage> {};

}  // namespace

TEST_P(BrokenRule, IsOneErrorLineNamingTheFrameAndTheBallWhileItStaysBroken) {
    Frame();
    ASSERT_EQ(checker.violations(), 0) << testing::PrintToString(errors);
    const std::string subject = GetParam().breakIt();
    const int frame = engine.frameCount() + 1;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(checker.violations(), 1) << testing::PrintToString(errors);
    EXPECT_EQ(checker.escapes(), GetParam().escapes);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    const std::string line =
        "invariant: frame " + std::to_string(frame) + ": " + subject + " " + GetParam().says;
    EXPECT_EQ(errors[0].substr(0, line.size()), line);
}

INSTANTIATE_TEST_SUITE_P(Rules, BrokenRule, testing::ValuesIn(kBreakages),
                         [](const testing::TestParamInfo<Breakage>& info) {
                             return std::string(info.param.rule);
                         });
