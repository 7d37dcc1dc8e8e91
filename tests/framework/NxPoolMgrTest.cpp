/*
 * Exercises the object pool on small test templates. GetGameObject takes the oldest returned copy
 * of a template or makes a new one, and ReuseGameObject switches a copy off and puts it back under
 * the holder object PoolGo. DelayDestoryObj returns or destroys its object a set time after each
 * activation. Destroy takes effect in a frame, so tests tick before they check that an object is
 * gone, and they hold it in a Ref, which then reads null.
 */
#include <gtest/gtest.h>

#include "framework/DelayDestoryObj.h"
#include "framework/GameSession.h"
#include "framework/NxPoolMgr.h"
#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "support/TestAssets.h"

namespace {
// Gives each test its own engine and session, so every test starts with empty pools.
class Pools : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Register<DelayDestoryObj>("DelayDestoryObj"); }
    // Looked up on each call and not kept, so a test always talks to the current manager.
    NxPoolMgr& pool() { return *NxPoolMgr::Instance(); }
    static const Prefab* Spark() { return Resources::Load("Prefabs/Pool/Spark"); }
    /// Advances game time in steps of 0.1 s.
    void Run(int steps) {
        // Counts whole steps instead of summing time: Run(3) is 0.3 s.
        for (int i = 0; i < steps; ++i) engine.Tick(0.1f);
    }
    Engine engine{TestAssetsOptions()};
    GameSession session;  // after the engine, gone before it
};
}  // namespace

TEST_F(Pools, FirstRequestMakesACopyNamedLikeTheTemplate) {
    GameObject* spark = pool().GetGameObject(Spark(), Vector3{1, 2, 0}, nullptr);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->tag(), "Effect");
    GameObject* holder = GameObject::Find("PoolGo");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(spark->transform().parent(), holder);
    EXPECT_EQ(spark->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(spark->transform().localScale(), (Vector3{2, 2, 1})) << "local values kept, not converted";
    // No template gives no object, and the caller gets null back.
    EXPECT_EQ(pool().GetGameObject(nullptr, Vector3{}, nullptr), nullptr);
}

TEST_F(Pools, AReturnedCopyComesBackReactivatedWhereItIsAskedFor) {
    GameObject* parent = GameObject::Create("Board");
    // A scaled parent shows whether the copy's scale is converted on the move: keeping its world
    // size would turn the local 2 into about 0.67.
    parent->transform().SetLocalScale({3, 3, 1});
    GameObject* spark = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    spark->transform().SetLocalRotation(30);
    pool().ReuseGameObject(spark);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(spark->transform().parent(), GameObject::Find("PoolGo"));

    EXPECT_EQ(pool().GetGameObject(Spark(), Vector3{5, 6, 0}, parent), spark);
    EXPECT_TRUE(spark->activeInHierarchy());
    EXPECT_EQ(spark->transform().parent(), parent);
    EXPECT_EQ(spark->transform().localPosition(), (Vector3{5, 6, 0}));
    EXPECT_EQ(spark->transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(spark->transform().localRotation(), 30) << "nothing else is reset on reuse";

    pool().ReuseGameObject(spark);
    Ref<GameObject> deadParent = GameObject::Create("Gone");
    GameObject* gone = deadParent.Get();
    Destroy(gone);
    engine.Tick(0.02f);
    EXPECT_EQ(pool().GetGameObject(Spark(), Vector3{}, nullptr)->transform().parent(), GameObject::Find("PoolGo"));
}

TEST_F(Pools, CopiesComeBackInTheOrderTheyWereReturned) {
    GameObject* a = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    GameObject* b = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    GameObject* c = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    ASSERT_TRUE(a != b && b != c && a != c);
    // The return order b, c, a differs from the order of creation and from its own reverse, so
    // only a first-in, first-out pool can pass.
    pool().ReuseGameObject(b);
    pool().ReuseGameObject(c);
    pool().ReuseGameObject(a);
    EXPECT_EQ(pool().GetGameObject(Spark(), Vector3{}, nullptr), b);
    EXPECT_EQ(pool().GetGameObject(Spark(), Vector3{}, nullptr), c);
    EXPECT_EQ(pool().GetGameObject(Spark(), Vector3{}, nullptr), a);
    GameObject* d = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    EXPECT_TRUE(d != a && d != b && d != c) << "the pool is empty again: a new copy";
}

TEST_F(Pools, APooledCopyDestroyedMeanwhileIsReplacedOnePerRequest) {
    GameObject* lost = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    GameObject* kept = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    pool().ReuseGameObject(lost);
    pool().ReuseGameObject(kept);
    Destroy(lost);
    engine.Tick(0.02f);
    // The dead entry is at the front of the queue. The request drops it and makes a new copy
    // instead of moving on to the next entry, so the kept one is still there for the request
    // after.
    GameObject* fresh = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept) << "only one pooled object is taken per request";
    EXPECT_EQ(pool().GetGameObject(Spark(), Vector3{}, nullptr), kept);
}

