// The skilled bot on the shipped board, set before a chosen situation: balls lying across gaps,
// a waiting ball of a chosen kind. It drops where a good player would, and with the power-ups on
// it spends one on a plug that its waiting ball cannot clear, through the HUD's buttons and a tap.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutline.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameConstData.h"
#include "gameplay/GameEnums.h"
#include "gameplay/MyTool.h"
#include "platform/physics/Rigidbody2D.h"
#include "screens/ShippedGame.h"
#include "support/BallInPlay.h"

namespace {
bool IsDynamic(const GameObject* ball) {
    const Rigidbody2D* body = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
    return body && body->bodyType() == RigidbodyType2D::Dynamic;
}

float RadiusOf(int kind) {
    const std::string name = BallKind::NameOf(kind);
    return MyTool::GetBallColliderRadius(name) * MyTool::GetBallScale(name).x;
}

int ActiveOfKind(int kind) {
    int n = 0;
    for (const Ref<GameObject>& ref : GameData::allBalls())
        if (const GameObject* ball = ref.Get(); ball && ball->activeInHierarchy() && IsDynamic(ball))
            n += BallKind::FromName(ball->name()) == kind;
    return n;
}

class SkilledBot : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        LaunchIntoPlay();
        gaps = BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder")).gaps();
        ASSERT_GE(gaps.size(), 3u) << "the shipped board has gaps in its floor";
    }

    /// A ball of a kind let down onto a gap's mouth, where it comes to rest across it.
    GameObject* PlugIn(size_t gap, int kind) {
        const BoardOutline::Gap& g = gaps.at(gap);
        GameObject* plug = BallInPlay(kind, {g.middle(), g.left.y + RadiusOf(kind), 0});
        Run(1.0);
        EXPECT_TRUE(plug->activeInHierarchy());
        EXPECT_TRUE(g.CoveredBy(plug->transform().position().xy(), RadiusOf(kind)))
            << "it lies across the gap";
        return plug;
    }

    /// Replaces the dealt waiting ball by one of a chosen kind, as the spawner would deal it.
    GameObject* Waiting(int kind) {
        BallKind::ParkBall(GameData::curBall().Get(), GameObject::Find("HideBallHolder"));
        return DealtWaiting(kind);
    }

    /// Lets the bot play until `done` holds, or for `seconds`; false if `done` never held.
    bool PlayUntil(AutoplayBot& bot, const std::function<bool()>& done, double seconds) {
        const double end = engine.time() + seconds;
        while (!done()) {
            if (engine.time() >= end) return false;
            bot.BeforeFrame(engine, engine.time() + kFrame);
            engine.Tick(kFrame);
        }
        return true;
    }

    /// Lets the bot take the waiting ball; where it let go of it, none if it kept it.
    std::optional<float> DropOf(AutoplayBot& bot, GameObject* waiting) {
        if (!PlayUntil(
                bot, [&] { return IsDynamic(waiting); }, 5.0))
            return std::nullopt;
        return waiting->transform().position().x;
    }

    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    std::vector<BoardOutline::Gap> gaps;
};
}  // namespace

TEST_F(SkilledBot, DropsOntoAPlugOfItsOwnKindAndItDivides) {
    PlugIn(0, 4);
    GameObject* plug = PlugIn(4, 3);
    GameObject* waiting = Waiting(3);
    RunEvents::Take();
    AutoplayBot bot(1, AutoplayStyle::Skilled);

    const std::optional<float> x = DropOf(bot, waiting);
    ASSERT_TRUE(x) << "it let go";
    EXPECT_LT(std::fabs(*x - plug->transform().position().x), 2 * RadiusOf(3)) << "where it meets the plug";
    Run(1.5);
    const std::vector<std::string> sounds = Taken("sound", "name");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "divide"), sounds.end());
    EXPECT_EQ(ActiveOfKind(3), 1) << "one of the pair divided";
    EXPECT_GE(ActiveOfKind(4), 3) << "into two cells of the next kind";
}

TEST_F(SkilledBot, DropsASmallBallIntoTheOpenGapForAPoint) {
    // Every gap but one lies under a ball of kind 4.
    const size_t open = gaps.size() / 2;
    for (size_t g = 0; g < gaps.size(); ++g)
        if (g != open) PlugIn(g, 4);
    GameObject* waiting = Waiting(5);
    AutoplayBot bot(1, AutoplayStyle::Skilled);

    const std::optional<float> x = DropOf(bot, waiting);
    ASSERT_TRUE(x);
    EXPECT_GT(*x, gaps[open].left.x);
    EXPECT_LT(*x, gaps[open].right.x);
    Run(2.0);
    EXPECT_EQ(GameData::curGetScore(), 1);
}

