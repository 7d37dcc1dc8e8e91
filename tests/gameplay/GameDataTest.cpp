/*
 * Drives the shared game state without a running board. Scores, bests, the ball registry and the
 * pool of parked balls are set directly, a GameData call is made, and the outcome is read from the
 * state, from an in-memory store and from a recorder subscribed to the hub's events. State and hub
 * are reached through static calls, so the fixture sets up a session and a store for each test.
 * Balls are bare game objects that the helpers register and park by hand, and a destroyed one
 * counts as gone after the next engine tick.
 */
#include <gtest/gtest.h>

#include "framework/GameSession.h"
#include "framework/NxDelegateMgr.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/ErrorLog.h"

namespace {
using Lines = std::vector<std::string>;

/// Hears the hub events GameData raises, in the order they arrive.
class HubEar {
public:
    Lines heard;
    void Attach() {
        auto& hub = NxDelegateMgr::Instance();
        hub.updateGetScore.Add(this, &HubEar::OnScore);
        hub.updateBestScore.Add(this, &HubEar::OnBest);
        hub.settingChangeKuang.Add(this, &HubEar::OnChangeKuang);
        hub.settingOmnipotenKuang.Add(this, &HubEar::OnOmnipotenKuang);
        hub.settingFruitKnifeKuang.Add(this, &HubEar::OnFruitKnifeKuang);
    }
    // Removes exactly the object and method pairs that Attach added, so the hub keeps no pointer
    // to the ear once the fixture is destroyed.
    void Detach() {
        auto& hub = NxDelegateMgr::Instance();
        hub.updateGetScore.Remove(this, &HubEar::OnScore);
        hub.updateBestScore.Remove(this, &HubEar::OnBest);
        hub.settingChangeKuang.Remove(this, &HubEar::OnChangeKuang);
        hub.settingOmnipotenKuang.Remove(this, &HubEar::OnOmnipotenKuang);
        hub.settingFruitKnifeKuang.Remove(this, &HubEar::OnFruitKnifeKuang);
    }

private:
    void OnScore(int score) { heard.push_back("score " + std::to_string(score)); }
    void OnBest(int score) { heard.push_back("best " + std::to_string(score)); }
    void OnChangeKuang(bool on) { heard.push_back(std::string("change ") + (on ? "on" : "off")); }
    void OnOmnipotenKuang(bool on) { heard.push_back(std::string("omnipoten ") + (on ? "on" : "off")); }
    void OnFruitKnifeKuang(bool on) { heard.push_back(std::string("knife ") + (on ? "on" : "off")); }
};

// Fixture whose members depend on their declaration order. Destruction runs backwards: the ear
// goes first, then the installation that points at the store, then the store itself, the session
// and the engine. TearDown runs before all of that, while the ear can still be unsubscribed.
class GameState : public ::testing::Test {
public:
    void SetUp() override {
        ear.Attach();
    }
    void TearDown() override {
        ear.Detach();
    }

    /// A ball in play: registered, active, under the board.
    GameObject* BallInPlay(const std::string& name, GameObject* parent = nullptr) {
        GameObject* ball = GameObject::Create(name, parent);
        GameData::allBalls().emplace_back(ball);
        return ball;
    }
    /// A parked ball: registered, filed in the pool, inactive.
    GameObject* ParkedBall(const std::string& name) {
        GameObject* ball = BallInPlay(name);
        ball->SetActive(false);
        // A bare object has no Ball component whose disable step would file it, so the pool entry
        // is made here. Lookups go by the ball's name.
        GameData::AddHideBalls(ball);
        return ball;
    }

    Engine engine;
    GameSession session;  // after the engine, gone before it
    MemoryKeyValueStore store;
    ServiceInstall<KeyValueStore> storeInstalled{&store};
    HubEar ear;
};
}  // namespace

