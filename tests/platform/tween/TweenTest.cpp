/*
 * Runs tweens on a real engine with chosen frame times and checks what they do to their targets. A
 * test makes objects, starts tweens through the static Tween functions, moves time with
 * Engine::Tick, and then reads the property, the handle and the call-back counts. Objects and
 * tweens are made without passing an engine, so the Engine has to be built first. A Tween is only
 * a handle: the engine runs the tween whether or not the handle is kept. Many frame times are
 * binary fractions such as 0.25 and 0.75, which lets results be compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
/// A component with a plain float, for tweens bound to a component through getter and setter.
struct Gauge : Component {
    float level = 0;
};

float LocalX(GameObject* go) {
    return go->transform().localPosition().x;
}

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}
}  // namespace

TEST(Tween, EachKindDrivesItsOwnProperty) {
    struct Case {
        const char* name;
        /// Sets the start state and makes the tween (over one second).
        std::function<Tween(GameObject*)> make;
        std::function<Vector3(GameObject*)> read;
        // With a linear ease over one second, atHalf is the midpoint between start and end. The
        // colour cases use the three components for red, green and alpha.
        Vector3 atHalf, atEnd;
    };
    auto local = [](GameObject* go) { return go->transform().localPosition(); };
    auto rga = [](Color c) { return Vector3(c.r, c.g, c.a); };
    const std::vector<Case> cases = {
        {"world move under a moved parent",
         [](GameObject* go) {
             // The target starts at world x 100 through its parent, so halfway is 105. Had 110
             // been taken as a local position, the end would read 210 in world space.
             return Tween::Move(go, {110, 20}, 1);
         },
         [](GameObject* go) { return go->transform().position(); },
         {105, 10},
         {110, 20}},
        {"local move",
         [](GameObject* go) {
             return Tween::LocalMove(go, {10, -20, 4}, 1);
         },
         local,
         {5, -10, 2},
         {10, -20, 4}},
        {"local x leaves y alone",
         [](GameObject* go) {
             // The y of 7 is there to be left alone: a tween that wrote the whole position would
             // lose it.
             go->transform().SetLocalPosition({2, 7});
             return Tween::LocalMoveX(go, 12, 1);
         },
         local,
         {7, 7},
         {12, 7}},
        {"local y with snapping rounds",
         [](GameObject* go) {
             go->transform().SetLocalPosition({2, 0});
             // The last argument turns snapping on. Halfway is 1.6, which rounds to 2, and the end
             // value 3.2 is rounded as well, to 3.
             return Tween::LocalMoveY(go, 3.2f, 1, true);
         },
         local,
         {2, 2},
         {2, 3}},
        {"uniform scale",
         [](GameObject* go) { return Tween::Scale(go, 3.0f, 1); },
         [](GameObject* go) { return go->transform().localScale(); },
         {2, 2, 2},
         {3, 3, 3}},
        {"per-axis scale",
         [](GameObject* go) { return Tween::Scale(go, Vector3(3, 0, 1), 1); },
         [](GameObject* go) { return go->transform().localScale(); },
         {2, 0.5f, 1},
         {3, 0, 1}},
        {"image alpha keeps the colour",
         [](GameObject* go) {
             auto* image = go->AddComponent<Image>();
             image->color = {0.2f, 0.4f, 0.6f, 1};
             return Tween::Fade(image, 0, 1);
         },
         [rga](GameObject* go) { return rga(go->GetComponent<Image>()->color); },
         {0.2f, 0.4f, 0.5f},
         {0.2f, 0.4f, 0}},
        {"text alpha",
         [](GameObject* go) {
             auto* text = go->AddComponent<Text>();
             text->color.a = 0;
             return Tween::Fade(text, 1, 1);
         },
         [rga](GameObject* go) { return rga(go->GetComponent<Text>()->color); },
         {1, 1, 0.5f},
         {1, 1, 1}},
        {"sprite alpha",
         [](GameObject* go) {
             auto* sprite = go->AddComponent<SpriteRenderer>();
             // Alpha runs down from 0.8 to 0.4, so halfway it reads 0.6 while red and green stay
             // as set.
             sprite->color = {0.5f, 0, 1, 0.8f};
             return Tween::Fade(sprite, 0.4f, 1);
         },
         [rga](GameObject* go) { return rga(go->GetComponent<SpriteRenderer>()->color); },
         {0.5f, 0, 0.6f},
         {0.5f, 0, 0.4f}},
        {"bound float",
         [](GameObject* go) {
             auto* gauge = go->AddComponent<Gauge>();
             // Going from -4 to 4 passes 0 at half time. A tween that ignored the getter and began
             // at 0 would read 2 there.
             gauge->level = -4;
             return Tween::To(
                 gauge, [gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 4, 1);
         },
         [](GameObject* go) { return Vector3(go->GetComponent<Gauge>()->level, 0); },
         {0, 0},
         {4, 0}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so the tween count checked at the end covers this case's
        // tween alone.
        Engine engine;
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetLocalPosition({100, 0});
        GameObject* go = GameObject::Create("Target", parent);
        // Without the linear ease the default out-quad would already be three quarters of the way
        // at half time, not at atHalf.
        Tween tween = c.make(go).SetEase(Ease::Linear);
        engine.Tick(0.5f);
        ExpectNear(c.read(go), c.atHalf, c.name);
        engine.Tick(0.5f);
        ExpectNear(c.read(go), c.atEnd, c.name);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        // The finished tween has left the engine's list within the same tick that set its end
        // value.
        EXPECT_EQ(engine.tweens().Count(), 0) << c.name;
    }
}

TEST(Tween, EasesFollowTheirCurvesAndDefaultToOutQuad) {
    struct Case {
        const char* name;
        bool useDefault;
        Ease ease;
        float atQuarter, atHalf;  // share of the way after a quarter and half of the time
    };
    // Two rows worked out: out-quad is 1 - (1 - t)², so a quarter of the time gives 1 - 0.5625 =
    // 0.4375. In-out-cubic is 4t³ in its first half, so a quarter gives 4 * 0.015625 = 0.0625.
    const std::vector<Case> cases = {
        {"default", true, Ease::Linear, 0.4375f, 0.75f},
        {"linear", false, Ease::Linear, 0.25f, 0.5f},
        {"in-sine", false, Ease::InSine, 0.0761205f, 0.2928932f},
        {"out-sine", false, Ease::OutSine, 0.3826834f, 0.7071068f},
        {"in-out-sine", false, Ease::InOutSine, 0.1464466f, 0.5f},
        {"in-quad", false, Ease::InQuad, 0.0625f, 0.25f},
        {"out-quad", false, Ease::OutQuad, 0.4375f, 0.75f},
        {"in-out-quad", false, Ease::InOutQuad, 0.125f, 0.5f},
        {"in-cubic", false, Ease::InCubic, 0.015625f, 0.125f},
        {"out-cubic", false, Ease::OutCubic, 0.578125f, 0.875f},
        {"in-out-cubic", false, Ease::InOutCubic, 0.0625f, 0.5f},
        {"in-back dips below the start", false, Ease::InBack, -0.0641366f, -0.0876975f},
        {"out-back overshoots the end", false, Ease::OutBack, 0.8174097f, 1.0876975f},
        {"in-out-back", false, Ease::InOutBack, -0.0996818f, 0.5f},
        {"out-bounce", false, Ease::OutBounce, 0.4726563f, 0.765625f},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* go = GameObject::Create("Mover");
        Tween tween = Tween::LocalMoveX(go, 100, 1);
        // In the default row the listed ease is not applied to the tween; it only feeds the
        // Evaluate checks below. That row expects the same numbers as the out-quad row.
        if (!c.useDefault) tween.SetEase(c.ease);
        engine.Tick(0.25f);
        EXPECT_NEAR(LocalX(go), 100 * c.atQuarter, 1e-3f) << c.name;
        engine.Tick(0.25f);
        EXPECT_NEAR(LocalX(go), 100 * c.atHalf, 1e-3f) << c.name;
        engine.Tick(0.5f);
        // Exact, unlike the samples above: the last step has to land on the target value itself,
        // whatever rounding the curve brings.
        EXPECT_EQ(LocalX(go), 100) << c.name;
        // EXPECT_FLOAT_EQ allows four units in the last place, which around zero is next to
        // nothing. A curve whose terms cancel to a tiny remainder at 0 would fail here.
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 0), 0) << c.name;
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 1), 1) << c.name;
    }
}

TEST(Tween, ReachesItsEndOnTheFrameItsTimeIsUpAndCompletesOnce) {
    Engine engine;
    GameObject* go = GameObject::Create("Mover");
    std::vector<int> completedAt;
    // The frame number is stored rather than a flag, so the list shows both when the tween
    // completed and whether it did so twice.
    Tween::LocalMoveX(go, 10, 1).OnComplete([&] { completedAt.push_back(engine.frameCount()); });
    std::vector<float> xs;
    for (int i = 0; i < 70; ++i) {
        engine.Tick(1.0f / 60.0f);
        // xs[i] is the position after frame i + 1: xs[58] belongs to frame 59 and xs[59] to frame
        // 60.
        xs.push_back(LocalX(go));
    }
    // Created before frame 1: 60 frames of 1/60 s make the second (summed in floats they would
    // fall just short of it).
    EXPECT_LT(xs[58], 10);
    EXPECT_EQ(xs[59], 10);
    EXPECT_EQ(xs[69], 10);
    EXPECT_EQ(completedAt, (std::vector<int>{60}));
    EXPECT_EQ(engine.tweens().Count(), 0);
}

TEST(Tween, TakesItsStartValueWhenItStartsAndCarriesTheRestOfTheFrame) {
    Engine engine;
    GameObject* now = GameObject::Create("NoDelay");
    GameObject* later = GameObject::Create("Delayed");
    GameObject* carried = GameObject::Create("DelayEndsMidFrame");
    Tween::LocalMoveX(now, 10, 0.5f).SetEase(Ease::Linear);
    Tween delayed = Tween::LocalMoveX(later, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveX(carried, 10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    // Set in the same frame, after the tweens were made: these are the start values.
    now->transform().SetLocalPosition({4, 0});
    later->transform().SetLocalPosition({4, 0});

    engine.Tick(0.375f);
    // 0.375 s of 0.5 s is three quarters of the way from 4 to 10, so x is 8.5. A start value taken
    // when the tween was made would give 7.5.
    EXPECT_FLOAT_EQ(LocalX(now), 4 + 6 * 0.75f);
    EXPECT_EQ(LocalX(later), 4);  // still waiting, untouched
    // A tween waiting out its delay counts as playing.
    EXPECT_TRUE(delayed.IsPlaying());
    EXPECT_FLOAT_EQ(LocalX(carried), 2.5f);  // 0.125 s past its delay: a quarter of the way

    later->transform().SetLocalPosition({6, 0});  // moved while it waits: it starts from here
    // This brings the total to 0.5 s, exactly the delay, so no time is left over for the move and
    // x stays at 6.
    engine.Tick(0.125f);
    EXPECT_EQ(LocalX(later), 6);
    engine.Tick(0.25f);
    // Half of the 0.5 s move from 6 to 10 gives 6 + 4 * 0.5 = 8. A start at the earlier 4 would
    // give 7.
    EXPECT_FLOAT_EQ(LocalX(later), 8);
    engine.Tick(0.25f);
    EXPECT_EQ(LocalX(later), 10);
    EXPECT_FALSE(delayed.IsActive());
}

TEST(Tween, EndlessYoyoPausesInPlaceAndResumesWhereItWas) {
    Engine engine;
    GameObject* go = GameObject::Create("Bobber");
    int pauses = 0;
    bool completed = false;
    Tween bob = Tween::LocalMoveY(go, 8, 1)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnPause([&] { ++pauses; })
                    .OnComplete([&] { completed = true; });
    auto y = [go] { return go->transform().localPosition().y; };
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        // The totals are 0.75, 1.5, 2.25 and 3 s. That is 6 going up, 8 - 4 = 4 coming down, 2
        // going up again, and 3 s falls right on the top of the third leg, 8.
        engine.Tick(0.75f);
        ys.push_back(y());
    }
    // Up, down, up, down: what runs past a turn carries into the next leg.
    EXPECT_EQ(ys, (std::vector<float>{6, 4, 2, 8}));

    bob.Pause();
    // The second Pause finds the tween already paused and must not call OnPause again.
    bob.Pause();
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(bob.IsPlaying());
    EXPECT_TRUE(bob.IsActive());
    // 7.5 s pass while paused. None of it may count towards the tween, or the position after Play
    // would differ.
    for (int i = 0; i < 10; ++i) engine.Tick(0.75f);
    EXPECT_EQ(y(), 8);

    bob.Play();
    EXPECT_TRUE(bob.IsPlaying());
    engine.Tick(0.75f);
    // The tween's own time goes from 3 s to 3.75 s, three quarters down the fourth leg: 8 - 6 = 2.
    EXPECT_EQ(y(), 2);
    // Another 150 s: with a loop count of -1 the tween neither ends nor completes.
    for (int i = 0; i < 200; ++i) engine.Tick(0.75f);
    EXPECT_TRUE(bob.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(pauses, 1);
}

TEST(Tween, CountedLoopsEndOnTheirLastLegAndCompleteOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> xs;  // after each 0.75 s frame of a one-second tween from 0 to 10
    };
    // For three yoyo legs the totals 0.75, 1.5, 2.25 and 3 s give 7.5, 5, 2.5 and 10. An even
    // number of yoyo legs ends back at the start value, so two legs finish at 0 and not at 10.
    const std::vector<Case> cases = {
        {"once", 1, LoopType::Restart, {7.5f, 10, 10}},
        {"zero means once", 0, LoopType::Yoyo, {7.5f, 10, 10}},
        {"restart twice", 2, LoopType::Restart, {7.5f, 5, 10, 10}},
        {"yoyo twice ends at the start", 2, LoopType::Yoyo, {7.5f, 5, 0, 0}},
        {"yoyo three times", 3, LoopType::Yoyo, {7.5f, 5, 2.5f, 10, 10}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* go = GameObject::Create("Mover");
        std::vector<int> completedAt;
        Tween::LocalMoveX(go, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            completedAt.push_back(engine.frameCount());
        });
        std::vector<float> xs;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            engine.Tick(0.75f);
            xs.push_back(LocalX(go));
        }
        EXPECT_EQ(xs, c.xs) << c.name;
        // Each row has one spare frame after the tween has ended, so completion falls on frame
        // size - 1. A second completion in the spare frame would add an entry.
        EXPECT_EQ(completedAt, (std::vector<int>{static_cast<int>(c.xs.size()) - 1})) << c.name;
    }
}

TEST(Tween, DiesSilentlyWithItsTargetButNotWithAnInactiveOne) {
    struct Case {
        const char* name;
        std::function<Tween(GameObject*)> make;
        std::function<void(GameObject*)> end;
        bool survives;
    };
    // In the parent case the tween's target is a child made under go, so destroying go has to
    // reach the tween through the hierarchy.
    const std::vector<Case> cases = {
        {"object destroyed",
         [](GameObject* go) {
             return Tween::Move(go, {5, 5}, 1);
         },
         [](GameObject* go) { Destroy(go); }, false},
        {"parent destroyed",
         [](GameObject* go) { return Tween::Scale(GameObject::Create("Child", go), 2.0f, 1); },
         [](GameObject* go) { Destroy(go); }, false},
        {"image removed", [](GameObject* go) { return Tween::Fade(go->AddComponent<Image>(), 0, 1); },
         [](GameObject* go) { go->RemoveComponent(go->GetComponent<Image>()); }, false},
        {"sprite destroyed",
         [](GameObject* go) { return Tween::Fade(go->AddComponent<SpriteRenderer>(), 0, 1); },
         [](GameObject* go) { Destroy(go->GetComponent<SpriteRenderer>()); }, false},
        {"bound component destroyed",
         [](GameObject* go) {
             Gauge* gauge = go->AddComponent<Gauge>();
             // The getter and setter hold a raw pointer to the gauge. Passing the gauge as the
             // target ties the tween's life to it, so neither is called once the gauge is gone.
             return Tween::To(
                 gauge, [gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1, 1);
         },
         [](GameObject* go) { Destroy(go->GetComponent<Gauge>()); }, false},
        {"object deactivated", [](GameObject* go) { return Tween::LocalMoveX(go, 5, 1); },
         [](GameObject* go) { go->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* go = GameObject::Create("Target");
        int callbacks = 0;
        // One counter serves both call-backs: it has to stay 0 for a tween that died with its
        // target and reach 1 for the survivor, which completes.
        Tween tween = c.make(go).OnComplete([&] { ++callbacks; }).OnPause([&] { ++callbacks; });
        engine.Tick(0.25f);
        c.end(go);
        engine.Tick(0.25f);  // a destroyed object is freed at the end of this frame
        // Dead to its handle at once: pausing it calls nothing.
        EXPECT_EQ(tween.IsActive(), c.survives) << c.name;
        // Skipped for the survivor, because a real pause would run OnPause and stop it before its
        // end.
        if (!c.survives) tween.Pause();
        engine.Tick(0.25f);
        EXPECT_EQ(engine.tweens().Count(), c.survives ? 1 : 0) << c.name;
        if (c.survives) {
            // The fourth quarter second completes the one-second move, which shows that a tween
            // keeps driving an inactive object.
            engine.Tick(0.25f);
            EXPECT_EQ(LocalX(go), 5) << c.name;
        }
        EXPECT_EQ(callbacks, c.survives ? 1 : 0) << c.name;
    }
}

TEST(Tween, KilledOrFinishedHandlesAreSafeNoOps) {
    // Declared outside the block so that the handle lives on after the engine whose tween it
    // names.
    Tween outlived;
    {
        Engine engine;
        GameObject* go = GameObject::Create("Mover");
        GameObject* other = GameObject::Create("Other");
        int callbacks = 0;
        auto count = [&] { ++callbacks; };

        Tween killed = Tween::LocalMoveX(go, 10, 1).OnComplete(count).OnPause(count);
        Tween finished = Tween::LocalMoveX(other, 10, 0.25f).OnComplete(count).OnPause(count);
        engine.Tick(0.25f);
        EXPECT_EQ(callbacks, 1);  // finished completed
        float x = LocalX(go);
        killed.Kill();
        EXPECT_EQ(engine.tweens().Count(), 0);
        // The loop works on copies of the handles. A copy names the same tween, so the copy of
        // killed is just as dead, and Tween() names none.
        for (Tween handle : {killed, finished, Tween()}) {
            handle.Pause();
            handle.Play();
            // Setters on a dead handle still return a handle, so a chain goes through to its end.
            // Endless loops must not bring a finished tween back.
            handle.SetLoops(-1).SetDelay(1).Kill();
            EXPECT_FALSE(handle.IsActive());
            EXPECT_FALSE(handle.IsPlaying());
        }
        engine.Tick(0.25f);
        EXPECT_EQ(LocalX(go), x);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(Tween::Move(nullptr, {1, 1}, 1).IsActive());

        // Still running when the engine is destroyed. Its OnPause refers to the callbacks
        // variable, which ends with this block, so the Pause below must not reach it.
        outlived = Tween::LocalMoveX(go, 0, 1).OnPause(count);
    }
    outlived.Pause();
    EXPECT_FALSE(outlived.IsActive());
}

TEST(Tween, KillsByTargetObjectIncludingItsComponents) {
    Engine engine;
    GameObject* go = GameObject::Create("Target");
    GameObject* other = GameObject::Create("Other");
    Image* image = go->AddComponent<Image>();
    Tween move = Tween::LocalMoveX(go, 10, 1);
    Tween fade = Tween::Fade(image, 0, 1);
    Tween kept = Tween::LocalMoveX(other, 10, 1);
    // Killing by component takes only the tweens on that component: the fade ends while the move
    // on the same object runs on.
    EXPECT_EQ(Tween::KillTweensOf(image), 1);
    EXPECT_FALSE(fade.IsActive());
    // The handle is dropped here, yet the engine still holds the tween, so the next kill counts
    // it.
    Tween::Fade(image, 0, 1);
    // Two are killed: the move on the object and the new fade on its image.
    EXPECT_EQ(Tween::KillTweensOf(go), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(kept.IsActive());
    engine.tweens().KillAll();
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(engine.tweens().Count(), 0);
}

TEST(Tween, CallbacksMayStartPauseAndKillTweensWhileTheyRun) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    // Declared ahead of the tweens because the call-backs capture these handles by reference. When
    // first completes, victim has been assigned, although that happens after the lambda is
    // written.
    Tween first, victim, chained;
    first = Tween::LocalMoveX(a, 10, 0.25f).OnComplete([&] {
        victim.Kill();
        first.Pause();  // already ended: nothing
        chained = Tween::LocalMoveX(c, 10, 0.5f).SetEase(Ease::Linear);
    });
    // Made after first, so it takes its turn later in the same tick. By then first has completed
    // and killed it, and b does not move.
    victim = Tween::LocalMoveX(b, 10, 1);
    engine.Tick(0.25f);
    EXPECT_EQ(LocalX(a), 10);
    EXPECT_EQ(LocalX(b), 0);  // killed before its turn this frame
    EXPECT_EQ(LocalX(c), 0);  // made during the frame: its first step is the next frame
    // first has ended and victim was killed, which leaves only chained.
    EXPECT_EQ(engine.tweens().Count(), 1);
    engine.Tick(0.25f);
    EXPECT_EQ(LocalX(c), 5);

    // A setter that kills its own tween on the last step: no completion.
    float value = 0;
    bool completed = false;
    Tween self;
    // With a null target the tween is bound to no object and runs on its getter and setter alone.
    // Its whole length is one tick, so its first step is also its last.
    self = Tween::To(
               nullptr, [&] { return value; },
               [&](float v) {
                   value = v;
                   self.Kill();
               },
               1, 0.25f)
               .OnComplete([&] { completed = true; });
    // A pause call-back that kills its tween, and a completion that kills everything after it.
    Tween paused = Tween::LocalMoveX(a, 0, 1).OnPause([&] { paused.Kill(); });
    paused.Pause();
    EXPECT_FALSE(paused.IsActive());
    Tween::LocalMoveX(b, 5, 0.25f).OnComplete([&] { engine.tweens().KillAll(); });
    Tween after = Tween::LocalMoveX(b, 20, 1);
    engine.Tick(0.25f);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(completed);
    // KillAll runs when this tween completes, before after has its turn. Had after made a step in
    // this tick, b would no longer be at 5.
    EXPECT_EQ(LocalX(b), 5);
    EXPECT_FALSE(after.IsActive());
    EXPECT_FALSE(chained.IsActive());
    EXPECT_EQ(engine.tweens().Count(), 0);
}
