#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "gameplay/BoardFixture.h"

namespace {
/// Frames of 1/64 s and 1/4 s add up exactly in binary, so countdowns end on a known frame.
constexpr float kExactFrame = 1.0f / 64.0f;
constexpr float kQuarter = 0.25f;

class Spawner : public BoardTest {
protected:
    /// The board controller on the board, through its first frame (which deals the first ball).
    WordSceneScript* StartSpawner() {
        WordSceneScript* spawner = Named("Board")->AddComponent<WordSceneScript>();
        engine.Tick(kQuarter);
        return spawner;
    }
    /// The reset destroys every ball at the end of the next frame; a new ball comes within one
    /// countdown of the emptied holder.
    bool DealtAfterReset() {
        engine.Tick(kQuarter);
        return RunUntil([] { return GameData::curBall().Get() != nullptr; }, 10, kQuarter);
    }
    static int KindOf(const Ref<GameObject>& ball) { return ball ? BallKind::FromName(ball->name()).value_or(-1) : -1; }
    /// Takes the waiting ball out of the holder (parks it) and runs until the next one is dealt;
    /// the new ball's kind, or -1 if none came within 3 s.
    int NextKind() {
        BallKind::ParkBall(GameData::curBall().Get(), HideHolder());
        // A parked ball of the kind may come back as the next one: the holder filling is the sign.
        const bool dealt = RunUntil([] { return CreatHolder()->transform().childCount() == 1; }, 12, kQuarter);
        return dealt ? KindOf(GameData::curBall()) : -1;
    }
};
}  // namespace

