// The play statistics on the shipped board: a game's figures are what happened in it, counted
// frame by frame, and each game is one line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/PlayStats.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutline.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/MyTool.h"
#include "gameplay/ScaleAnim.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "screens/ShippedGame.h"
#include "support/BallInPlay.h"
#include "support/TempDirectory.h"

namespace {

class PlayStatsOnTheBoard : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        std::string error;
        ASSERT_TRUE(stats.Open(directory.File("stats.jsonl"), error)) << error;
        LaunchIntoPlay();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(kFrame);
            stats.AfterFrame(engine);
        }
    }
    /// A ball at its full size that stays where it is put (no gravity), as a plug resting in a
    /// gap does.
    static GameObject* Held(int kind, Vector2 at) {
        GameObject* ball = BallInPlay(kind, at);
        ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
        Destroy(ball->GetComponent<ScaleAnim>());
        ball->transform().SetLocalScale(MyTool::GetBallScale(ball->name()));
        return ball;
    }
    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(Screen::height()) - s.y};
    }
    std::vector<Json> Lines() {
        std::vector<Json> lines;
        std::ifstream in(directory.File("stats.jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }

    TempDirectory directory;
    PlayStats stats;
};

}  // namespace

TEST_F(PlayStatsOnTheBoard, AGameIsItsLengthPointsDropsAndDivisions) {
    const std::vector<BoardOutline::Gap> gaps =
        BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder")).gaps();
    ASSERT_EQ(gaps.size(), 6u);
    Frames(1);  // the game under way is seen
    const double start = engine.time();
    // Two points: two small balls dropped into gaps.
    BallInPlay(6, {gaps[2].middle(), -3.0f});
    BallInPlay(5, {gaps[4].middle(), -3.0f});
    Frames(90);
    ASSERT_EQ(GameData::curGetScore(), 2);
    // A division: a kind-2 ball put on another.
    BallInPlay(2, {-1.0f, 0.0f});
    BallInPlay(2, {-1.0f, 1.6f});
    Frames(60);
    // The waiting ball dropped through the pointer.
    ASSERT_TRUE(GameData::curBall());
    engine.input().QueuePointerDown(ScreenOf(GameData::curBall()->transform().position()));
    Frames(1);
    engine.input().QueuePointerUp();
    Frames(1);
    const double length = engine.time() - start;
    GameData::GameOver();
    Frames(1);
    stats.Finish();

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    const Json& game = lines[0];
    EXPECT_TRUE(game["ended"].get<bool>());
    EXPECT_NEAR(game["length"].get<double>(), length, 2 * kFrame);
    EXPECT_EQ(game["score"].get<int>(), 2);
    ASSERT_EQ(game["points"].size(), 2u);
    for (const Json& point : game["points"]) {
        EXPECT_GT(point.get<double>(), 0);
        EXPECT_LT(point.get<double>(), 90 * kFrame + 1e-6) << "both fell within a second and a half";
    }
    EXPECT_EQ(game["drops"].get<int>(), 1);
    EXPECT_EQ(game["divisions"].get<int>(), 1);
}

TEST_F(PlayStatsOnTheBoard, AGapIsPluggedWhileABallTooLargeForItRestsAcrossIt) {
    const std::vector<BoardOutline::Gap> gaps =
        BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder")).gaps();
    ASSERT_EQ(gaps.size(), 6u);
    Frames(1);
    // A kind 4 across the first gap for a second, then one across every gap for half a second; a
    // kind 5 in a gap's mouth and a kind 4 above a gap plug nothing.
    const std::vector<GameObject*> first = {Held(4, {gaps[0].middle(), -3.79f}), Held(5, {gaps[3].middle(), -3.9f}),
                                            Held(2, {gaps[1].middle(), -2.3f})};
    Frames(60);
    for (GameObject* ball : first) Destroy(ball);
    Frames(1);
    std::vector<GameObject*> plugs;
    for (const BoardOutline::Gap& gap : gaps) plugs.push_back(Held(4, {gap.middle(), -3.79f}));
    Frames(30);
    GameData::GameOver();
    Frames(1);
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<double> plugged = lines[0]["gap_plugged_seconds"].get<std::vector<double>>();
    ASSERT_EQ(plugged.size(), 6u);
    EXPECT_NEAR(plugged[0], 1.5, 2 * kFrame) << "alone for a second, then with the others for half a second";
    for (size_t g = 1; g < plugged.size(); ++g) EXPECT_NEAR(plugged[g], 0.5, 2 * kFrame) << "gap " << g;
    EXPECT_NEAR(lines[0]["all_gaps_plugged_seconds"].get<double>(), 0.5, 2 * kFrame);
}

TEST_F(PlayStatsOnTheBoard, EachRestartIsANewLineAndTheGameUnderWayIsWrittenAtTheEnd) {
    Frames(10);
    GameData::GameOver();
    Frames(10);
    GameData::ResetGameData();
    GameData::gameIsOver() = false;
    Frames(20);
    stats.Finish();
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]["ended"].get<bool>());
    EXPECT_FALSE(lines[1]["ended"].get<bool>());
    EXPECT_EQ(lines[1]["game"].get<int>(), 2);
    EXPECT_NEAR(lines[1]["length"].get<double>(), 20 * kFrame, 2 * kFrame);
}

TEST(PlayStats, AFileThatCannotBeWrittenIsRefusedWithItsName) {
    PlayStats stats;
    std::string error;
    EXPECT_FALSE(stats.Open("/nonexistent-folder/stats.jsonl", error));
    EXPECT_EQ(error, "mitosis: --stats: cannot write '/nonexistent-folder/stats.jsonl'");
}
