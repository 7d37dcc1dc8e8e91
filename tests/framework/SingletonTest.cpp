/*
 * Checks the lifetimes of the framework's shared objects: a plain hub of call-back slots, a pool
 * manager component that survives scene loads, and a scene-bound component that does not. For the
 * two components, Instance returns the known live one, otherwise searches for one, and makes a new
 * object as the last resort. Destruction takes effect in an engine tick and clears the pool
 * manager's stored instance, which some tests use to force a new search. The last tests cover the
 * log switch, whose state lives in Debug and not in the fixture.
 */
#include <gtest/gtest.h>

#include "framework/GameSession.h"
#include "framework/MMOSingleton.h"
#include "framework/NxDelegateMgr.h"
#include "framework/NxDontDestroyOnLoad.h"
#include "framework/NxMyDebugManager.h"
#include "framework/NxPoolMgr.h"
#include "platform/Engine.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/FindObjects.h"
#include "support/TestAssets.h"

namespace {
using Lines = std::vector<std::string>;

/// A scene-bound cache like the ad cache.
class SceneCache : public MMOSingleton<SceneCache> {
public:
    static const char* TypeName() { return "SceneCache"; }
};

// Writes entries such as "a 7" for OnScore and "a other 7" for OnOther. Several listeners can
// share one journal, so its order is the order of the calls. The journal is held by reference and
// has to outlive them.
class Listener {
public:
    explicit Listener(std::string name, Lines& journal) : name_(std::move(name)), journal_(journal) {}
    void OnScore(int score) { journal_.push_back(name_ + " " + std::to_string(score)); }
    void OnOther(int score) { journal_.push_back(name_ + " other " + std::to_string(score)); }

private:
    std::string name_;
    Lines& journal_;
};

class Singletons : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE returns from this helper and not from the test that called it.
    void LoadScene() { ASSERT_TRUE(engine.scenes().LoadScene("EmptyBoard")); }
    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
};

// Sizes cannot be negative, so a sum of 0 proves that each slot listed here is empty. A slot added
// to the hub must be added here to be covered.
size_t SlotCount(const NxDelegateMgr& hub) {
    return hub.settingBallMoveState.size() + hub.updateGetScore.size() + hub.updateBestScore.size() +
           hub.resetCrashAudioTimer.size() + hub.settingChangeKuang.size() + hub.settingOmnipotenKuang.size() +
           hub.settingFruitKnifeKuang.size() + hub.ballDevide.size() + hub.curBallChangeOmnipotenBall.size() +
           hub.settingBgMusicVolume.size() + hub.adCallBackEvent.size() + hub.changeBallAdCallBack.size() +
           hub.omnipotenBallAdCallBack.size() + hub.fruitKnifeAdCallBack.size();
}
}  // namespace

TEST_F(Singletons, HubStartsEmptyStaysTheSameAndReleaseGivesAFreshOne) {
    NxDelegateMgr& hub = NxDelegateMgr::Instance();
    EXPECT_EQ(&NxDelegateMgr::Instance(), &hub);
    EXPECT_EQ(SlotCount(hub), 0u);
    // Raising an empty slot does nothing.
    hub.updateGetScore.Invoke(3);
    hub.resetCrashAudioTimer.Invoke();
    hub.ballDevide.Invoke("Ball_2", Vector3{1, 2, 0});

    Lines journal;
    Listener a("a", journal);
    hub.updateGetScore.Add(&a, &Listener::OnScore);
    // The reference hub ends with this call and must not be used after it; the new hub is reached
    // through fresh.
    NxDelegateMgr::ReleaseInstance();
    NxDelegateMgr& fresh = NxDelegateMgr::Instance();
    EXPECT_EQ(SlotCount(fresh), 0u);
    fresh.updateGetScore.Invoke(1);
    EXPECT_TRUE(journal.empty()) << "handlers of the released hub are gone with it";
}

