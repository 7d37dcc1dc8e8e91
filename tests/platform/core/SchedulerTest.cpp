/*
 * Checks coroutines and delayed calls against a clock advanced by hand, one engine.Tick of 1/60 s
 * at a time. Work is started on a Host component, and its effects are noted as frame numbers, so a
 * test can state exactly when something ran. Both kinds of work belong to their component:
 * deactivating or destroying its object ends routines, and removing the component ends repeating
 * calls.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct Host : Component {};

// Runs up to the first co_await as soon as it is started. The routine keeps only a reference to
// notes, so the list must outlive it.
Routine WaitThenNote(std::vector<std::string>& notes, float seconds) {
    notes.push_back("begin");
    co_await WaitForSeconds(seconds);
    notes.push_back("after " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    notes.push_back("next " + std::to_string(Time::frameCount()));
}
}  // namespace

TEST(Routines, RunToFirstWaitAtOnceThenResumeOnTime) {
    Engine engine;
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    std::vector<std::string> notes;
    host->StartCoroutine(WaitThenNote(notes, 0.5f));
    EXPECT_EQ(notes, (std::vector<std::string>{"begin"}));
    for (int i = 0; i < 32; ++i) engine.Tick(kDt);
    // Started before frame 1 at time 0: 0.5 s of 1/60 s frames is reached at frame 30.
    EXPECT_EQ(notes, (std::vector<std::string>{"begin", "after 30", "next 31"}));
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Engine engine;
    std::vector<std::string> notes;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Host>()->StartCoroutine(WaitThenNote(notes, 0.1f));
    b->AddComponent<Host>()->StartCoroutine(WaitThenNote(notes, 0.1f));
    a->SetActive(false);
    Destroy(b);
    // The 0.1 s wait would end after about 6 frames, so 20 are enough to show that nothing
    // resumes, and the second 20 that reactivating does not revive a routine.
    for (int i = 0; i < 20; ++i) engine.Tick(kDt);
    a->SetActive(true);
    for (int i = 0; i < 20; ++i) engine.Tick(kDt);
    EXPECT_EQ(notes, (std::vector<std::string>{"begin", "begin"}));
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0);
}

TEST(Routines, AwaitAnAsynchronousResult) {
    Engine engine;
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    AsyncResult<int> result;
    int got = 0;
    // The lambda captures nothing and takes its data as parameters: the coroutine keeps its
    // parameters, whereas captures would vanish with the temporary lambda. The copy r still sees
    // the result completed through the caller's object.
    host->StartCoroutine([](AsyncResult<int> r, int& out) -> Routine { out = co_await r; }(result, got));
    engine.Tick(kDt);
    EXPECT_EQ(got, 0);
    result.Complete(42);
    engine.Tick(kDt);
    EXPECT_EQ(got, 42);
}

TEST(DelayedCalls, FireOnTimeRepeatAndEndWithTheirComponent) {
    Engine engine;
    GameObject* go = GameObject::Create("H");
    Host* host = go->AddComponent<Host>();
    std::vector<int> once, repeat;
    host->Invoke([&] { once.push_back(Time::frameCount()); }, 0.1f);
    host->InvokeRepeating([&] { repeat.push_back(Time::frameCount()); }, 0.0f, 0.05f, "blink");
    for (int i = 0; i < 12; ++i) engine.Tick(kDt);
    EXPECT_EQ(once, (std::vector<int>{6}));
    // Due at 0, 0.05, 0.1, 0.15 and 0.2 s. The first frame is already at 1/60 s, so the call due
    // at 0 fires in frame 1, and the others in frames 3, 6, 9 and 12.
    EXPECT_EQ(repeat, (std::vector<int>{1, 3, 6, 9, 12}));
    EXPECT_TRUE(host->IsInvoking("blink"));
    host->CancelInvoke("blink");
    // Without a name it asks about any delayed call: the single one has fired and "blink" is
    // cancelled.
    EXPECT_FALSE(host->IsInvoking());

    host->InvokeRepeating([&] { repeat.push_back(-1); }, 0.0f, 0.05f);
    go->RemoveComponent(host);
    for (int i = 0; i < 12; ++i) engine.Tick(kDt);
    // Still the five entries from before, so no -1 was added after the removal.
    EXPECT_EQ(repeat.size(), 5u);
}
