/*
 * Drives a scene tree through creation, activation, re-parenting, removal and destruction and
 * checks which component steps result and where objects end up. Most lifecycle tests attach a
 * Recorder, act on the object or call engine.Tick, then compare the shared journal with the
 * expected lines in order. Activation changes and component removal take effect inside the call,
 * while Destroy waits for the end of the next tick. The later tests check lookups, transforms and
 * sibling order, and compare the engine's kept state with a fresh walk up the tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RecorderComponent.h"

namespace {
using Lines = std::vector<std::string>;

// Gives each test a new engine and an empty journal. The journal is static and outlives the
// engines, so without the clearing a test would see lines left by the one before.
class SceneTree : public ::testing::Test {
protected:
    void SetUp() override { Journal::Clear(); }
    Engine engine;
};
}  // namespace

TEST_F(SceneTree, ComponentStepsRunInLifecycleOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>()->label = "a";
    // Created and enabled at once (the label is set after Awake, so those lines read "r").
    EXPECT_EQ(Journal::Lines(), (Lines{"r.Awake", "r.OnEnable"}));
    Journal::Clear();
    // The first tick gives Start and then Update in the same frame; the second gives Update alone.
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_EQ(Journal::Lines(), (Lines{"a.Start", "a.Update", "a.Update"}));
    Journal::Clear();
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(Journal::Lines(), (Lines{"a.OnDisable", "a.OnEnable"})) << "destroy waits for the end of the frame";
    engine.Tick(0.016f);
    // The journal was not cleared since the last comparison, so the first two lines are the
    // earlier ones. The destroyed object still gets this frame's Update before its disable and
    // destroy steps.
    EXPECT_EQ(Journal::Lines(), (Lines{"a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTree, ComponentCreatedDuringAFrameStartsOnTheNextFrame) {
    GameObject* go = GameObject::Create("A");
    auto* spawner = go->AddComponent<Recorder>();
    spawner->label = "s";
    Recorder* child = nullptr;
    spawner->onUpdate = [&](Recorder& self) {
        // Only the first update adds a component; later updates find child set and leave the
        // component list alone.
        if (!child) {
            child = self.gameObject().AddComponent<Recorder>();
            child->label = "c";
        }
    };
    engine.Tick(0.016f);
    EXPECT_EQ(child->updates, 0);
    Journal::Clear();
    engine.Tick(0.016f);
    // The new component's Start comes before any Update of the frame, even that of the older
    // spawner.
    EXPECT_EQ(Journal::Lines(), (Lines{"c.Start", "s.Update", "c.Update"})) << "every-frame steps in creation order";
}

TEST_F(SceneTree, InactiveObjectDefersCreationStepsUntilActivated) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    parent->SetActive(false);
    // No step has run when the label is set, since the parent is inactive, so unlike in the first
    // test even the Awake line reads "c".
    child->AddComponent<Recorder>()->label = "c";
    engine.Tick(0.016f);
    EXPECT_TRUE(Journal::Lines().empty());
    parent->SetActive(true);
    EXPECT_EQ(Journal::Lines(), (Lines{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneTree, DisabledComponentGetsNoFrameStepsAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->label = "a";
    // Disabled before its first frame: Awake and OnEnable have already run, but Start has not, and
    // it stays due until the component is enabled again.
    r->SetEnabled(false);
    engine.Tick(0.016f);
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    engine.Tick(0.016f);
    EXPECT_EQ(Journal::Lines(), (Lines{"r.Awake", "r.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(SceneTree, HandlesToDestroyedObjectsAndRemovedComponentsAreNone) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> handle(go);
    Ref<Recorder> component(go->AddComponent<Recorder>());
    ASSERT_TRUE(handle);
    // The two removals differ in timing: RemoveComponent empties the component's handle at once,
    // while Destroy leaves the object's handle valid until the tick ends.
    go->RemoveComponent(component.Get());
    EXPECT_TRUE(component == nullptr) << "removing a component takes effect at once";
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Destroy(go);
    EXPECT_TRUE(handle) << "a destroyed object lives until the end of the frame";
    engine.Tick(0.016f);
    EXPECT_TRUE(handle == nullptr);
    // A new object reusing the freed slot is not reached by the old handle.
    GameObject* other = GameObject::Create("B");
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(SceneTree, ComponentMayRemoveItselfInItsOwnDisableStep) {
    struct SelfRemover : Component {
        // Removes the component while SetActive is still running its disable step, so the object
        // must cope with its component list changing under it, and the component must stay in
        // memory until its own method has returned.
        void OnDisable() override { gameObject().RemoveComponent(this); }
    };
    GameObject* go = GameObject::Create("A");
    Ref<SelfRemover> r(go->AddComponent<SelfRemover>());
    go->SetActive(false);
    EXPECT_TRUE(r == nullptr);
    engine.Tick(0.016f);  // freed at the end of the frame without trouble
    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<SelfRemover>(), nullptr);
}

TEST_F(SceneTree, FindByNamePathAndChild) {
    GameObject* dialog = GameObject::Create("Dialog");
    GameObject* root0 = GameObject::Create("DialogRoot_0", dialog);
    GameObject* parent0 = GameObject::Create("UIPanelParent", root0);
    GameObject* hidden = GameObject::Create("Hidden", dialog);
    hidden->SetActive(false);

    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A plain name matches at any depth and a path is followed from its first name down. Inactive
    // objects are not found either way, as the two Hidden queries show.
    for (const Case& c : {Case{"Dialog/DialogRoot_0/UIPanelParent", parent0}, Case{"UIPanelParent", parent0},
                          Case{"DialogRoot_0", root0}, Case{"Hidden", nullptr}, Case{"Dialog/Hidden", nullptr},
                          Case{"Dialog/Missing", nullptr}, Case{"Nothing", nullptr}})
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;

    EXPECT_EQ(dialog->transform().Find("Hidden"), hidden) << "a direct child is found while inactive";
    EXPECT_EQ(dialog->transform().Find("DialogRoot_0/UIPanelParent"), parent0);
}

TEST_F(SceneTree, ReparentingKeepsWorldPositionOrLocalValues) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetLocalPosition({2, 3, 0});
    holder->transform().SetLocalScale({2, 2, 1});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetLocalPosition({4, 5, 0});

    ball->transform().SetParent(holder, true);
    // The holder sits at (2, 3) with scale 2, so keeping the world place (4, 5) needs the local
    // position ((4 - 2) / 2, (5 - 3) / 2) = (1, 1), and keeping the world scale 1 needs a local
    // scale of 0.5.
    EXPECT_EQ(ball->transform().position(), (Vector3{4, 5, 0}));
    EXPECT_EQ(ball->transform().localPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(ball->transform().lossyScale(), (Vector3{1, 1, 1}));

    // With false the local values stay, so local (1, 1, 0) becomes the world position once there
    // is no parent.
    ball->transform().SetParent(nullptr, false);
    EXPECT_EQ(ball->transform().position(), (Vector3{1, 1, 0}));
    EXPECT_EQ(holder->transform().childCount(), 0);
}

TEST_F(SceneTree, ReparentingUnderAnInactiveParentRunsDisableSteps) {
    GameObject* parked = GameObject::Create("Parked");
    parked->SetActive(false);
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<Recorder>()->label = "b";
    Journal::Clear();
    ball->transform().SetParent(parked);
    EXPECT_EQ(Journal::Lines(), (Lines{"b.OnDisable"}));
    EXPECT_FALSE(ball->activeInHierarchy());
}

TEST_F(SceneTree, SiblingOrderCanBeChanged) {
    GameObject* parent = GameObject::Create("P");
    GameObject* a = GameObject::Create("A", parent);
    GameObject* b = GameObject::Create("B", parent);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(parent->transform().GetChild(0), b);
    EXPECT_EQ(parent->transform().GetChild(1), a);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

TEST_F(SceneTree, KeptActiveFlagsAndWorldPlacesMatchTheHierarchyAfterAnySequenceOfChanges) {
    // The engine keeps active-in-hierarchy flags and world maps instead of walking up the tree on
    // every query; after random activations, moves, re-parentings and destroys they must still be
    // what a walk up the tree gives.
    std::mt19937 random(3);
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 24; ++i) {
        // The first object is a root; each later one gets an earlier object as parent about two
        // times in three. Nothing has been destroyed yet, so the handles are all valid here.
        GameObject* parent = i > 0 && random() % 3 ? objects[random() % objects.size()].Get() : nullptr;
        objects.emplace_back(GameObject::Create("O" + std::to_string(i), parent));
    }
    // Returns null when the handle drawn belongs to an object already freed. Such handles stay in
    // the list, so callers must check.
    const auto pick = [&]() -> GameObject* { return objects[random() % objects.size()].Get(); };
    const auto walkActive = [](const GameObject* o) {
        for (; o; o = o->transform().parent())
            if (!o->activeSelf()) return false;
        return true;
    };
    const auto walkPosition = [](const GameObject* o) {
        // Each level: scale, then rotate about z, then translate, applied from the object up.
        Vector3 p{};
        // The first pass starts from zero, so the object's own scale and rotation have no effect
        // and p becomes its local position; each further pass carries that point through one
        // parent.
        for (; o; o = o->transform().parent()) {
            const Transform& t = o->transform();
            const float r = t.localRotation() * Mathf::Deg2Rad;
            const Vector3 s{p.x * t.localScale().x, p.y * t.localScale().y, p.z * t.localScale().z};
            p = Vector3{s.x * std::cos(r) - s.y * std::sin(r), s.x * std::sin(r) + s.y * std::cos(r), s.z} +
                t.localPosition();
        }
        return p;
    };
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = pick();
        if (!o) continue;
        // Ranges from -2.5 to 2.475. The scales below therefore stay between 0.75 and 1.25, never
        // zero, so a re-parenting that keeps the world position can always divide by them;
        // rotations run from -100 to 99 degrees.
        const float f = static_cast<float>(random() % 200) / 40.0f - 2.5f;
        switch (random() % 6) {
            case 0: o->SetActive(!o->activeSelf()); break;
            case 1: o->transform().SetLocalPosition({f, -f, 0.5f * f}); break;
            case 2: o->transform().SetLocalRotation(f * 40); break;
            case 3: o->transform().SetLocalScale({1 + 0.1f * f, 1 - 0.1f * f, 1}); break;
            // The new parent may be the object itself or one of its descendants. SetParent must
            // keep the tree free of cycles, or walkPosition would never end.
            case 4: o->transform().SetParent(random() % 4 ? pick() : nullptr, random() % 2); break;
            case 5:
                // Destroy and Tick are drawn separately, so a destroyed object can stay in the
                // tree for several steps, and it is compared like the others until a tick frees
                // it.
                if (random() % 8 == 0) Destroy(o);
                if (random() % 4 == 0) engine.Tick(0.016f);
                break;
        }
        for (const auto& ref : objects) {
            const GameObject* each = ref.Get();
            if (!each) continue;
            ASSERT_EQ(each->activeInHierarchy(), walkActive(each)) << each->name() << " at step " << step;
            const Vector3 kept = each->transform().position(), walked = walkPosition(each);
            // The kept map and the walk round differently in float arithmetic, so positions are
            // compared within a tolerance, while the active flags must match exactly.
            ASSERT_NEAR(kept.x, walked.x, 1e-3f) << each->name() << " at step " << step;
            ASSERT_NEAR(kept.y, walked.y, 1e-3f) << each->name() << " at step " << step;
            ASSERT_NEAR(kept.z, walked.z, 1e-3f) << each->name() << " at step " << step;
        }
    }
}

TEST_F(SceneTree, ObjectsDestroyedByASceneChangeAreOnTheirWayOutInTheirDisableSteps) {
    // A component that files its object somewhere when disabled must be able to tell a parking
    // from a destruction, whichever way the object is destroyed.
    struct Watcher : Component {
        std::vector<bool>* seen = nullptr;
        // Reads the flag during the disable step itself, the only moment at which a component can
        // use it to choose between parking and letting go.
        void OnDisable() override { seen->push_back(gameObject().destroyPending()); }
    };
    std::vector<bool> seen;
    const auto watched = [&](GameObject* parent) {
        GameObject* o = GameObject::Create("W", parent);
        o->AddComponent<Watcher>()->seen = &seen;
        return o;
    };
    GameObject* parked = watched(nullptr);
    parked->SetActive(false);
    Destroy(watched(nullptr));
    engine.Tick(0.016f);
    // The inner call makes the parent and the outer one its child.
    watched(watched(nullptr));
    // The parked object was disabled long before, so it adds no further entry; only the pair just
    // made does, giving four entries in all.
    engine.world().DestroySceneObjects();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, true}))
        << "a deactivation, a destroy, a scene change's child and parent";
}