struct PowerUpCase {
    const char* what;
    int plugKind;     // two gaps lie under balls of this kind
    int waitingKind;  // which cannot clear them
    OperateType armed;
};

void PrintTo(const PowerUpCase& c, std::ostream* out) {
    *out << c.what;
}

class SkilledBotPowerUp : public SkilledBot, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(SkilledBotPowerUp, SpendsOneOnAPlugItsWaitingBallCannotClear) {
    const PowerUpCase& c = GetParam();
    GameObject* first = PlugIn(1, c.plugKind);
    GameObject* second = PlugIn(3, c.plugKind);
    Waiting(c.waitingKind);
    AutoplayBot bot(1, AutoplayStyle::Skilled, true);

    std::optional<OperateType> armed;
    ASSERT_TRUE(PlayUntil(
        bot,
        [&] {
            if (GameData::curOperateType() != OperateType::None) armed = GameData::curOperateType();
            // The omnipotent ball takes the waiting ball's place in the frame it is granted.
            if (GameData::curBall() && GameData::curBall()->name() == BallKind::NameOf(7))
                armed = OperateType::Operate_OmnipotenBall;
            return armed.has_value();
        },
        3.0));
    EXPECT_EQ(*armed, c.armed);
    EXPECT_EQ(bot.powerUpsPressed(), 1);
    // Used up on one of the two plugs: cut away, changed, or divided by the omnipotent ball.
    ASSERT_TRUE(PlayUntil(
        bot, [&] { return !first->activeInHierarchy() || !second->activeInHierarchy(); }, 6.0));
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    EXPECT_EQ(ActiveOfKind(c.plugKind), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Plugs, SkilledBotPowerUp,
    testing::Values(PowerUpCase{"FruitKnifeCutsAwayAKindTwo", 2, 5, OperateType::Operate_FruitKnife},
                    PowerUpCase{"ChangeBallMakesAKindOneSmaller", 1, 5, OperateType::Operate_ChangeBall},
                    PowerUpCase{"OmnipotentBallDividesAKindFour", 4, 2, OperateType::Operate_OmnipotenBall}),
    [](const testing::TestParamInfo<PowerUpCase>& info) { return std::string(info.param.what); });

TEST_F(SkilledBot, PressesNoPowerUpWhenItsWaitingBallClearsAPlugItself) {
    PlugIn(1, 2);
    GameObject* plug = PlugIn(3, 3);
    GameObject* waiting = Waiting(3);
    AutoplayBot bot(1, AutoplayStyle::Skilled, true);

    const std::optional<float> x = DropOf(bot, waiting);
    ASSERT_TRUE(x);
    EXPECT_LT(std::fabs(*x - plug->transform().position().x), 2 * RadiusOf(3));
    EXPECT_EQ(bot.powerUpsPressed(), 0);
}

TEST_F(SkilledBot, TapsAnotherBallWhenChangeBallRefusesOneSinkingIntoAGap) {
    // A kind 5 held in a gap's mouth (change ball leaves a ball on its way down alone), and a
    // kind 6 held in the air.
    const BoardOutline::Gap& g = gaps[2];
    GameObject* sinking = BallInPlay(5, {g.middle(), g.left.y, 0});
    GameObject* floating = BallInPlay(6, {gaps[4].middle(), 0.0f, 0});
    for (GameObject* ball : {sinking, floating}) ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Run(0.2);
    Click("Dialog/DialogRoot_0/UIPanelParent/WordScenePanel/changeBtn");
    ASSERT_EQ(GameData::curOperateType(), OperateType::Operate_ChangeBall);
    AutoplayBot bot(1, AutoplayStyle::Skilled, true);

    ASSERT_TRUE(PlayUntil(
        bot, [] { return GameData::curOperateType() == OperateType::None; }, 3.0))
        << "the power-up was used";
    EXPECT_EQ(bot.ballsTapped(), 2) << "the sinking ball first, refused, then the other";
    EXPECT_TRUE(sinking->activeInHierarchy());
    EXPECT_FALSE(floating->activeInHierarchy()) << "changed into a ball of another kind";
}
