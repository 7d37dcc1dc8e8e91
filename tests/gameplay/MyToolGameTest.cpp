/*
 * Checks the lookup tables and formulas of MyTool against fixed numbers, with a running engine
 * because templates are loaded from the test assets. Ball names are the keys: a known name gives
 * scale, mass, radius and prefab, and an unknown one gives zeros or null without logging. The
 * level formulas are checked beyond their useful range as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "gameplay/GameCatalogues.h"
#include "gameplay/MyTool.h"
#include "platform/Engine.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"
#include "support/TestAssets.h"

namespace {
class MyToolGame : public ::testing::Test {
protected:
    Engine engine{TestAssetsOptions()};
};
}  // namespace

TEST_F(MyToolGame, EveryKindHasItsScaleMassAndTheRadiusThePhysicsSees) {
    struct Case {
        const char* name;
        float scale, mass, effectiveRadius;  // radius x scale, rounded to 0.01
    };
    const Case cases[] = {{"Ball_1", 0.8f, 10.0f, 0.82f}, {"Ball_2", 0.7f, 10.5f, 0.76f}, {"Ball_3", 0.6f, 11.0f, 0.58f},
                          {"Ball_4", 0.7f, 12.5f, 0.43f}, {"Ball_5", 0.5f, 13.0f, 0.32f}, {"Ball_6", 0.3f, 13.5f, 0.24f},
                          {"Ball_7", 1.0f, 14.0f, 0.70f}};
    // Larger than any real radius, so the first kind passes the shrinking check.
    float previousRadius = 1e9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MyTool::GetBallScale(c.name), (Vector3{c.scale, c.scale, 1.0f}));
        EXPECT_EQ(MyTool::GetBallRigbodyMass(c.name), c.mass);
        // The collider radius is in the ball's local units, so the size on the board is the
        // product with the scale.
        const float effective = MyTool::GetBallColliderRadius(c.name) * MyTool::GetBallScale(c.name).x;
        EXPECT_NEAR(std::round(effective * 100.0f) / 100.0f, c.effectiveRadius, 1e-4f);
        // Kinds 1 to 6 shrink as they divide, kind 4 included despite its larger scale.
        if (std::string(c.name) != "Ball_7") {
            EXPECT_LT(effective, previousRadius);
        }
        previousRadius = effective;
    }
}

// Lookups need the exact name: other case, an added suffix or a missing number finds nothing.
TEST_F(MyToolGame, NamesOutsideTheTablesGiveZerosAndNoTemplate) {
    std::vector<std::string> errors;
    // The listener writes into a local vector, so it has to be removed before the test returns.
    // Lines of every level are collected.
    const int listener = Debug::AddListener([&](LogLevel, const std::string& line) { errors.push_back(line); });
    for (const std::string name : {"Ball_8", "Ball_0", "", "ball_1", "Ball_1(Clone)", "Ball_"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MyTool::GetBallScale(name), Vector3::zero());
        EXPECT_EQ(MyTool::GetBallRigbodyMass(name), 0.0f);
        EXPECT_EQ(MyTool::GetBallColliderRadius(name), 0.0f);
        EXPECT_EQ(MyTool::LoadGameObj(name), nullptr);
    }
    Debug::RemoveListener(listener);
    EXPECT_TRUE(errors.empty()) << "an unregistered name is not an error: " << (errors.empty() ? "" : errors[0]);
}

TEST_F(MyToolGame, LoadGameObjFollowsTheRegisteredPath) {
    const Prefab* ball = MyTool::LoadGameObj("Ball_2");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->root().name, "Ball_2");
    EXPECT_EQ(MyTool::LoadGameObj("Ball_2"), ball) << "loaded once and kept";
    // Finding the prefix at position 0 limits the path rule to ball entries; other names may lie
    // elsewhere.
    for (auto& [name, path] : GameObjPrefabPath::objPrefabPath)
        EXPECT_TRUE(name.rfind("Ball_", 0) != 0 || path == "Prefabs/Balls/" + name) << name;
    EXPECT_EQ(GameObjPrefabPath::objPrefabPath.size(), 11u);
}

// The ball limit is 8 plus twice the level, so level 3 gives 14. The score limit is ten to the
// level: level -1 truncates 0.1 to 0, and level 10 exceeds an int and is expected as INT_MIN.
TEST_F(MyToolGame, LevelFormulas) {
    struct Case {
        int level, ballMax, scoreMax;
    };
    for (const Case& c : {Case{0, 8, 1}, Case{1, 10, 10}, Case{3, 14, 1000}, Case{9, 26, 1000000000}, Case{-1, 6, 0},
                          Case{10, 28, INT_MIN}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(MyTool::GetCurLevelBallMax(c.level), c.ballMax);
        EXPECT_EQ(MyTool::GetCurLevelScoreMax(c.level), c.scoreMax);
    }
}