// The comparison with the best is strict. With best 5 and score 3, adding 2 gives 5 and only the
// score event; with score 5, adding 1 gives 6, then the score event is followed by the best event
// and the store is written.
TEST_F(GameState, ScoreRaisesTheTotalAndOnlyABeatenBestIsAnnouncedAndStored) {
    struct Case {
        int best, score, add;
        Lines heard;
        int bestAfter;
        bool stored;
    };
    const Case cases[] = {
        {5, 3, 0, {"score 3"}, 5, false},                // zero still refreshes the HUD
        {5, 3, 2, {"score 5"}, 5, false},                // level with the best is not a new best
        {5, 5, 1, {"score 6", "best 6"}, 6, true},       // one more is
        {0, 0, 0, {"score 0"}, 0, false},                // a fresh game scoring nothing
        {2, 0, 7, {"score 7", "best 7"}, 7, true},       // a jump past the best
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + " score " + std::to_string(c.score) + " +" +
                     std::to_string(c.add));
        // An emptied store makes HasKey answer for this case alone; a best stored by an earlier
        // case would look like a write.
        store.DeleteAll();
        ear.heard.clear();
        GameData::bestScore() = c.best;
        GameData::curGetScore() = c.score;
        GameData::UpdateGetScore(c.add);
        EXPECT_EQ(GameData::curGetScore(), c.score + c.add);
        EXPECT_EQ(GameData::bestScore(), c.bestAfter);
        EXPECT_EQ(ear.heard, c.heard);
        EXPECT_EQ(store.HasKey(SaveDataKeysManager::bestScore), c.stored);
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetInt("BestScore", -1), c.bestAfter);
        }
    }
}

// The best in memory and the stored best follow different rules. Memory takes whatever is passed,
// while the store only moves up: with 19 stored, 13 leaves it alone and 20 replaces it.
TEST_F(GameState, UpdateBestScoreTakesTheCallersWordEvenWhenLowerButNeverLowersTheStoredBest) {
    GameData::bestScore() = 40;
    GameData::UpdateBestScore(12);
    EXPECT_EQ(GameData::bestScore(), 12);
    EXPECT_EQ(ear.heard, (Lines{"best 12"}));
    EXPECT_EQ(store.GetInt("BestScore", -1), 12);

    // Another copy of the game on the same save data stored 19 meanwhile.
    store.SetInt("BestScore", 19);
    GameData::UpdateBestScore(13);
    EXPECT_EQ(GameData::bestScore(), 13) << "the shown best is this game's own";
    EXPECT_EQ(store.GetInt("BestScore", -1), 19);
    GameData::UpdateBestScore(20);
    EXPECT_EQ(store.GetInt("BestScore", -1), 20);
}

