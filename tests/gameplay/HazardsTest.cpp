// The three board hazards on real physics: balls are dropped onto a hole trigger, a removal
// collider and a top wall, and what happens to the ball, the score, the store and the panels is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameSession.h"
#include "framework/NxUIMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/DestoryBall.h"
#include "gameplay/GameData.h"
#include "gameplay/Hole.h"
#include "gameplay/MyTool.h"
#include "gameplay/UpWallGameOver.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestAssets.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// Where each hazard sits: side by side, each a flat 2 x 0.5 box, balls dropped from 1 m above.
constexpr float kHoleX = 0, kRemovalX = 10, kTopWallX = 20;

class Hazards : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        listener = Debug::AddListener([this](LogLevel, const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(engine.scenes().LoadScene("DialogScene"));
        hideBallHolder = GameObject::Create("HideBallHolder");
        hideBallHolder->transform().SetPosition({0, -20, 0});
        GameObject::Create("ShowBallHolder");
        hole = Hazard<Hole>("Hole", kHoleX, true);
        removal = Hazard<DestoryBall>("DestoryBall", kRemovalX, false);
        topWall = Hazard<UpWallGameOver>("UpWall", kTopWallX, false);
        engine.Tick(kFrame);  // first-frame steps: the holder is found
        GameData::gameIsOver() = false;
    }
    void TearDown() override {
        Debug::RemoveListener(listener);
        Debug::SetConsoleOutput(true);
    }
    template <typename T>
    static GameObject* Hazard(const std::string& name, float x, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({x, 0, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({2, 0.5f});
        box->SetIsTrigger(trigger);
        o->AddComponent<T>();
        return o;
    }
    /// A plain falling body (no Ball component), 1 m above the hazard at x.
    static GameObject* Drop(float x, const std::string& name, const std::string& tag) {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition({x, 1, 0});
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        return o;
    }
    /// A ball as the game makes it: tagged, then given its Ball component, which adds body and
    /// collider from the kind's tables. "ChangeBall" makes it a dynamic ball in play.
    static GameObject* GameBall(float x, const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({x, 1, 0});
        o->SetTag("ChangeBall");
        o->AddComponent<Ball>();
        return o;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Tick(kFrame);
    }
    bool IsParked(GameObject* ball) const {
        return ball->transform().parent() == hideBallHolder && !ball->activeSelf();
    }
    int LinesSaying(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
    MemoryKeyValueStore store;
    ServiceInstall<KeyValueStore> storeInstalled{&store};
    std::vector<std::string> log;
    int listener = 0;
    GameObject* hideBallHolder = nullptr;
    GameObject* hole = nullptr;
    GameObject* removal = nullptr;
    GameObject* topWall = nullptr;
};
}  // namespace

TEST_F(Hazards, TheHoleParksEveryBallAtTheHolderOriginAndScoresOnlyDuringPlay) {
    struct Case {
        const char* tag;
        bool gameIsOver;
        int score, best;
        bool parked;
        int scoreAfter;
        int storedBest;  // -1: nothing stored
    };
    for (const Case& c : {
             Case{"Ball", false, 0, 5, true, 1, -1},         // one point, below the best
             Case{"CellBallL", false, 2, 5, true, 3, -1},    // a fresh cell scores the same
             Case{"SpecialBall", false, 4, 5, true, 5, -1},  // level with the best: not stored
             Case{"ChangeBall", false, 5, 5, true, 6, 6},    // one more than the best: stored at once
             Case{"BlockBall", false, 0, 5, true, 1, -1},    // any tag containing "Ball" counts
             Case{"Ball", true, 5, 5, true, 5, -1},          // after the game: parked, no score
             Case{"Untagged", false, 0, 5, false, 0, -1},
             Case{"ball", false, 0, 5, false, 0, -1},  // the test is case-sensitive
         }) {
        SCOPED_TRACE(std::string(c.tag) + (c.gameIsOver ? " after the game" : " during play"));
        PlayerPrefs::DeleteAll();
        GameData::gameIsOver() = c.gameIsOver;
        GameData::curGetScore() = c.score;
        GameData::bestScore() = c.best;
        GameObject* ball = Drop(kHoleX, "Ball_6", c.tag);
        Run(1.0f);

        EXPECT_EQ(IsParked(ball), c.parked);
        EXPECT_EQ(GameData::curGetScore(), c.scoreAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("BestScore", -1), c.storedBest);
        if (c.parked)
            EXPECT_EQ(ball->transform().localPosition(), Vector3::zero());
        else
            EXPECT_TRUE(ball->activeSelf());
        Destroy(ball);
        engine.Tick(kFrame);
    }
}

TEST_F(Hazards, ABallParkedByTheHoleJoinsThePoolBehindEarlierBallsOfItsName) {
    GameObject* first = GameBall(-5, "Ball_6");
    GameObject* second = GameBall(-6, "Ball_6");
    GameObject* other = GameBall(-7, "Ball_5");
    engine.Tick(kFrame);
    for (GameObject* ball : {first, second, other}) BallKind::ParkBall(ball, hideBallHolder);

    GameObject* ball = GameBall(kHoleX, "Ball_6");
    Run(1.0f);

    ASSERT_TRUE(IsParked(ball));
    EXPECT_EQ(GameData::curGetScore(), 1);
    EXPECT_EQ(ball->transform().localPosition(), Vector3::zero());
    const auto& pool = GameData::allHideBalls()["Ball_6"];
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0], first);
    EXPECT_EQ(pool[1], second);
    EXPECT_EQ(pool[2], ball);
    // Filed by the ball's own disable step: stripped back to its artwork.
    EXPECT_EQ(ball->tag(), "Ball");
    EXPECT_EQ(ball->GetComponent<Ball>(), nullptr);
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>(), nullptr);
}