TEST_F(Pools, ACopyKeyedByItsNameWhenReturned) {
    GameObject* spark = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    // The pool is chosen by the copy's name at the time of its return. This one goes under
    // Renamed, which leaves the Spark pool empty, so the next request makes a new copy.
    spark->SetName("Renamed");
    pool().ReuseGameObject(spark);
    EXPECT_NE(pool().GetGameObject(Spark(), Vector3{}, nullptr), spark);
    pool().ReuseGameObject(nullptr);  // ignored
}

TEST_F(Pools, DelayedRecycleOrDestroyAfterEachActivation) {
    struct Case {
        const char* path;
        bool recycled;
    };
    for (const Case& c : {Case{"Prefabs/Pool/SparkRecycle", true}, Case{"Prefabs/Pool/SparkDestroy", false}}) {
        SCOPED_TRACE(c.path);
        const Prefab* prefab = Resources::Load(c.path);
        ASSERT_NE(prefab, nullptr);
        // Held in a Ref because one of the two cases destroys the copy, and a plain pointer could
        // not be checked afterwards.
        Ref<GameObject> copy = pool().GetGameObject(prefab, Vector3{}, nullptr);
        ASSERT_TRUE(copy);
        Run(2);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->activeSelf()) << "0.2 s after activation";
        Run(1);
        if (!c.recycled) {
            EXPECT_TRUE(copy == nullptr) << "destroyed 0.3 s after activation";
            // The destroyed copy has no second activation to test.
            continue;
        }
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), GameObject::Find("PoolGo"));
        // Handed out again: the delay starts over from the new activation.
        Run(4);
        // The copy has spent 0.4 s in the pool, longer than its delay. It must still be active 0.2
        // s after this request and go back at 0.3 s.
        EXPECT_EQ(pool().GetGameObject(prefab, Vector3{}, nullptr), copy.Get());
        Run(2);
        EXPECT_TRUE(copy->activeSelf());
        Run(1);
        EXPECT_FALSE(copy->activeSelf());
    }
}

TEST_F(Pools, EverySettingOtherThanZeroDestroys) {
    for (int state : {1, 2, -1}) {
        SCOPED_TRACE(state);
        GameObject* effect = GameObject::Create("Effect");
        // The delay starts on activation, so the object is switched off until its component has
        // been added and set.
        effect->SetActive(false);
        effect->AddComponent<DelayDestoryObj>()->settingState = state;
        effect->SetActive(true);
        Ref<GameObject> ref = effect;
        Run(3);
        EXPECT_TRUE(ref == nullptr);
    }
}