TEST_F(GameState, AStoredBestThatIsNoIntIsReportedOnceAndKeptUntilTheFirstPointBeatsIt) {
    // Each put files a value of the wrong type under the key. The described text is how both the
    // error line and the store word it: the type first, then the value in quotes.
    const struct {
        const char* name;
        void (*put)(KeyValueStore& store);
        const char* described;
    } cases[] = {
        {"text", [](KeyValueStore& s) { s.SetString("BestScore", "19"); }, "text \"19\""},
        {"float", [](KeyValueStore& s) { s.SetFloat("BestScore", 19.5f); }, "float \"19.5\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases expect one report, so whatever remembers that the report was made has to
        // start anew with each session.
        GameSession fresh;  // each case is a new run of the game
        store.DeleteAll();
        c.put(store);
        ErrorLog errors;
        GameData::LoadBestScore();
        GameData::LoadBestScore();  // start-up reads the best twice
        EXPECT_EQ(GameData::bestScore(), 0);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_TRUE(errors.Mentions(c.described)) << errors.lines.front();
        EXPECT_TRUE(errors.Mentions("BestScore")) << errors.lines.front();

        // The unreadable value counts as a best of 0, and 0 does not beat 0, so the reset writes
        // nothing over it.
        GameData::ResetGameData();  // a new game scores 0: no best yet
        EXPECT_EQ(store.UnreadableInt("BestScore"), c.described) << "the stored value is kept";
        // One point beats the best of 0, and this first real best replaces the unreadable value in
        // the store.
        GameData::UpdateGetScore(1);
        EXPECT_EQ(store.GetInt("BestScore", -1), 1);
        EXPECT_EQ(errors.count(), 1);
    }
}

// Fields are first moved away from their starting values, so that one which a reset skips can be
// told from one it restores.
TEST_F(GameState, ResetStartsANewGameAndKeepsWhatOutlivesAGame) {
    GameObject* board = GameObject::Create("ShowBallHolder");
    GameObject* waiting = BallInPlay("Ball_1");
    GameObject* falling = BallInPlay("Ball_3", board);
    GameObject* parked = ParkedBall("Ball_2");
    // Neither registered nor parked, unlike the three balls above, so the reset has no list
    // through which it could reach and destroy this one.
    GameObject* keptBall = GameObject::Create("Ball_4");

    GameData::canIsMoveBall() = false;
    GameData::canIsCreatBall() = false;
    GameData::curOperateType() = OperateType::Operate_FruitKnife;
    GameData::curGetScore() = 9;
    // The best stays well above the score of 9 and the reset score of 0, so no best event may show
    // up among the events heard.
    GameData::bestScore() = 30;
    GameData::gameIsOver() = true;
    GameData::canIsPlayEffAudio() = false;
    GameData::curBall() = keptBall;
    GameData::ballCreatTimer() = 0.4f;
    GameData::creatBallTimesTmp() = 3;
    GameData::curCreatBallIndex() = {1, 2, 3};
    GameData::BallPercent_1() = 370;
    GameData::BallPercent_5() = 30;
    GameData::curPlayAdPositionType() = PlayAdPositionType::OmnipotenBall;
    GameData::playAdPositionTypeTemp() = PlayAdPositionType::ChangeBall;

    GameData::ResetGameData();

    EXPECT_TRUE(GameData::canIsMoveBall());
    EXPECT_EQ(GameData::curOperateType(), OperateType::None);
    EXPECT_EQ(GameData::curGetScore(), 0);
    EXPECT_FALSE(GameData::gameIsOver());
    EXPECT_EQ(GameData::ballCreatTimer(), 2.0f);
    EXPECT_EQ(GameData::creatBallTimesTmp(), 0);
    EXPECT_TRUE(GameData::curCreatBallIndex().empty());
    EXPECT_EQ(GameData::curPlayAdPositionType(), PlayAdPositionType::None);
    EXPECT_EQ((std::vector<int>{GameData::BallPercent_1(), GameData::BallPercent_2(), GameData::BallPercent_3(),
                                GameData::BallPercent_4(), GameData::BallPercent_5()}),
              (std::vector<int>{100, 150, 200, 250, 300}));
    EXPECT_EQ(ear.heard, (Lines{"score 0", "change off", "omnipoten off", "knife off"}));

    // Untouched by a new game.
    EXPECT_EQ(GameData::bestScore(), 30);
    EXPECT_FALSE(GameData::canIsCreatBall());
    EXPECT_FALSE(GameData::canIsPlayEffAudio());
    EXPECT_TRUE(GameData::curBall() == keptBall);
    EXPECT_EQ(GameData::playAdPositionTypeTemp(), PlayAdPositionType::ChangeBall);
    EXPECT_FALSE(store.HasKey("BestScore")) << "a score of 0 never beats a best";

    // Registry and pool are emptied and every ball in them destroyed; other objects stay.
    EXPECT_TRUE(GameData::allBalls().empty());
    EXPECT_TRUE(GameData::allHideBalls().empty());
    // Taken before the tick, while the objects still exist. After it the raw pointers dangle,
    // whereas a Ref to a destroyed object compares equal to null.
    Ref<GameObject> refs[] = {waiting, falling, parked};
    engine.Tick(0.02f);
    for (auto& ref : refs) EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(GameData::curBall() == keptBall);
    EXPECT_NE(GameObject::Find("ShowBallHolder"), nullptr);
}

// The pool keeps one first-in, first-out list for each name. Taking a ball out also drops its
// registry entry, so three registered balls become two and then one, while a failed lookup leaves
// the registry alone.
TEST_F(GameState, ParkedBallsComeBackOldestFirstAndLeaveTheRegistry) {
    GameObject* first = ParkedBall("Ball_2");
    GameObject* second = ParkedBall("Ball_2");
    GameObject* other = ParkedBall("Ball_5");
    ASSERT_EQ(GameData::allBalls().size(), 3u);

    EXPECT_EQ(GameData::GetHideBall("Ball_2"), first);
    EXPECT_FALSE(first->activeSelf()) << "the caller activates it";
    EXPECT_EQ(GameData::allBalls().size(), 2u);
    EXPECT_EQ(GameData::GetHideBall("Ball_2"), second);
    EXPECT_EQ(GameData::GetHideBall("Ball_2"), nullptr) << "the list is empty now";
    EXPECT_EQ(GameData::GetHideBall("Ball_4"), nullptr) << "a name never parked";
    ASSERT_EQ(GameData::allBalls().size(), 1u);
    EXPECT_TRUE(GameData::allBalls().front() == other);
    // Taking every Ball_2 must leave the list of the other name untouched.
    EXPECT_EQ(GameData::allHideBalls()["Ball_5"].size(), 1u);
}

// The registry starts with three entries, two of which die. The first lookup meets the dead head
// of the Ball_3 list, returns null and removes one dead entry, leaving two; the second returns the
// live ball and leaves one.
TEST_F(GameState, AParkedBallDestroyedMeanwhileComesBackAsNoneAndTakesOnlyItsOwnEntry) {
    GameObject* lost = ParkedBall("Ball_3");
    GameObject* next = ParkedBall("Ball_3");
    GameObject* inPlay = BallInPlay("Ball_1");
    Destroy(inPlay);
    Destroy(lost);
    // The tick completes the destruction, so the pool and the registry meet entries that read as
    // null.
    engine.Tick(0.02f);
    EXPECT_EQ(GameData::GetHideBall("Ball_3"), nullptr);
    EXPECT_EQ(GameData::allBalls().size(), 2u) << "the other dead entry stays listed";
    EXPECT_EQ(GameData::GetHideBall("Ball_3"), next);
    EXPECT_EQ(GameData::allBalls().size(), 1u);
}

TEST_F(GameState, ChangeOrCutNeedsTwoBallsThatAreActiveThemselves) {
    struct Case {
        const char* what;
        // Receives the fixture as an argument, so the lambdas below need no capture and can still
        // use its helpers and engine.
        std::function<void(GameState&)> board;
        bool expected;
    };
    const Case cases[] = {
        {"only the waiting ball", [](GameState& t) { t.BallInPlay("Ball_1"); }, false},
        {"waiting ball and one on the board",
         [](GameState& t) {
             t.BallInPlay("Ball_1");
             t.BallInPlay("Ball_3");
         },
         true},
        {"parked balls never count",
         [](GameState& t) {
             // Three balls are registered here but just one is active, so the count stays below
             // two.
             t.BallInPlay("Ball_1");
             t.ParkedBall("Ball_3");
             t.ParkedBall("Ball_4");
         },
         false},
        {"a destroyed ball does not count",
         [](GameState& t) {
             t.BallInPlay("Ball_1");
             Destroy(t.BallInPlay("Ball_2"));
             t.engine.Tick(0.02f);
         },
         false},
        {"own flag counts, not the parent's",
         [](GameState& t) {
             GameObject* hidden = GameObject::Create("Hidden");
             // The balls under this parent are inactive in the scene, yet their own flags stay on,
             // and both are counted.
             hidden->SetActive(false);
             t.BallInPlay("Ball_1", hidden);
             t.BallInPlay("Ball_2", hidden);
         },
         true},
        {"empty registry", [](GameState&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty registry, since active balls left by the case before
        // would raise the count.
        GameData::allBalls().clear();
        GameData::allHideBalls().clear();
        c.board(*this);
        EXPECT_EQ(GameData::CanIsChangeOrDestoryBall(), c.expected);
    }
}

// The five percentages start at 0 and gain their values only through ResetBallCreatPercent, whose
// shares 100, 150, 200, 250 and 300 add up to 1000.
TEST_F(GameState, ProcessStartStateIsInertUntilPlayStarts) {
    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_TRUE(GameData::canIsPlayEffAudio());
    EXPECT_EQ(GameData::ballCreatTimer(), 2.0f);
    EXPECT_EQ(GameData::BallPercent_1() + GameData::BallPercent_2() + GameData::BallPercent_3() + GameData::BallPercent_4() +
                  GameData::BallPercent_5(),
              0);
    GameData::ResetBallCreatPercent();
    EXPECT_EQ(GameData::BallPercent_1() + GameData::BallPercent_2() + GameData::BallPercent_3() + GameData::BallPercent_4() +
                  GameData::BallPercent_5(),
              1000);
    // The state already starts as over, so it is switched to playing first; otherwise GameOver
    // could do nothing and still pass.
    GameData::gameIsOver() = false;
    GameData::GameOver();
    EXPECT_TRUE(GameData::gameIsOver());
}
