// The invariant checker on the shipped board: each broken rule is one error line naming the frame
// and the ball, and a ball that stays out of place is reported once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/InvariantChecker.h"
#include "framework/GameSession.h"
#include "framework/NxPoolMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "screens/ShippedGame.h"
#include "support/BallInPlay.h"

namespace {

class Invariants : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Open("WordScene_0");
        engine.Tick(kFrame);           // the controller deals the first waiting ball
        GameData::gameIsOver() = false;  // what the start-up flow does once the player is let in
        GameData::ResetBallCreatPercent();
    }

    /// Plays a frame and checks it.
    void Frame() {
        engine.Tick(kFrame);
        checker.AfterFrame(engine);
    }

    InvariantChecker checker;
};

}  // namespace

TEST_F(Invariants, APlayedBoardBreaksNoRule) {
    for (int kind = 1; kind <= 6; ++kind) BallInPlay(kind, {-2.5f + 0.9f * static_cast<float>(kind), 1.0f});
    BallInPlay(6, {0.5f, -4.0f});  // the smallest kind falls through a gap into the hole
    for (int i = 0; i < 240; ++i) Frame();
    EXPECT_GT(GameData::curGetScore(), 0) << "a ball went down the hole";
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
    int frames;                            // after the first broken frame, when it is reported
    int escapes;
};

const Breakage kBreakages[] = {
    {"ABallUnderTheFloor",
     [] {
         return Id(BallInPlay(5, {3.5f, -6.0f, 0}));  // under the right wall's block
     },
     "has left the board: at (", 0, 1},
    {"ABallPushedThroughAWall",
     [] {
         GameObject* ball = BallInPlay(5, {0, 0});
         ball->transform().SetPosition({4.2f, 0, 0});  // past the middle of the right wall's block
         return Id(ball);
     },
     "has left the board: at (5.00, ", 1, 1},  // pushed out on the far side, a frame later
    {"ABallStuckInAWall",
     [] {
         GameObject* ball = BallInPlay(5, {0, 0});
         ball->transform().SetPosition({3.3f, 0, 0});  // in the right wall, with nothing to push it out
         Destroy(ball->GetComponent<CircleCollider2D>());
         ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
         return Id(ball);
     },
     "is stuck in a wall: at (3.30, 0.00)", 30, 1},
    {"ABallTakenByARemovalCollider",
     [] {
         return Id(BallInPlay(4, {5.6f, 2.0f, 0}));
     },
     "was parked outside the board, at (", 0, 1},
    {"ALargeKindInTheHole",
     [] {
         return Id(BallInPlay(3, {0, -6.0f, 0}));
     },
     "of kind 3 fell into the hole", 0, 0},
    {"ABallOutOfEveryHolder",
     [] {
         GameObject* ball = BallInPlay(2, {0, 0});
         ball->transform().SetParent(nullptr, true);
         return Id(ball);
     },
     "is neither waiting, in play nor parked (active, under no parent, dynamic)", 0, 0},
    {"ABallFiledTwiceInThePool",
     [] {
         GameObject* ball = BallInPlay(2, {0, 0});
         BallKind::ParkBall(ball, GameObject::Find("HideBallHolder"));
         GameData::AddHideBalls(ball);
         return Id(ball);
     },
     "is inactive but not parked (under \"HideBallHolder\", filed 2 times in the pool of parked balls)", 0,
     0},
    {"ADestroyedBallStillRegistered",
     [] {
         Destroy(BallInPlay(2, {0, 0}));  // the waiting ball is entry 0
         return std::string("GameData.allBalls[1]");
     },
     "is a destroyed ball", 0, 0},
    {"ADestroyedObjectInAnEffectPool",
     [] {
         GameObject* effect = GameObject::Create("divideEff");
         NxPoolMgr::Instance()->ReuseGameObject(effect);
         Destroy(effect);
         return std::string("pool \"divideEff\"[0]");
     },
     "is a destroyed object", 0, 0},
    {"SpawnWeightsOffTheirSum",
     [] {
         GameData::BallPercent_3() += 5;
         return std::string("spawn weights");
     },
     "add up to 1005 (100, 150, 205, 250, 300)", 0, 0},
    {"ABestScoreShownButNotStored",
     [] {
         GameData::bestScore() = 4;
         return std::string("best score");
     },
     "stored as 0, below the 4 shown", 0, 0},
};

class BrokenRule : public Invariants, public testing::WithParamInterface<Breakage> {};

}  // namespace

TEST_P(BrokenRule, IsOneErrorLineNamingTheFrameAndTheBallWhileItStaysBroken) {
    Frame();
    ASSERT_EQ(checker.violations(), 0) << testing::PrintToString(errors);
    const std::string subject = GetParam().breakIt();
    const int frame = engine.frameCount() + 1 + GetParam().frames;
    for (int i = 0; i < 60; ++i) Frame();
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

TEST(InvariantsOfALongRun, NameAFramePastTwoToTheThirtyFirst) {
    std::vector<std::string> errors;
    const int listener = Debug::AddListener([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    EngineOptions options;
    options.framesPlayed = int64_t{1} << 31;
    Engine engine(options);
    GameSession session;  // after the engine, gone before it
    GameData::ResetBallCreatPercent();
    InvariantChecker checker;
    engine.Tick(1.0f / 60.0f);
    checker.AfterFrame(engine);
    GameData::BallPercent_3() += 5;
    engine.Tick(1.0f / 60.0f);
    checker.AfterFrame(engine);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "invariant: frame 2147483650: spawn weights add up to 1005 (100, 150, 205, 250, 300)"}));
    Debug::RemoveListener(listener);
}