TEST_F(Pools, AnEarlyReturnCancelsThePendingRecycle) {
    const Prefab* prefab = Resources::Load("Prefabs/Pool/SparkRecycle");
    GameObject* first = pool().GetGameObject(prefab, Vector3{}, nullptr);
    // Counted from the first activation, the copy is returned at 0.1 s and handed out again at 0.2
    // s. It must be active at 0.4 s, past the first recycle's due time of 0.3 s, and go back at
    // 0.5 s, 0.3 s after the second activation.
    Run(1);
    pool().ReuseGameObject(first);
    Run(1);
    EXPECT_EQ(pool().GetGameObject(prefab, Vector3{}, nullptr), first);
    Run(2);
    EXPECT_TRUE(first->activeSelf()) << "the first activation's recycle must not return it 0.3 s in";
    Run(1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NE(pool().GetGameObject(prefab, Vector3{}, nullptr), nullptr);
    // If the copy had been pooled twice, this second request would hand it out again.
    EXPECT_NE(pool().GetGameObject(prefab, Vector3{}, nullptr), first) << "returned once, not twice";
}

TEST_F(Pools, ClearDestroysEverythingAndTheHolderIsMadeAgainOnDemand) {
    GameObject* inUse = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    GameObject* pooled = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    pool().ReuseGameObject(pooled);
    // The copy in use was asked for without a parent, so it hangs under the holder and goes with
    // it, just like the pooled one.
    Ref<GameObject> inUseRef = inUse, pooledRef = pooled;
    pool().Clear();
    // The holder can no longer be found right after Clear, before any frame has run.
    EXPECT_EQ(GameObject::Find("PoolGo"), nullptr);
    engine.Tick(0.02f);
    EXPECT_EQ(GameObject::Find("PoolGo"), nullptr) << "no holder until the next request or return";
    EXPECT_TRUE(inUseRef == nullptr) << "still attached to the holder";
    EXPECT_TRUE(pooledRef == nullptr);
    GameObject* fresh = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    EXPECT_NE(GameObject::Find("PoolGo"), nullptr);
    EXPECT_TRUE(fresh->IsAlive());
}

TEST_F(Pools, ARequestInTheFrameOfAClearSurvivesTheEndOfThatFrame) {
    pool().ReuseGameObject(pool().GetGameObject(Spark(), Vector3{}, nullptr));
    pool().Clear();
    // The old holder is still waiting to be destroyed in this frame. The new copy needs a new
    // holder, since under the old one it would be destroyed along with it.
    Ref<GameObject> fresh = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    engine.Tick(0.02f);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->transform().parent(), GameObject::Find("PoolGo"));
}

TEST_F(Pools, ClearPoolEmptiesOnlyTheNamedPool) {
    GameObject* spark = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    const Prefab* other = Resources::Load("Prefabs/Pool/SparkRecycle");
    GameObject* recycled = pool().GetGameObject(other, Vector3{}, nullptr);
    pool().ReuseGameObject(spark);
    pool().ReuseGameObject(recycled);
    // Taken before the pools are cleared, so each copy's fate can be read without touching a dead
    // object.
    Ref<GameObject> sparkRef = spark, recycledRef = recycled;

    for (const std::string name : {"", "Nothing"}) pool().ClearPool(name);
    engine.Tick(0.02f);
    EXPECT_TRUE(sparkRef && recycledRef) << "an empty or unknown name does nothing";

    pool().ClearPool("Spark");
    engine.Tick(0.02f);
    EXPECT_TRUE(sparkRef == nullptr);
    ASSERT_TRUE(recycledRef);
    // The other pool still hands out the very copy it was given, so clearing Spark left it alone.
    EXPECT_EQ(pool().GetGameObject(other, Vector3{}, nullptr), recycled);
    EXPECT_NE(pool().GetGameObject(Spark(), Vector3{}, nullptr), nullptr) << "the emptied pool still works";
}

TEST_F(Pools, ASceneLoadTakesTheHolderButNotTheManager) {
    NxPoolMgr* mgr = &pool();
    Ref<GameObject> pooled = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    pool().ReuseGameObject(pooled.Get());
    ASSERT_TRUE(engine.scenes().LoadScene("EmptyBoard"));
    // Gone as soon as the load returns, without a tick.
    EXPECT_TRUE(pooled == nullptr);
    EXPECT_EQ(NxPoolMgr::Instance(), mgr);
    // The pool still remembers a copy that died with the scene, so this request has to make both a
    // new copy and a new holder.
    GameObject* fresh = pool().GetGameObject(Spark(), Vector3{}, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(GameObject::Find("PoolGo"), nullptr);
}
