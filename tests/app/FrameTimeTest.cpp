// Every frame time the game accepts (--dt up to 0.1 s, a slow window's frame up to 0.1 s), played
// as the runner plays it, keeps the board's rule that only kinds 5 and 6 pass its gaps: a new
// ball grows in frame by frame, and a long frame is cut into short ones so that it grows as it
// falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/InvariantChecker.h"
#include "gameplay/BoardOutline.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/MyTool.h"
#include "screens/ShippedGame.h"
#include "support/BallInPlay.h"

namespace {

struct FrameTime {
    float seconds;
    const char* name;
    friend void PrintTo(const FrameTime& t, std::ostream* os) { *os << t.seconds << " s"; }
};

class FrameTimeOnTheBoard : public ShippedGame, public testing::WithParamInterface<FrameTime> {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Open("WordScene_0");
        engine.Tick(kFrame);  // the controller deals the first waiting ball
        GameData::gameIsOver() = false;
        GameData::ResetBallCreatPercent();
    }

    /// Plays frame times of `frameTime` for `seconds` of game time, checking every frame.
    void Play(float frameTime, double seconds) {
        const double end = engine.time() + seconds;
        while (engine.time() < end) {
            const FrameSplit split = Engine::SplitFrame(frameTime);
            for (int part = 0; part < split.count; ++part) {
                engine.Tick(split.each, {part, split.count});
                checker.AfterFrame(engine);
            }
        }
    }

    InvariantChecker checker;
};

}  // namespace

TEST_P(FrameTimeOnTheBoard, LetsNoNewKindFourBallThroughAGap) {
    // New kind-4 balls (scaled in from 0.4 of their size) as low over three gaps as a division may
    // start one: their full-size circles just clear the line between the gaps' corners.
    const BoardOutline outline = BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder"));
    ASSERT_EQ(outline.gaps().size(), 6u);
    const float radius = MyTool::GetBallColliderRadius("Ball_4") * MyTool::GetBallScale("Ball_4").x;
    const float offsets[] = {0.0f, 0.15f, -0.15f};
    struct Placed {
        GameObject* ball;
        float corners;  ///< the height of its gap's corners
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 3; ++i) {
        const BoardOutline::Gap& gap = outline.gaps()[static_cast<size_t>(2 * i)];
        const float corners = std::min(gap.left.y, gap.right.y);
        placed.push_back({BallInPlay(4, {gap.middle() + offsets[i], corners + radius + 0.01f, 0}), corners});
    }
    Play(GetParam().seconds, 3.0);

    EXPECT_EQ(GameData::curGetScore(), 0);
    for (const auto& [ball, corners] : placed) {
        EXPECT_TRUE(ball->activeInHierarchy() &&
                    ball->transform().parent() == GameObject::Find("ShowBallHolder"))
            << ball->name() << " #" << ball->GetInstanceID() << " is no longer in play";
        EXPECT_GT(ball->transform().position().y, corners)
            << ball->name() << " #" << ball->GetInstanceID()
            << " rests down a gap's channel, not across its mouth";
    }
    EXPECT_EQ(checker.violations(), 0) << testing::PrintToString(errors);
}

INSTANTIATE_TEST_SUITE_P(Dt, FrameTimeOnTheBoard,
                         testing::Values(FrameTime{1.0f / 60.0f, "OneSixtieth"},
                                         FrameTime{1.0f / 30.0f, "OneThirtieth"},
                                         FrameTime{0.05f, "OneTwentieth"}, FrameTime{0.1f, "OneTenth"}),
                         [](const testing::TestParamInfo<FrameTime>& info) {
                             return std::string(info.param.name);
                         });
