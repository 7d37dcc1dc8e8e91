// A game on the shipped board with real physics, driven through the pointer as a player drives it:
// a dropped ball divides on a ball of its own kind, and a pile reaching the waiting ball ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameRegistry.h"
#include "framework/GameSession.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/RunEvents.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/BallInPlay.h"
#include "testkit/AllocationCounter.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class RealBoardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        RunEvents::SetRecording(true);
        RegisterGameComponents();
        ASSERT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        engine.Tick(kFrame);  // the controller deals the first waiting ball
        ASSERT_TRUE(GameData::curBall());
        GameData::gameIsOver() = false;  // what the start-up flow does once the player is let in
    }
    void TearDown() override {
        RunEvents::SetRecording(false);
        Debug::SetConsoleOutput(true);
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Tick(kFrame);
    }
    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(Screen::height()) - s.y};
    }
    /// Replaces the dealt waiting ball by one of a chosen kind, as the spawner would deal it.
    GameObject* WaitingBallOfKind(int kind) {
        GameObject* hide = GameObject::Find("HideBallHolder");
        BallKind::ParkBall(GameData::curBall().Get(), hide);
        return DealtWaiting(kind);
    }
    static int SoundsNamed(const std::vector<RunEvent>& events, const std::string& name) {
        int n = 0;
        for (const RunEvent& e : events)
            if (e.kind == "sound" && e.fields.value("name", "") == name) ++n;
        return n;
    }

    Engine engine;        // the shipped assets
    GameSession session;  // after the engine, gone before it
    MemoryKeyValueStore store;
    ServiceInstall<KeyValueStore> storeInstalled{&store};
};
}  // namespace

TEST_F(RealBoardPlay, ABallDroppedOnABallOfItsKindDividesIntoTwoSmallerCells) {
    GameObject* resting = BallInPlay(2, {-1.6f, -2.5f, 0});
    Run(1.5f);  // it settles on the floor
    ASSERT_TRUE(resting->activeSelf());
    GameObject* waiting = WaitingBallOfKind(2);
    RunEvents::Take();

    // Drag the waiting ball over the resting one and let go.
    const Vector3 over = {resting->transform().position().x, waiting->transform().position().y, 0};
    engine.input().QueuePointerDown(ScreenOf(over));
    Run(0.1f);
    EXPECT_NEAR(waiting->transform().position().x, over.x, 0.01f);
    engine.input().QueuePointerUp();
    Run(1.8f);  // the fall, before the next ball is dealt

    const std::vector<RunEvent> events = RunEvents::Take();
    EXPECT_GE(SoundsNamed(events, "divide"), 1);
    // One ball of the pair divided (whichever got the contact first); the other is untouched. The
    // cells may meet and divide again.
    int kindTwo = 0, smaller = 0;
    for (GameObject* o : engine.AllObjects()) {
        const std::optional<int> kind = BallKind::FromName(o->name());
        const bool ball = o->name().rfind("Ball_", 0) == 0;
        if (!ball || !kind || !o->activeInHierarchy() || o == GameData::curBall().Get()) continue;
        kindTwo += *kind == 2;
        smaller += *kind > 2;
    }
    EXPECT_EQ(kindTwo, 1);
    EXPECT_GE(smaller, 2);
    EXPECT_FALSE(GameData::gameIsOver());
    EXPECT_EQ(GameData::curGetScore(), 0) << "a division scores nothing";
}

TEST_F(RealBoardPlay, APileReachingTheWaitingBallEndsTheGame) {
    GameObject* waiting = GameData::curBall().Get();
    const std::string name = waiting->name();
    const float reach = MyTool::GetBallColliderRadius(name) * MyTool::GetBallScale(name).x +
                        MyTool::GetBallColliderRadius("Ball_1") * MyTool::GetBallScale("Ball_1").x;
    // A ball pushed up against the waiting ball from below, as the top of a tall pile would be.
    GameObject* top = BallInPlay(1, waiting->transform().position() - Vector3{0, reach - 0.02f, 0});
    top->GetComponent<Rigidbody2D>()->SetGravityScale(-1);
    Run(0.5f);
    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_TRUE(waiting->activeSelf()) << "the waiting ball stays where it is";
    EXPECT_EQ(waiting->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
}

TEST_F(RealBoardPlay, ANewCellIsDrawnSmallInTheFrameThatMadeIt) {
    // A cell is made in a contact call-back; its scale-in must start before that frame is drawn,
    // so at the end of the frame no cell has its full size yet.
    GameObject* resting = BallInPlay(2, {-1.6f, -2.5f, 0});
    Run(1.5f);
    GameObject* waiting = WaitingBallOfKind(2);
    engine.input().QueuePointerDown(ScreenOf({resting->transform().position().x, waiting->transform().position().y, 0}));
    Run(0.1f);
    engine.input().QueuePointerUp();

    GameObject* show = GameObject::Find("ShowBallHolder");
    std::set<int> inPlay = {resting->GetInstanceID(), waiting->GetInstanceID()};
    int newCells = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Tick(kFrame);
        std::set<int> now;
        for (GameObject* o : engine.AllObjects()) {
            if (o->name().rfind("Ball_", 0) != 0 || !o->activeInHierarchy() || o->transform().parent() != show)
                continue;
            now.insert(o->GetInstanceID());
            if (inPlay.count(o->GetInstanceID())) continue;
            ++newCells;
            EXPECT_LT(o->transform().localScale().x, MyTool::GetBallScale(o->name()).x)
                << o->name() << " is drawn at full size in frame " << engine.frameCount();
        }
        inPlay = std::move(now);
    }
    EXPECT_GE(newCells, 2) << "the drop divided a ball";
}

TEST_F(RealBoardPlay, AFrameOfBallsMovingAllocatesNothing) {
    // Frames in which balls fall and roll, but nothing is dealt, divided, scored or heard, take no
    // memory from the heap: the engine and the game reuse what earlier frames took.
    if (!AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer's operator new is not counted";
    BallInPlay(3, {-1.5f, 2.0f, 0});
    BallInPlay(4, {0.5f, 1.0f, 0});
    BallInPlay(5, {1.5f, 2.5f, 0});
    Run(0.5f);
    std::vector<uint64_t> perFrame;
    for (int frame = 0; frame < 60; ++frame) {
        const uint64_t before = AllocationCounter::Count();
        engine.Tick(kFrame);
        perFrame.push_back(AllocationCounter::Count() - before);
    }
    std::sort(perFrame.begin(), perFrame.end());
    EXPECT_EQ(perFrame[perFrame.size() / 2], 0u) << "most frames; the most in one frame: " << perFrame.back();
}
