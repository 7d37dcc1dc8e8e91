/*
 * Checks the lifetime of a game session, which owns the game's record, settings and services and
 * ends them when it goes out of scope. Sessions nest: the innermost is current, and its end makes
 * the outer one current again. The engine is created before the sessions in the first test because
 * their objects live in it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/GameSession.h"
#include "framework/NxDelegateMgr.h"
#include "framework/NxPoolMgr.h"
#include "framework/WaitTimeManager.h"
#include "gameplay/AccountSettings.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "support/ErrorLog.h"

namespace {
using Lines = std::vector<std::string>;

// Null except while a test collects the order, so a Probe that ends at another time writes
// nothing.
Lines* ended = nullptr;
/// A session value that writes down its end; `made` says which it was.
template <int N>
struct Probe {
    int made = N;
    ~Probe() {
        if (ended) ended->push_back("probe " + std::to_string(made));
    }
};

// Gives the hub a listener to hold; its score handler does nothing.
struct Ear {
    void OnScore(int) {}
};
}  // namespace

TEST(GameSession, ANewSessionStartsFromTheDefaultsWithNewServicesAndTheEndOfOneLogsNothing) {
    Engine engine;
    ErrorLog errors;
    Ear ear;
    // Declared outside the inner scope, so they can be asked after the session's end whether their
    // objects are gone.
    Ref<NxPoolMgr> firstPools;
    Ref<GameObject> firstTimer;
    {
        GameSession first;
        GameData::curGetScore() += 40;
        GameData::gameIsOver() = false;
        GameData::allBalls().push_back(GameObject::Create("Ball_1"));
        AccountSettings::Current().versionHost = "127.0.0.1:8080";
        NxDelegateMgr::Instance().updateGetScore.Add(&ear, &Ear::OnScore);
        firstPools = NxPoolMgr::Instance();
        // The 60 s are never reached, as no frame is run; the call is there to bring the timer
        // object into being.
        WaitTimeManager::WaitTime(60, [] {});
        firstTimer = GameObject::Find("WaitTimeManager");
        ASSERT_TRUE(firstPools && firstTimer);
    }
    EXPECT_FALSE(firstPools) << "the session's objects go with it";
    EXPECT_FALSE(firstTimer);
    // No tick comes before this check, so the session's end has to destroy its objects itself and
    // not leave them to the next frame.
    EXPECT_TRUE(engine.AllObjects().empty());

    GameSession second;
    EXPECT_EQ(GameData::curGetScore(), 0);
    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_TRUE(GameData::allBalls().empty());
    EXPECT_EQ(AccountSettings::Current().versionHost, "res.mitosis-game.invalid");
    EXPECT_EQ(NxDelegateMgr::Instance().updateGetScore.size(), 0u) << "a new hub, without the old listener";
    EXPECT_EQ(NxPoolMgr::Existing(), nullptr) << "not made until asked for";
    NxPoolMgr* pools = NxPoolMgr::Instance();
    ASSERT_NE(pools, nullptr);
    EXPECT_TRUE(pools->gameObject().activeSelf());
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST(GameSession, EndsItsValuesNewestFirstAndAnInnerSessionGivesBackTheOuterOne) {
    Lines order;
    ended = &order;
    {
        GameSession outer;
        GameSession::Of<Probe<1>>();
        GameSession::Of<Probe<2>>().made = 2;
        {
            GameSession inner;
            EXPECT_EQ(GameSession::Current(), &inner);
            EXPECT_EQ(inner.Find<Probe<1>>(), nullptr) << "an inner session has values of its own";
            GameSession::Of<Probe<3>>();
        }
        EXPECT_EQ(GameSession::Current(), &outer);
        EXPECT_NE(outer.Find<Probe<1>>(), nullptr);
        GameSession::Of<Probe<4>>();
    }
    // Cleared before the local list goes out of scope, so that no later Probe writes through a
    // dangling pointer.
    ended = nullptr;
    EXPECT_EQ(GameSession::Current(), nullptr);
    // The inner session ends first and writes 3. The outer one made 1, 2 and then 4, and ends them
    // in reverse as 4, 2, 1.
    EXPECT_EQ(order, (Lines{"probe 3", "probe 4", "probe 2", "probe 1"}));
}

TEST(GameSession, WithoutASessionEachUseIsOneErrorLineAndTheGameGoesOnWithADefault) {
    ASSERT_EQ(GameSession::Current(), nullptr);
    ErrorLog errors;
    // Existing only looks: it makes no value and so logs no error, unlike Current below.
    EXPECT_EQ(GameSession::Existing<GameDataState>(), nullptr);
    EXPECT_TRUE(errors.lines.empty()) << "looking without making says nothing";

    EXPECT_EQ(AccountSettings::Current().analyticsChannel, "_simads_");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "GameSession: no game session is running; a stand-in one is used");
    NxDelegateMgr::ReleaseInstance();  // nothing to release: no line
    EXPECT_EQ(errors.lines.size(), 1u);
}
