/*
 * Checks how a ball's kind is read from its name and how balls go round between play and storage.
 * ParkBall hides a ball under a holder, the ball's disable step files it, and ObtainBall takes it
 * from there or clones a template. The caller then places the ball and calls FinishObtainedBall,
 * which names and scales a clone but leaves a reused ball as it was.
 */
#include <gtest/gtest.h>

#include "framework/GameSession.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "support/TestAssets.h"

namespace {
/// Stands in for the Ball component's disable step: gives the tag back and files the ball.
class ParkingProbe : public Component {
public:
    void OnDisable() override {
        gameObject().SetTag("Ball");
        GameData::AddHideBalls(&gameObject());
    }
};

class BallSupply : public ::testing::Test {
protected:
    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
};
}  // namespace

TEST(BallKindName, KindIsTheNumberAfterTheFirstSeparator) {
    struct Case {
        const char* name;
        std::optional<int> kind;
    };
    // The text from the first separator to the next one, or to the end, must be a whole int;
    // blanks around it and one sign are accepted. "Ball__3" has an empty piece there, and
    // 99999999999 does not fit an int. "Ball_3(Clone)" gives no kind, so a clone has none until it
    // is renamed.
    const Case cases[] = {
        {"Ball_1", 1},          {"Ball_7", 7},          {"Ball_3_L", 3},           {"Ball_ 4 ", 4},
        {"Ball_+5", 5},         {"Ball_-2", -2},        {"Ball_3(Clone)", {}},     {"Ball", {}},
        {"Ball_", {}},          {"Ball__3", {}},        {"Ball_x", {}},            {"Ball_+-5", {}},
        {"Ball_99999999999", {}}, {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(BallKind::FromName(c.name), c.kind) << '"' << c.name << '"';
    EXPECT_EQ(BallKind::NameOf(6), "Ball_6");
    EXPECT_EQ(BallKind::FromName(BallKind::NameOf(12)), 12);
}

TEST_F(BallSupply, ACloneIsNamedAndScaledFromItsTemplateOnceTheCallerHasPlacedIt) {
    BallKind::Obtained got = BallKind::ObtainBall(2);
    ASSERT_NE(got.ball, nullptr);
    ASSERT_NE(got.clonedFrom, nullptr);
    EXPECT_EQ(got.ball->name(), "Ball_2(Clone)") << "the engine's clone name until step 4";
    got.ball->transform().SetLocalScale({3, 3, 3});  // the caller's placing may change it
    BallKind::FinishObtainedBall(got);
    EXPECT_EQ(got.ball->name(), "Ball_2");
    EXPECT_EQ(BallKind::FromName(got.ball->name()), 2);
    EXPECT_EQ(got.ball->transform().localScale(), (Vector3{0.7f, 0.7f, 1.0f}));
}

TEST_F(BallSupply, AParkedBallIsReusedAsItWasAndAMissingTemplateGivesNone) {
    GameObject* board = GameObject::Create("ShowBallHolder");
    GameObject* hide = GameObject::Create("HideBallHolder");
    // The offset makes a kept world position visible: under this holder the ball's local x has to
    // become -99 to stay at 1.
    hide->transform().SetLocalPosition({100, 0, 0});
    GameObject* ball = GameObject::Create("Ball_2", board);
    ball->SetTag("CellBallL");
    ball->transform().SetLocalPosition({1, 2, 0});
    // This scale differs from the template's 0.7, so a reuse that rescaled the ball would show.
    ball->transform().SetLocalScale({0.5f, 0.5f, 1});
    ball->AddComponent<ParkingProbe>();
    GameData::allBalls().emplace_back(ball);

    BallKind::ParkBall(ball, hide);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(ball->transform().parent(), hide);
    EXPECT_EQ(ball->transform().position(), (Vector3{1, 2, 0})) << "world position kept";
    EXPECT_EQ(ball->tag(), "Ball");
    ASSERT_EQ(GameData::allHideBalls()["Ball_2"].size(), 1u);
    EXPECT_EQ(GameData::allBalls().size(), 1u) << "a parked ball stays registered";

    // Parking gave the tag "Ball" back; another tag set now shows that a reuse leaves it alone.
    ball->SetTag("ChangeBall");
    BallKind::Obtained got = BallKind::ObtainBall(2);
    EXPECT_EQ(got.ball, ball);
    // A null clonedFrom marks a reused ball, which the finishing step must leave unchanged.
    EXPECT_EQ(got.clonedFrom, nullptr);
    BallKind::FinishObtainedBall(got);
    EXPECT_EQ(ball->name(), "Ball_2");
    EXPECT_EQ(ball->tag(), "ChangeBall");
    EXPECT_EQ(ball->transform().localScale(), (Vector3{0.5f, 0.5f, 1}));
    EXPECT_TRUE(GameData::allBalls().empty());

    const BallKind::Obtained none = BallKind::ObtainBall(8);
    EXPECT_EQ(none.ball, nullptr);
    EXPECT_EQ(none.clonedFrom, nullptr);
}