TEST_F(Singletons, HubAddsRemovesAndRaisesInOrderCountingDuplicates) {
    struct Step {
        char op;  // '+' add, '-' remove, '!' raise
        const char* who;
        const char* method;
        Lines heard;  // what a raise of 7 after this step hears
    };
    // The steps build on each other, because one slot is used throughout. After the fifth step the
    // list is a, b, a, a other; removing a.score then takes the entry at index 2, so the earlier a
    // still runs before b.
    const Step steps[] = {
        {'-', "a", "score", {}},  // removing from an empty slot leaves it empty
        {'+', "a", "score", {"a 7"}},
        {'+', "b", "score", {"a 7", "b 7"}},
        {'+', "a", "score", {"a 7", "b 7", "a 7"}},  // the same handler twice runs twice
        {'+', "a", "other", {"a 7", "b 7", "a 7", "a other 7"}},
        {'-', "a", "score", {"a 7", "b 7", "a other 7"}},  // the last equal entry goes
        {'-', "b", "other", {"a 7", "b 7", "a other 7"}},  // not in the list: nothing changes
        {'-', "a", "score", {"b 7", "a other 7"}},
        {'-', "b", "score", {"a other 7"}},
        {'-', "a", "other", {}},
    };
    Lines journal;
    Listener a("a", journal), b("b", journal);
    auto& slot = NxDelegateMgr::Instance().updateGetScore;
    for (const Step& s : steps) {
        Listener* who = std::string(s.who) == "a" ? &a : &b;
        auto method = std::string(s.method) == "score" ? &Listener::OnScore : &Listener::OnOther;
        if (s.op == '+')
            slot.Add(who, method);
        else
            slot.Remove(who, method);
        journal.clear();
        NxDelegateMgr::Instance().updateGetScore.Invoke(7);
        EXPECT_EQ(journal, s.heard) << "after " << s.op << s.who << "." << s.method;
    }
    EXPECT_TRUE(slot.empty());
}

TEST_F(Singletons, PoolManagerIsMadeOnFirstUseAndSurvivesSceneLoads) {
    NxPoolMgr* pool = NxPoolMgr::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject().name(), "NxPoolMgr");
    EXPECT_EQ(NxPoolMgr::Instance(), pool);
    LoadScene();
    engine.Tick(0.02f);
    EXPECT_EQ(NxPoolMgr::Instance(), pool);
    EXPECT_EQ(GameObject::Find("NxPoolMgr"), &pool->gameObject());
}

TEST_F(Singletons, PoolManagerPlacedInASceneIsTakenByItsCreationStep) {
    GameObject* placed = GameObject::Create("Pools");
    NxPoolMgr* mine = placed->AddComponent<NxPoolMgr>();
    GameObject* second = GameObject::Create("MorePools");
    // The first component took the instance in its creation step, so this one finds the place
    // filled and leaves it.
    second->AddComponent<NxPoolMgr>();
    EXPECT_EQ(NxPoolMgr::Instance(), mine) << "a later component does not replace the instance";
    EXPECT_EQ(placed->name(), "Pools") << "taken at creation, so never found and renamed";
}

TEST_F(Singletons, PoolManagerFoundAtCreationIsRenamedAndKept) {
    // This manager takes the instance at creation, so the spare one stays unclaimed. Once it is
    // destroyed, Instance has no stored value and must search, which is the path under test.
    GameObject* claimed = GameObject::Create("Claimed");
    claimed->AddComponent<NxPoolMgr>();
    GameObject* spare = GameObject::Create("Spare");
    NxPoolMgr* spareMgr = spare->AddComponent<NxPoolMgr>();
    Destroy(claimed);  // its destruction step clears the instance
    engine.Tick(0.02f);

    EXPECT_EQ(NxPoolMgr::Instance(), spareMgr);
    EXPECT_EQ(spare->name(), "NxPoolMgr");
    // The spare began as an ordinary object; the load shows that being found also marked it as
    // kept.
    LoadScene();
    EXPECT_EQ(NxPoolMgr::Instance(), spareMgr) << "marked to survive scene loads";
    EXPECT_TRUE(spare->IsAlive());
}