TEST(SpawnerDraw, DrawValuesMapOntoKindsLaidOutFromKindFiveUp) {
    struct Case {
        std::array<int, 5> weights;  // kinds 1..5
        int a, kind;
    };
    const std::array<int, 5> start{100, 150, 200, 250, 300};
    const std::array<int, 5> final{370, 300, 250, 50, 30};
    const std::array<int, 5> none{0, 0, 0, 0, 0};
    const Case cases[] = {
        {start, 1, 5},   {start, 300, 5}, {start, 301, 4}, {start, 550, 4}, {start, 551, 3},
        {start, 750, 3}, {start, 751, 2}, {start, 900, 2}, {start, 901, 1}, {start, 1000, 1},
        {final, 1, 5},   {final, 30, 5},  {final, 31, 4},  {final, 80, 4},  {final, 81, 3},
        {final, 330, 3}, {final, 331, 2}, {final, 630, 2}, {final, 631, 1}, {final, 1000, 1},
        {none, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordSceneScript::KindOfDraw(c.a, c.weights), c.kind) << "a = " << c.a << ", P5 = " << c.weights[4];
}

TEST_F(Spawner, TheFirstFrameDealsAWaitingBallEvenBeforePlayAndNothingMovesUntilPlay) {
    // The weights are still 0 (no HUD has set them): the draw gives kind 1.
    StartSpawner();
    GameObject* waiting = GameData::curBall().Get();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->name(), "Ball_1");
    EXPECT_EQ(waiting->tag(), "Ball");
    EXPECT_EQ(waiting->transform().parent(), CreatHolder());
    EXPECT_EQ(waiting->transform().localPosition(), (Vector3{0, 5.5f, 0}));
    EXPECT_EQ(waiting->transform().localScale(), (Vector3{0.8f, 0.8f, 1}));
    EXPECT_TRUE(IsStatic(waiting));
    ASSERT_NE(waiting->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(waiting->GetComponent<CircleCollider2D>()->radius(), 1.03f);
    EXPECT_EQ(waiting->GetComponent<BallClickEvents>(), nullptr);
    EXPECT_EQ(GameData::curCreatBallIndex(), std::vector<int>{1});
    EXPECT_FALSE(GameData::canIsCreatBall());

    // Game over (as at start-up): the ball is taken away, yet nothing is dealt.
    BallKind::ParkBall(waiting, HideHolder());
    Run(40, kQuarter);
    EXPECT_EQ(GameData::curBall().Get(), waiting);
    EXPECT_EQ(CreatHolder()->transform().childCount(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Spawner, TheCountdownStartsOnlyOnceTheHolderIsEmptyAndLastsTwoSeconds) {
    StartSpawner();
    GameData::gameIsOver() = false;
    GameObject* first = GameData::curBall().Get();
    Run(60 * 64, kExactFrame);  // a minute with the ball waiting
    EXPECT_EQ(GameData::curBall().Get(), first);
    EXPECT_EQ(CreatHolder()->transform().childCount(), 1);
    EXPECT_EQ(GameData::ballCreatTimer(), 0.0f);

    // The player drops it: pressed in the middle, released on the next frame.
    Tap({375, 900});
    ASSERT_EQ(first->transform().parent(), ShowHolder());
    ASSERT_TRUE(IsDynamic(first));
    // The frame after the release finds the holder empty and counts its own time: 128 frames of
    // 1/64 s make the 2 s.
    Run(127, kExactFrame);
    EXPECT_EQ(GameData::curBall().Get(), first);
    EXPECT_EQ(CreatHolder()->transform().childCount(), 0);
    engine.Tick(kExactFrame);
    GameObject* next = GameData::curBall().Get();
    ASSERT_NE(next, first);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->transform().parent(), CreatHolder());
    EXPECT_EQ(next->transform().localPosition(), (Vector3{0, 5.5f, 0}));
}

TEST_F(Spawner, ARestartDealsTheFirstBallOfTheNewGameOnTheNextFrame) {
    StartSpawner();
    GameData::gameIsOver() = false;
    Run(30, kExactFrame);
    GameObject* old = GameData::curBall().Get();
    ASSERT_NE(old, nullptr);
    GameData::ResetGameData();  // the restart button, between two frames
    engine.Tick(kExactFrame);
    GameObject* fresh = GameData::curBall().Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->transform().parent(), CreatHolder());
    EXPECT_EQ(CreatHolder()->transform().childCount(), 1) << "the old waiting ball is gone at the frame's end";
}

TEST_F(Spawner, AfterAResetEveryWindowDealsEachKindOnceAndLaterWindowsMostlyOpenWithKindFive) {
    StartSpawner();
    GameData::ResetGameData();
    ASSERT_TRUE(DealtAfterReset());

    std::vector<int> dealt{KindOf(GameData::curBall())};
    constexpr int kWindows = 60;
    while (static_cast<int>(dealt.size()) < kWindows * 5) {
        const int kind = NextKind();
        ASSERT_NE(kind, -1) << "no ball dealt after ball " << dealt.size();
        dealt.push_back(kind);
    }
    int openedWithFive = 0;
    for (int w = 0; w < kWindows; ++w) {
        const std::set<int> window(dealt.begin() + w * 5, dealt.begin() + w * 5 + 5);
        EXPECT_EQ(window, (std::set<int>{1, 2, 3, 4, 5})) << "window " << w;
        if (w > 0 && dealt[static_cast<size_t>(w * 5)] == 5) ++openedWithFive;
    }
    // 0.76 expected; the bounds are loose, but far from the 0.2 of an unfiltered opening.
    EXPECT_GT(openedWithFive, (kWindows - 1) * 55 / 100);
    EXPECT_LT(openedWithFive, (kWindows - 1) * 95 / 100);
    EXPECT_EQ(GameData::curCreatBallIndex().size(), 5u);
}

TEST_F(Spawner, AnOmnipotentBallDealtInsteadLeavesTheWindowAlone) {
    StartSpawner();
    GameData::ResetGameData();
    ASSERT_TRUE(DealtAfterReset());
    NextKind();
    const std::vector<int> window = GameData::curCreatBallIndex();
    ASSERT_EQ(window.size(), 2u);

    GameData::curOperateType() = OperateType::Operate_OmnipotenBall;
    hub.heard.clear();
    EXPECT_EQ(NextKind(), 7);
    EXPECT_EQ(GameData::curBall()->tag(), "SpecialBall");
    EXPECT_TRUE(IsStatic(GameData::curBall().Get()));
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    EXPECT_EQ(hub.heard, std::vector<std::string>{"omnipotenKuang off"});
    EXPECT_EQ(GameData::curCreatBallIndex(), window);

    for (int i = 0; i < 3; ++i) NextKind();
    const std::set<int> completed(GameData::curCreatBallIndex().begin(), GameData::curCreatBallIndex().end());
    EXPECT_EQ(completed, (std::set<int>{1, 2, 3, 4, 5})) << "the normal balls went on with the same window";
}

TEST_F(Spawner, TheWeightsDriftEveryFifteenSecondsOfPlayOnly) {
    StartSpawner();
    GameData::ResetBallCreatPercent();
    GameData::gameIsOver() = false;
    using Weights = std::array<int, 5>;
    auto weights = [] {
        return Weights{GameData::BallPercent_1(), GameData::BallPercent_2(), GameData::BallPercent_3(),
                       GameData::BallPercent_4(), GameData::BallPercent_5()};
    };
    struct Case {
        float playSeconds;  // since play started
        Weights expected;
    };
    const Case table[] = {
        {14.75f, {100, 150, 200, 250, 300}}, {15, {127, 165, 205, 230, 273}}, {75, {235, 225, 225, 150, 165}},
        {150, {370, 300, 250, 50, 30}},      {300, {370, 300, 250, 50, 30}},
    };
    float played = 0;
    for (const Case& c : table) {
        Run(static_cast<int>((c.playSeconds - played) / kQuarter), kQuarter);
        played = c.playSeconds;
        EXPECT_EQ(weights(), c.expected) << "after " << played << " s";
        int sum = 0;
        for (int w : weights()) sum += w;
        EXPECT_EQ(sum, 1000);
    }

    // Time while the game is over does not count, and a game over drops the part interval.
    GameData::ResetBallCreatPercent();
    Run(static_cast<int>(10 / kQuarter), kQuarter);  // 10 s into a fresh interval
    GameData::gameIsOver() = true;
    Run(static_cast<int>(30 / kQuarter), kQuarter);
    GameData::gameIsOver() = false;
    Run(static_cast<int>(14.75f / kQuarter), kQuarter);
    EXPECT_EQ(weights(), (Weights{100, 150, 200, 250, 300}));
    Run(1, kQuarter);
    EXPECT_EQ(weights(), (Weights{127, 165, 205, 230, 273}));
}
