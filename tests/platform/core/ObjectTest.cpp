#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RecorderComponent.h"

TEST(ObjectHandles, KeptFromAnEndedEngineAreNoneInTheNextWhateverTakesTheirSlots) {
    std::optional<Engine> engine(std::in_place);
    GameObject* ball = GameObject::Create("Ball");
    const Ref<GameObject> oldObject(ball);
    const Ref<Recorder> oldComponent(ball->AddComponent<Recorder>());
    const ObjectRegistry::Id oldId = oldComponent.RawId();
    engine.reset();

    // The next engine fills the same low slots with objects of another type first: a scene object
    // takes the slot the component had.
    engine.emplace();
    std::vector<GameObject*> made;
    std::set<uint32_t> taken;
    for (int i = 0; i < 4; ++i) made.push_back(GameObject::Create("Other" + std::to_string(i)));
    for (GameObject* o : made)
        taken.insert({o->RegistryId().slot, o->AddComponent<Recorder>()->RegistryId().slot});
    ASSERT_TRUE(taken.contains(oldObject.RawId().slot) && taken.contains(oldId.slot));
    EXPECT_TRUE(oldObject == nullptr);
    EXPECT_TRUE(oldComponent == nullptr);

    // Freeing a stale id in the new engine leaves that engine's objects alone.
    engine->registry().Remove(oldId);
    for (GameObject* o : made) {
        EXPECT_TRUE(Ref<GameObject>(o)) << o->name();
        EXPECT_TRUE(Ref<Recorder>(o->GetComponent<Recorder>())) << o->name();
    }
}