TEST_F(Singletons, TwoPoolManagersFoundAtCreationAreBothReplacedByANewOne) {
    GameObject* claimed = GameObject::Create("Claimed");
    claimed->AddComponent<NxPoolMgr>();
    Ref<GameObject> first = GameObject::Create("First");
    first->AddComponent<NxPoolMgr>();
    Ref<GameObject> second = GameObject::Create("Second");
    second->AddComponent<NxPoolMgr>();
    // Of three managers the one holding the instance goes, which leaves two for the search to
    // find. Instance keeps neither: it destroys both and makes a new object.
    Destroy(claimed);
    engine.Tick(0.02f);

    NxPoolMgr* made = NxPoolMgr::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "NxPoolMgr");
    EXPECT_NE(&made->gameObject(), first.Get());
    EXPECT_NE(&made->gameObject(), second.Get());
    engine.Tick(0.02f);
    EXPECT_TRUE(first == nullptr);
    EXPECT_TRUE(second == nullptr);
    // The surplus objects' destruction steps cleared the instance; the next access finds the new one.
    EXPECT_EQ(NxPoolMgr::Instance(), made);
    EXPECT_EQ(FindObjectsOfType<NxPoolMgr>().size(), 1u);
    LoadScene();
    EXPECT_EQ(NxPoolMgr::Instance(), made);
}

TEST_F(Singletons, SceneBoundCacheIsFoundOrMadeAndMadeAgainAfterASceneLoad) {
    GameObject* host = GameObject::Create("AdHost");
    SceneCache* placed = host->AddComponent<SceneCache>();
    EXPECT_EQ(SceneCache::Instance(), placed) << "a live one in the scene is found";
    // The load removes the host together with its cache, so the next Instance call finds none and
    // makes its own object.
    LoadScene();
    SceneCache* made = SceneCache::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, placed);
    EXPECT_EQ(made->gameObject().name(), "(singleton)SceneCache");
    EXPECT_EQ(SceneCache::Instance(), made);
    LoadScene();
    SceneCache* again = SceneCache::Instance();
    EXPECT_NE(again, made) << "the made object does not survive scene loads either";
    EXPECT_EQ(again->gameObject().name(), "(singleton)SceneCache");
}

TEST_F(Singletons, DontDestroyOnLoadKeepsItsObject) {
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<NxDontDestroyOnLoad>();
    // The load must remove an unmarked object, or the survival of "Kept" would prove nothing.
    Ref<GameObject> lost = GameObject::Create("Lost");
    LoadScene();
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_TRUE(lost == nullptr);
}

TEST_F(Singletons, DebugManagerSwitchesTheWholeLog) {
    Lines heard;
    const int listener = Debug::AddListener([&](LogLevel, const std::string& line) { heard.push_back(line); });
    // Closed comes first, so the second round has to turn a silenced log on again.
    for (bool open : {false, true}) {
        heard.clear();
        GameObject* go = GameObject::Create("Debug");
        // The object is inactive while openDebugIs is set, because the component applies the value
        // when it becomes active.
        go->SetActive(false);
        go->AddComponent<NxMyDebugManager>()->openDebugIs = open;
        go->SetActive(true);
        Debug::Log("plain line");
        Debug::LogError("error line");
        EXPECT_EQ(heard.size(), open ? 2u : 0u) << "openDebugIs " << open;
    }
    // The switch is global, so it is put back for the tests that follow.
    Debug::SetLogEnabled(true);
    Debug::RemoveListener(listener);
}

TEST_F(Singletons, TheAppsLogSettingKeepsTheLogOffWhateverTheSceneSays) {
    Lines heard;
    const int listener = Debug::AddListener([&](LogLevel, const std::string& line) { heard.push_back(line); });
    Debug::SetLogAllowed(false);
    GameObject* go = GameObject::Create("Debug");
    go->SetActive(false);
    go->AddComponent<NxMyDebugManager>()->openDebugIs = true;
    go->SetActive(true);
    Debug::Log("plain line");
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Debug::IsLogEnabled());
    // Lifting the setting lets the scene's open log take effect at once. The count of 1 shows that
    // the line logged before was dropped and not held back.
    Debug::SetLogAllowed(true);
    Debug::Log("plain line");
    EXPECT_EQ(heard.size(), 1u);
    Debug::RemoveListener(listener);
}