TEST_F(Hazards, TheRemovalColliderParksBallsWhereTheyAreWithoutScoreInPlayOrNot) {
    struct Case {
        const char* tag;
        bool gameIsOver;
        bool parked;
    };
    for (const Case& c : {Case{"Ball", false, true}, Case{"CellBallR", false, true}, Case{"Ball", true, true},
                          Case{"Untagged", false, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.gameIsOver ? " after the game" : " during play"));
        GameData::gameIsOver() = c.gameIsOver;
        GameData::curGetScore() = 3;
        GameObject* ball = Drop(kRemovalX, "Ball_3", c.tag);
        Run(1.0f);

        EXPECT_EQ(IsParked(ball), c.parked);
        EXPECT_EQ(GameData::curGetScore(), 3);
        EXPECT_EQ(GameData::gameIsOver(), c.gameIsOver);
        // Parked with its world position kept: it touched the top of the box, 0.25 m up.
        EXPECT_NEAR(ball->transform().position().x, kRemovalX, 0.05f);
        EXPECT_NEAR(ball->transform().position().y, 0.45f, 0.1f);
        EXPECT_EQ(ball->activeSelf(), !c.parked);
        Destroy(ball);
        engine.Tick(kFrame);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("BestScore"));
}

TEST_F(Hazards, TheTopWallEndsTheGameOnceAndOpensTheGameOverPanelOnce) {
    GameObject* first = Drop(kTopWallX, "Ball_2", "Ball");
    Run(1.0f);

    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_EQ(NxUIMgr::OpenStates(), (std::map<std::string, bool>{{"GameOverPanel", true}}));
    GameObject* panel = GameObject::Find("Dialog/DialogRoot_2/UIPanelParent/GameOverPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LinesSaying("游戏结束"), 1);
    // The ball that touched the wall stays where it is, resting on it.
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_NEAR(first->transform().position().y, 0.45f, 0.1f);

    // With the game over, another ball touching the wall opens nothing again.
    MyTool::CloseUIPanel("GameOverPanel");
    Drop(kTopWallX + 0.5f, "Ball_2", "CellBallR");
    Run(1.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(LinesSaying("游戏结束"), 1);
}

TEST_F(Hazards, ObjectsWhoseTagLacksBallTouchingTheTopWallChangeNothing) {
    for (const char* tag : {"Untagged", "GameOverWall", "ball"}) {
        SCOPED_TRACE(tag);
        GameObject* thing = Drop(kTopWallX, "Ball_2", tag);
        Run(1.0f);
        EXPECT_FALSE(GameData::gameIsOver());
        EXPECT_TRUE(thing->activeSelf());
        Destroy(thing);
        engine.Tick(kFrame);
    }
    EXPECT_TRUE(NxUIMgr::OpenStates().empty());
    EXPECT_EQ(LinesSaying("游戏结束"), 0);
}
