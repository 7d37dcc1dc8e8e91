// The bots on the shipped board when a power-up that wants a tap is armed and no ball is in play
// to tap: the game lets the waiting ball go meanwhile, and each bot drops it instead of waiting
// for good.
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "gameplay/GameData.h"
#include "gameplay/GameEnums.h"
#include "platform/physics/Rigidbody2D.h"
#include "screens/ShippedGame.h"

namespace {

struct Armed {
    const char* name;
    AutoplayStyle style;
    OperateType power;
};

class BotWithNothingToTap : public ShippedGame, public testing::WithParamInterface<Armed> {};

const Armed kArmed[] = {
    {"RandomWithChangeBall", AutoplayStyle::Random, OperateType::Operate_ChangeBall},
    {"GreedyWithTheFruitKnife", AutoplayStyle::Greedy, OperateType::Operate_FruitKnife},
    {"SkilledWithChangeBall", AutoplayStyle::Skilled, OperateType::Operate_ChangeBall},
    {"SkilledWithTheFruitKnife", AutoplayStyle::Skilled, OperateType::Operate_FruitKnife},
};

}  // namespace

TEST_P(BotWithNothingToTap, DropsTheWaitingBallAndKeepsPlaying) {
    LaunchIntoPlay();
    ASSERT_TRUE(RunUntil([] { return GameData::curBall().Get() != nullptr; }, 3.0));
    // Armed as the HUD arms it once the reward is paid: the waiting ball is held back.
    GameData::curOperateType() = GetParam().power;
    GameData::canIsMoveBall() = false;
    AutoplayBot bot(7, GetParam().style, /*usePowerUps=*/true);
    const double end = engine.time() + 20;
    while (engine.time() < end) {
        bot.BeforeFrame(engine, engine.time() + kFrame);
        engine.Tick(kFrame);
    }
    EXPECT_GE(bot.drops(), 3) << "it went on dropping balls";
    EXPECT_GE(bot.ballsTapped(), 1) << "and spent the power-up on one of them";
    EXPECT_LT(bot.longestWithoutInput(), 5.0);
    EXPECT_EQ(bot.idleSeconds(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Bots, BotWithNothingToTap, testing::ValuesIn(kArmed),
                         [](const testing::TestParamInfo<Armed>& info) { return std::string(info.param.name); });
