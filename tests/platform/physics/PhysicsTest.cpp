/*
 * Builds small scenes in a running Engine and checks how 2D physics moves them, which contacts and
 * taps it reports and how it reads component fields. The usual test makes objects with Ball and
 * Floor, lets Run tick frames, then compares heights, point queries and the lines that ContactLog
 * objects wrote. That list is static and outlives a test, so SetUp empties it, and loops that
 * compare it per case empty it again. Destroyed objects go at the end of a frame, so loops that
 * reuse the engine finish a case with Destroy and Run(1) before the next scene is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/RecorderComponent.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace {
using Lines = std::vector<std::string>;

/// Writes every physics call-back its object receives as "Name.Kind(Other)" into one shared list.
class ContactLog : public Component {
public:
    // One list for all logs, so a test can see the calls on both sides of a contact in the order
    // they arrived. Being a function-local static, it keeps its lines until someone clears it.
    static Lines& lines() {
        static Lines all;
        return all;
    }
    std::string label;  ///< defaults to the object's name
    /// Runs after the call-back is written down.
    std::function<void(ContactLog& self, GameObject& other)> onContact;

    void OnCollisionEnter2D(const Collision2D& c) override {
        // Both colliders must be described from this side: the other's first, then our own.
        EXPECT_EQ(&c.collider->gameObject(), c.gameObject);
        EXPECT_EQ(&c.otherCollider->gameObject(), &gameObject());
        Note("Collision", *c.gameObject);
    }
    void OnTriggerEnter2D(Collider2D* other) override { Note("Trigger", other->gameObject()); }
    void OnMouseDown() override {
        lines().push_back(Name() + ".Tap");
        if (onTap) onTap(*this);
    }
    // Runs after the tap is written down, so a tap stays in the list even if the handler changes
    // the scene. May be left empty.
    std::function<void(ContactLog& self)> onTap;

private:
    std::string Name() const { return label.empty() ? gameObject().name() : label; }
    // The line goes in before onContact runs. A handler that deactivates or removes something
    // therefore still has its own call counted, which the expected counts in the scene-changing
    // test rely on.
    void Note(const char* kind, GameObject& other) {
        lines().push_back(Name() + "." + kind + "(" + other.name() + ")");
        if (onContact) onContact(*this, other);
    }
};

// Shorter than the 0.02 s physics step, so 60 frames give 50 steps and some frames run no step at
// all. Tests convert time at 60 frames a second: Run(120) is two seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Which side of a contact hears it first depends on the order in which Box2D lists the two
// fixtures, so tests compare sorted lines. The argument is a copy, which leaves the shared list in
// its order of arrival.
Lines Sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

class Physics : public ::testing::Test {
protected:
    void SetUp() override { ContactLog::lines().clear(); }

    // Ticks whole engine frames rather than physics steps, so Update, input and the end-of-frame
    // destruction happen as well.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }

    /// A logged object with a circle collider of radius 0.5 and, unless none, a body.
    GameObject* Ball(const char* name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                     bool withBody = true) {
        GameObject* ball = GameObject::Create(name);
        // Placed before the body and collider are added, so both are made at the starting point
        // and the first step has no move to catch up with.
        ball->transform().SetPosition(at);
        if (withBody) ball->AddComponent<Rigidbody2D>()->SetBodyType(type);
        ball->AddComponent<CircleCollider2D>();
        ball->AddComponent<ContactLog>();
        return ball;
    }

    /// A logged 10 x 1 box centred at height y, without a body (so static).
    GameObject* Floor(const char* name = "Floor", float y = 0) {
        // With SetSize({10, 1}) and y = 0 the box spans -5 to 5 across and its top lies at 0.5. A
        // ball of radius 0.5 therefore comes to rest at height 1.0, the number many tests below
        // expect.
        GameObject* floor = GameObject::Create(name);
        floor->transform().SetPosition({0, y, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({10, 1});
        floor->AddComponent<ContactLog>();
        return floor;
    }

    static float Height(GameObject* o) { return o->transform().position().y; }

    // GoogleTest makes a new fixture object per test, so objects, bodies and leftover step time do
    // not carry over from one test to the next.
    Engine engine;
};
}  // namespace

// The counts follow from a step of 0.02 s. Sixty frames of 1/60 s make 1 s, so 50 steps; four of
// 0.05 s make 0.2 s, so 10; three of 0.01 s make one step and leave 0.01 s waiting. A single frame
// of 1 s would be worth 50 steps, but stops at kMaxStepsPerFrame.
TEST(PhysicsSteps, FixedStepsAccumulateFromFrameTimeAndSlowFramesAreCapped) {
    struct Case {
        float frameSeconds;
        int frames;
        int steps;
    };
    for (const Case& c : {Case{kFrame, 60, 50}, Case{0.02f, 10, 10}, Case{0.05f, 4, 10}, Case{0.01f, 3, 1},
                          Case{1.0f, 1, PhysicsWorld::kMaxStepsPerFrame}}) {
        // A new engine per case starts both the step count and the unused frame time at zero.
        Engine fresh;
        for (int i = 0; i < c.frames; ++i) fresh.Tick(c.frameSeconds);
        EXPECT_EQ(fresh.physics().StepCount(), c.steps)
            << c.frames << " frames of " << c.frameSeconds << " s";
    }
}

TEST_F(Physics, BallDroppedOnAStaticFloorTouchesItOnceAndBothSidesHearIt) {
    struct Case {
        const char* floor;
        std::function<void(GameObject*)> build;
    };
    const Case cases[] = {
        {"a box without a body",
         [](GameObject* f) {
             f->AddComponent<BoxCollider2D>()->SetSize({10, 1});
         }},
        {"a box on a static body",
         [](GameObject* f) {
             f->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
             f->AddComponent<BoxCollider2D>()->SetSize({10, 1});
         }},
        // The ball lands on the joint of two segments: two fixtures touch, one contact is reported.
        {"an edge chain without a body",
         [](GameObject* f) {
             f->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0.5f}, {0, 0.5f}, {5, 0.5f}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        ContactLog::lines().clear();
        GameObject* floor = GameObject::Create("Floor");
        c.build(floor);
        // Added after build, so the log sits beside whichever collider the case chose, and the
        // expected lines can be the same for the three floors.
        floor->AddComponent<ContactLog>();
        GameObject* ball = Ball("Ball", {0, 3});
        // Two seconds leave time to settle: the fall from 3 to 1 takes about 0.64 s. Later bounces
        // or resting steps must not add lines, since the list is compared whole.
        Run(120);
        EXPECT_EQ(Sorted(ContactLog::lines()), (Lines{"Ball.Collision(Floor)", "Floor.Collision(Ball)"}));
        EXPECT_NEAR(Height(ball), 1.0f, 0.03f) << "rests on the floor's top at 0.5";
        EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
        Destroy(floor);
        Destroy(ball);
        Run(1);
    }
}

// An entry needs a trigger on at least one side and a body that is not static on at least one
// side. A kinematic body meeting a static solid gives neither a collision nor a trigger call, and
// two static sides are not tested against each other even when they overlap from the start.
TEST_F(Physics, TriggersReportEntryOnBothSidesWhenOneSideHasAMovingBody) {
    struct Case {
        const char* name;
        RigidbodyType2D ballType;
        bool ballIsTrigger;
        bool zoneIsTrigger;
        Lines expected;
    };
    const Lines entered{"Ball.Trigger(Zone)", "Zone.Trigger(Ball)"};
    const Case cases[] = {
        {"a dynamic ball falls into a static trigger zone", RigidbodyType2D::Dynamic, false, true, entered},
        {"a dynamic trigger ball falls onto a static floor", RigidbodyType2D::Dynamic, true, false, entered},
        {"a kinematic ball moves into a static trigger zone", RigidbodyType2D::Kinematic, false, true,
         entered},
        {"a kinematic trigger ball moves over a static floor", RigidbodyType2D::Kinematic, true, false,
         entered},
        {"a kinematic ball moves through a static floor", RigidbodyType2D::Kinematic, false, false, {}},
        {"a static ball sits inside a static trigger zone", RigidbodyType2D::Static, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog::lines().clear();
        GameObject* zone = Floor("Zone");
        zone->GetComponent<BoxCollider2D>()->SetIsTrigger(c.zoneIsTrigger);
        const bool moves = c.ballType != RigidbodyType2D::Static;
        // A moving ball starts at 2, with its lowest point at 1.5 and clear of the zone's top at
        // 0.5, so the entry happens during the run. The static ball is put inside the zone at
        // once, because it could not get there by itself.
        GameObject* ball = Ball("Ball", {0, moves ? 2.0f : 0.0f}, c.ballType);
        ball->GetComponent<CircleCollider2D>()->SetIsTrigger(c.ballIsTrigger);
        // At -2 units a second a kinematic ball goes from 2 to -2 in the two seconds below, past
        // the -1 that is checked. A dynamic ball gets there sooner because gravity adds to it, and
        // a static one ignores the velocity.
        ball->GetComponent<Rigidbody2D>()->SetVelocity({0, -2});
        Run(120);
        EXPECT_EQ(Sorted(ContactLog::lines()), c.expected);
        if (moves) {
            EXPECT_LT(Height(ball), -1.0f) << "passed through the zone";
        }
        Destroy(zone);
        Destroy(ball);
        Run(1);
    }
}

TEST_F(Physics, ACallBackThatChangesTheSceneStopsDeliveryWhereItMust) {
    // Both objects carry two logs. The first call-back of the contact (whichever side Box2D lists
    // first) acts; the counts are the calls that the acting object and the other object receive.
    enum class Act {
        DeactivateOther,
        DeactivateSelf,
        RemoveOwnCollider,
        RemoveOtherCollider,
        RemoveBallsBody,
        DestroyOther
    };
    struct Case {
        const char* name;
        Act act;
        int actingCalls;
        int otherCalls;
    };
    // Undisturbed, a contact makes four calls: two logs on each of two objects. Deactivating an
    // object silences what is left of its own side only, while a missing collider ends the contact
    // for both sides, so nothing more is delivered. Removing the body or destroying an object
    // leaves both colliders in place during the delivery, so all four calls arrive.
    const Case cases[] = {
        {"deactivating the other object: its side hears nothing", Act::DeactivateOther, 2, 0},
        {"deactivating its own object: its second log is skipped, the other side hears it",
         Act::DeactivateSelf, 1, 2},
        {"removing its own collider ends the delivery", Act::RemoveOwnCollider, 1, 0},
        {"removing the other collider ends the delivery", Act::RemoveOtherCollider, 1, 0},
        {"removing the ball's body keeps its collider, now static", Act::RemoveBallsBody, 2, 2},
        {"destroying the other object waits for the end of the frame", Act::DestroyOther, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog::lines().clear();
        GameObject* floor = Floor();
        GameObject* ball = Ball("Ball", {0, 2});
        bool acted = false;
        std::string acting;
        // Shared by the four logs, yet only the first call acts, because the flag is set before
        // the scene is changed. It captures the loop's locals by reference, so the objects holding
        // it have to be gone before the iteration ends; the Destroy loop and Run(1) at the bottom
        // see to that.
        auto act = [&](ContactLog& self, GameObject& other) {
            if (acted) return;
            acted = true;
            acting = self.gameObject().name();
            switch (c.act) {
                case Act::DeactivateOther:
                    other.SetActive(false);
                    break;
                case Act::DeactivateSelf:
                    self.gameObject().SetActive(false);
                    break;
                case Act::RemoveOwnCollider:
                    // Destroying a component takes effect at once, in the middle of the delivery,
                    // whereas destroying an object waits for the end of the frame. That difference
                    // is why this case expects one call and DestroyOther expects four.
                    Destroy(self.gameObject().GetComponent<Collider2D>());
                    break;
                case Act::RemoveOtherCollider:
                    Destroy(other.GetComponent<Collider2D>());
                    break;
                case Act::RemoveBallsBody:
                    Destroy(ball->GetComponent<Rigidbody2D>());
                    break;
                case Act::DestroyOther:
                    Destroy(&other);
                    break;
            }
        };
        // GetComponent finds the log that Ball or Floor added, and AddComponent then makes the
        // second one. Swapping the two lines would still work, but both logs need the handler,
        // since either may be called first.
        for (GameObject* o : {floor, ball}) {
            o->GetComponent<ContactLog>()->onContact = act;
            o->AddComponent<ContactLog>()->onContact = act;
        }
        Run(90);
        ASSERT_TRUE(acted);
        // The dot after the name matters: it matches the object that received the call, not one
        // that is merely named in brackets, as in "Floor.Collision(Ball)".
        const auto calls = [](const std::string& object) {
            return std::count_if(ContactLog::lines().begin(), ContactLog::lines().end(),
                                 [&](const std::string& line) { return line.starts_with(object + "."); });
        };
        const std::string other = acting == "Ball" ? "Floor" : "Ball";
        EXPECT_EQ(calls(acting), c.actingCalls);
        EXPECT_EQ(calls(other), c.otherCalls);
        if (c.act == Act::RemoveBallsBody) {
            const float stoppedAt = Height(ball);
            Run(30);
            // Compared exactly, not within a tolerance: a static collider must not drift at all,
            // even though the ball was falling when its body was taken away.
            EXPECT_EQ(Height(ball), stoppedAt) << "a collider without a body is static";
            EXPECT_EQ(Physics2D::OverlapPoint(ball->transform().position().xy()),
                      ball->GetComponent<Collider2D>());
        }
        Run(30);  // the world goes on without trouble
        // In the DestroyOther case one of floor and ball no longer exists by now, so the remaining
        // objects are asked of the engine instead of using those two pointers.
        for (GameObject* o : engine.AllObjects()) Destroy(o);
        Run(1);
    }
}

// Each change of scale gives the circle a new size while it touches the floor. If that dropped and
// remade the contact, OnCollisionEnter2D would be called again and the log would hold more than
// two lines.
TEST_F(Physics, CircleRadiusFollowsAScaleChangedEveryFrame) {
    // The ball sits on the floor and grows from 0.2 to full size, one step of scale per frame.
    struct Grower : Component {
        GameObject* target = nullptr;
        int frame = 0;
        void Update() override {
            // The first frame gives 0.22 and the fortieth 1.0, where min holds it. Of the 90
            // frames run, about 50 are left for the full-size ball to settle.
            const float scale = std::min(1.0f, 0.2f + 0.02f * static_cast<float>(++frame));
            target->transform().SetLocalScale({scale, scale, 1});
        }
    };
    for (const bool onChild : {false, true}) {
        SCOPED_TRACE(onChild ? "collider on a child of the body's object" : "collider beside the body");
        ContactLog::lines().clear();
        GameObject* floor = Floor();
        GameObject* ball = GameObject::Create("Ball");
        // The floor's top at 0.5 plus a radius of 0.5 * 0.2 = 0.1 puts the small ball exactly on
        // the surface.
        ball->transform().SetPosition({0, 0.6f});
        ball->transform().SetLocalScale({0.2f, 0.2f, 1});
        ball->AddComponent<Rigidbody2D>();
        // The child has the same name as its parent, so the expected log lines fit both variants.
        // Scale is still applied to the parent, so the child's circle has to follow a scale that
        // is not its own.
        GameObject* shape = onChild ? GameObject::Create("Ball", ball) : ball;
        auto* circle = shape->AddComponent<CircleCollider2D>();
        shape->AddComponent<ContactLog>();
        auto* grower = ball->AddComponent<Grower>();
        grower->target = ball;
        Run(90);
        EXPECT_NEAR(Height(ball), 1.0f, 0.03f) << "the full-size ball rests on the floor";
        const Vector2 centre = ball->transform().position().xy();
        // 0.45 from the centre lies inside the full radius of 0.5 but far outside the 0.1 the ball
        // began with, so a shape that had stayed small would miss.
        EXPECT_EQ(Physics2D::OverlapPoint(centre + Vector2(0.45f, 0)), circle)
            << "the shape grew with the scale";
        EXPECT_EQ(Sorted(ContactLog::lines()), (Lines{"Ball.Collision(Floor)", "Floor.Collision(Ball)"}))
            << "resizing keeps the contact: it is not reported again";
        Destroy(floor);
        Destroy(ball);
        Run(1);
    }
}

// A circle stays a circle under uneven scale and takes the larger absolute axis: 0.5 with a scale
// of (-1, 3) gives 1.5. A box scales per axis without sign, so (1, 2) becomes (1, 6). Parent and
// own scale multiply first: 0.5 times (2, 4) is (1, 2), giving a radius of 1 and a box of (1, 4).
TEST_F(Physics, ColliderSizesFollowTheWorldScale) {
    struct Case {
        Vector3 parentScale;
        Vector3 ownScale;
        float radius;
        Vector2 boxSize;
    };
    for (const Case& c :
         {Case{{1, 1, 1}, {1, 1, 1}, 0.5f, {1, 2}}, Case{{2, 1, 1}, {1, 1, 1}, 1.0f, {2, 2}},
          Case{{1, 1, 1}, {-1, 3, 1}, 1.5f, {1, 6}}, Case{{0.5f, 0.5f, 1}, {2, 4, 1}, 1.0f, {1, 4}}}) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetLocalScale(c.parentScale);
        GameObject* circleObject = GameObject::Create("Circle", parent);
        circleObject->transform().SetLocalScale(c.ownScale);
        auto* circle = circleObject->AddComponent<CircleCollider2D>();
        GameObject* boxObject = GameObject::Create("Box", parent);
        // Set well to the side, at 5 to 20 units depending on the parent's scale, so the point
        // queries around the circle cannot hit the box.
        boxObject->transform().SetLocalPosition({10, 0, 0});
        boxObject->transform().SetLocalScale(c.ownScale);
        auto* box = boxObject->AddComponent<BoxCollider2D>();
        box->SetSize({1, 2});
        EXPECT_FLOAT_EQ(circle->WorldRadius(), c.radius);
        EXPECT_FLOAT_EQ(box->WorldSize().x, c.boxSize.x);
        EXPECT_FLOAT_EQ(box->WorldSize().y, c.boxSize.y);
        // The shapes in the world have those sizes: a point just inside hits, just outside misses.
        const Vector2 circleAt = circleObject->transform().position().xy();
        // No frame has run since the colliders were made, so the query has to see their shapes
        // without waiting for a step. The points lie along y, which for the parent scale (2, 1) is
        // the axis that was not stretched.
        EXPECT_EQ(Physics2D::OverlapPoint(circleAt + Vector2(0, c.radius * 0.98f)), circle);
        EXPECT_EQ(Physics2D::OverlapPoint(circleAt + Vector2(0, c.radius * 1.02f)), nullptr);
        const Bounds2D bounds = box->bounds();
        EXPECT_NEAR(bounds.size().x, c.boxSize.x, 0.05f);
        EXPECT_NEAR(bounds.size().y, c.boxSize.y, 0.05f);
        Destroy(parent);
        Run(1);
    }
}

// An impulse changes velocity by impulse / mass, so a push of 4 shows the mass directly: 2 at mass
// 2 and 0.5 at mass 8. Were mass worked out from the shape's area, the resizes here would change
// the result.
TEST_F(Physics, ExplicitMassHoldsWhateverTheCollidersAndBodyType) {
    GameObject* ball = Ball("Ball", {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    auto* circle = ball->GetComponent<CircleCollider2D>();
    body->SetGravityScale(0);
    circle->SetRadius(2);  // an area of 12.6 m² would weigh 12.6 kg at unit density
    body->SetMass(2);
    // Returns the change in velocity, not the velocity, so earlier kicks and a speed lost in a
    // change of body type do not spoil the reading. The impulse acts at once, with no step in
    // between.
    const auto kick = [&] {
        const float before = body->velocity().x;
        body->AddForce({4, 0}, ForceMode2D::Impulse);
        return body->velocity().x - before;
    };
    EXPECT_FLOAT_EQ(kick(), 2.0f);
    circle->SetRadius(0.1f);
    Run(3);
    EXPECT_FLOAT_EQ(kick(), 2.0f) << "after a resize";
    // Box2D gives a static body zero mass and recomputes mass when the type changes, so the
    // explicit value has to be put back when the body is dynamic again.
    body->SetBodyType(RigidbodyType2D::Static);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(kick(), 2.0f) << "after a change of body type";
    body->SetMass(8);
    EXPECT_FLOAT_EQ(kick(), 0.5f);
}

// The ball must hold exactly at 5 while static, then fall as a body newly made dynamic would.
// After half a second its speed is about 4.9, which leaves room for the limit of 4.
TEST_F(Physics, StaticBodySwitchedToDynamicFalls) {
    GameObject* ball = Ball("Ball", {0, 5}, RigidbodyType2D::Static);
    Run(30);
    EXPECT_EQ(Height(ball), 5.0f);
    ball->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Run(30);
    EXPECT_LT(Height(ball), 4.0f) << "half a second of free fall drops it about 1.2 m";
    EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().y, -4.0f);
}

TEST_F(Physics, MovingOrReparentingAnObjectTeleportsItsBody) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, GameObject* holder)> move;
        Vector2 expected;
        float rotation;
    };
    // Worked positions, with the ball at (1, 2) and the holder at (10, 0): keeping the local
    // position adds the two, giving (11, 2). Keeping the world position makes the local one (-9,
    // 2), so moving the holder to 13 gives (4, 2).
    const Case cases[] = {
        {"moved by code",
         [](GameObject* b, GameObject*) {
             b->transform().SetPosition({4, 7, 0});
         },
         {4, 7},
         0},
        {"turned by code", [](GameObject* b, GameObject*) { b->transform().SetRotation(90); }, {1, 2}, 90},
        {"re-parented keeping its local position",
         [](GameObject* b, GameObject* h) { b->transform().SetParent(h, false); },
         {11, 2},
         0},
        {"its parent moved",
         [](GameObject* b, GameObject* h) {
             b->transform().SetParent(h, true);
             h->transform().SetPosition({13, 0, 0});
         },
         {4, 2},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = GameObject::Create("Holder");
        holder->transform().SetPosition({10, 0, 0});
        GameObject* ball = Ball("Ball", {1, 2});
        auto* body = ball->GetComponent<Rigidbody2D>();
        // Without gravity the body stays where it is put, so a different position afterwards can
        // only come from the move under test.
        body->SetGravityScale(0);
        Run(5);
        c.move(ball, holder);
        // These frames include several steps, which write body positions back to the transforms.
        // If the body had not taken over the new place first, they would return the ball to the
        // old one.
        Run(5);
        EXPECT_NEAR(body->position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(body->position().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(ball->transform().position().x, c.expected.x, 1e-4f) << "the step did not move it back";
        EXPECT_NEAR(ball->transform().rotation(), c.rotation, 1e-3f);
        Destroy(holder);
        Destroy(ball);
        Run(1);
    }
}

TEST_F(Physics, AWorldAtRestStillFollowsWhatCodeChangesAboveItsBodies) {
    // The ball lands on the floor and falls asleep; nothing moves for a while, then code changes
    // its holder. The steps after must see it although nothing had changed for many steps before.
    struct Case {
        const char* name;
        std::function<void(GameObject* holder, GameObject* other)> change;
        Vector2 bodyAt;   ///< where the body is afterwards
        float radius;     ///< the shape's radius in the world afterwards
    };
    // The holder starts at the origin, so the resting ball's local position is (0, 1). Moving the
    // holder to y = 4 gives 5, doubling its scale gives height 2 and radius 1, and adoption by the
    // object at x = 30 gives (30, 1).
    const Case cases[] = {
        {"the holder is moved", [](GameObject* h, GameObject*) { h->transform().SetPosition({0, 4, 0}); },
         {0, 5}, 0.5f},
        {"the holder is scaled", [](GameObject* h, GameObject*) { h->transform().SetLocalScale({2, 2, 1}); },
         {0, 2}, 1.0f},
        {"the ball is re-parented keeping its local position",
         [](GameObject* h, GameObject* other) { h->transform().GetChild(0)->transform().SetParent(other, false); },
         {30, 1}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        GameObject* holder = GameObject::Create("Holder");
        GameObject* other = GameObject::Create("Other");
        other->transform().SetPosition({30, 0, 0});
        GameObject* ball = Ball("Ball", {0, 1.5f});
        ball->transform().SetParent(holder, true);
        auto* body = ball->GetComponent<Rigidbody2D>();
        // The half-metre fall takes about 0.3 s, and Box2D lets a body sleep after half a second
        // at rest, so 2.5 s are enough for both.
        Run(150);
        ASSERT_FALSE(body->IsAwake()) << "the ball came to rest on the floor";
        c.change(holder, other);
        body->SetGravityScale(0);  // so that the body stays where the change put it
        Run(3);                    // a step or two
        EXPECT_NEAR(body->position().x, c.bodyAt.x, 0.02f);
        EXPECT_NEAR(body->position().y, c.bodyAt.y, 0.02f);
        const Vector2 at = body->position();
        // The two points lie 5 % inside and 5 % outside the expected radius, so a shape left at
        // its old size or its old place fails at least one of the checks.
        EXPECT_EQ(Physics2D::OverlapPoint(at + Vector2(c.radius * 0.95f, 0)), ball->GetComponent<Collider2D>());
        EXPECT_EQ(Physics2D::OverlapPoint(at + Vector2(c.radius * 1.05f, 0)), nullptr);
        Destroy(floor);
        Destroy(holder);
        Destroy(other);
        Run(1);
    }
}

TEST_F(Physics, MovingAStaticColliderMovesItsShape) {
    GameObject* floor = Floor();
    // Floor has already made the collider at the origin, so this moves an existing shape. The
    // queries below check both ends: nothing may remain at the old place.
    floor->transform().SetPosition({20, 0, 0});
    GameObject* ball = Ball("Ball", {20, 3});
    Run(90);
    EXPECT_NEAR(Height(ball), 1.0f, 0.03f) << "landed on the floor at its new place";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), floor->GetComponent<Collider2D>());
}

TEST_F(Physics, AddingOrRemovingABodyReattachesItsColliders) {
    Floor();
    // A collider without a body is static until a body is added to its object.
    GameObject* ball = Ball("Ball", {0, 3}, RigidbodyType2D::Dynamic, false);
    Run(30);
    EXPECT_EQ(Height(ball), 3.0f);
    EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    auto* body = ball->AddComponent<Rigidbody2D>();
    // Read straight after AddComponent: the collider joins the new body at once, not at the next
    // step.
    EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), body);
    Run(90);
    EXPECT_NEAR(Height(ball), 1.0f, 0.03f);
    EXPECT_EQ(Sorted(ContactLog::lines()), (Lines{"Ball.Collision(Floor)", "Floor.Collision(Ball)"}));

    // A body removed in mid-air leaves its child's collider static where it stopped.
    ContactLog::lines().clear();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({3, 4, 0});
    holder->AddComponent<Rigidbody2D>();
    GameObject* shelf = GameObject::Create("Shelf", holder);
    shelf->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
    shelf->AddComponent<ContactLog>();
    Run(10);
    // The body goes immediately, so the height read on the next line is final and can be compared
    // exactly 90 frames later.
    Destroy(holder->GetComponent<Rigidbody2D>());
    const float stoppedAt = Height(shelf);
    EXPECT_LT(stoppedAt, 4.0f);
    GameObject* dropped = Ball("Dropped", {3, stoppedAt + 2});
    Run(90);
    EXPECT_EQ(Height(shelf), stoppedAt);
    // Half the shelf's thickness is 0.1 and the ball's radius 0.5, so the ball rests 0.6 above the
    // shelf's centre.
    EXPECT_NEAR(Height(dropped), stoppedAt + 0.1f + 0.5f, 0.03f) << "rests on the now static shelf";
    EXPECT_EQ(Sorted(ContactLog::lines()), (Lines{"Dropped.Collision(Shelf)", "Shelf.Collision(Dropped)"}));

    // Moved under a falling body, the shelf goes with it; moved out again, it stays where it is.
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform().SetPosition({-3, 6, 0});
    auto* carrierBody = carrier->AddComponent<Rigidbody2D>();
    carrierBody->SetGravityScale(0);
    carrierBody->SetVelocity({0, -1});
    shelf->transform().SetParent(carrier);
    Run(1);
    EXPECT_EQ(shelf->GetComponent<Collider2D>()->attachedRigidbody(), carrierBody);
    // Leaving the parent detaches the collider at once, with no frame run before the check. From
    // here the carrier goes on down to about 5.5 while the shelf must keep its height exactly.
    shelf->transform().SetParent(nullptr);
    EXPECT_EQ(shelf->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    const float leftAt = Height(shelf);
    Run(30);
    EXPECT_EQ(Height(shelf), leftAt);
    EXPECT_LT(Height(carrier), 5.7f);
}

TEST_F(Physics, InactiveObjectsAndDisabledPartsTakeNoPartUntilRestored) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, GameObject* floor, bool on)> set;
        bool ballFallsThrough;  ///< otherwise the ball stays where it is
    };
    // With the floor out of play the ball falls; with the ball's own body or object switched off
    // it hangs at 3. No call-back may come in either state, and switching the part on again must
    // bring back the normal landing.
    const Case cases[] = {
        {"floor object inactive", [](GameObject*, GameObject* f, bool on) { f->SetActive(on); }, true},
        {"floor collider disabled",
         [](GameObject*, GameObject* f, bool on) { f->GetComponent<Collider2D>()->SetEnabled(on); }, true},
        {"ball's body disabled",
         [](GameObject* b, GameObject*, bool on) { b->GetComponent<Rigidbody2D>()->SetEnabled(on); }, false},
        {"ball object inactive", [](GameObject* b, GameObject*, bool on) { b->SetActive(on); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog::lines().clear();
        GameObject* floor = Floor();
        GameObject* ball = Ball("Ball", {0, 3});
        c.set(ball, floor, false);
        // One second of free fall takes the ball from 3 to about -1.9, below the whole floor, so
        // that switching the floor on again does not touch it.
        Run(60);
        if (c.ballFallsThrough)
            EXPECT_LT(Height(ball), -1.0f);
        else
            EXPECT_EQ(Height(ball), 3.0f);
        EXPECT_TRUE(ContactLog::lines().empty());
        c.set(ball, floor, true);
        ball->transform().SetPosition({0, 3, 0});
        // The fall left the ball with a high downward speed, and moving it does not clear that.
        // Zeroing it makes the second drop start from rest.
        ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        Run(90);
        EXPECT_NEAR(Height(ball), 1.0f, 0.03f) << "restored: the ball lands on the floor";
        EXPECT_EQ(Sorted(ContactLog::lines()), (Lines{"Ball.Collision(Floor)", "Floor.Collision(Ball)"}));
        Destroy(floor);
        Destroy(ball);
        Run(1);
    }
}

// A size of zero or NaN, or an edge without two distinct points, makes no shape in the world. The
// component stays on the object and its body still falls, but it meets nothing and no point query
// finds it, until a real size is set.
TEST_F(Physics, ZeroSizedAndDegenerateCollidersAreSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(GameObject*)> build;
        std::function<void(GameObject*)> laterInTheAir;  ///< may give the ball a real size
        bool lands;
    };
    const auto circle = [](float radius) {
        return [radius](GameObject* b) { b->AddComponent<CircleCollider2D>()->SetRadius(radius); };
    };
    const Case cases[] = {
        {"circle of radius 0", circle(0), {}, false},
        {"circle of radius NaN", circle(nan), {}, false},
        {"circle on an object of scale 0",
         [](GameObject* b) {
             b->transform().SetLocalScale({0, 0, 1});
             b->AddComponent<CircleCollider2D>();
         },
         {},
         false},
        {"box of width 0",
         [](GameObject* b) {
             b->AddComponent<BoxCollider2D>()->SetSize({0, 1});
         },
         {},
         false},
        {"edge of one point",
         [](GameObject* b) {
             b->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}});
         },
         {},
         false},
        {"edge of repeated points",
         [](GameObject* b) {
             // The first two points coincide and the third is only 0.001 away, too near to count
             // as separate, so no segment is left.
             b->AddComponent<EdgeCollider2D>()->SetPoints({{1, 0}, {1, 0}, {1, 0.001f}});
         },
         {},
         false},
        {"circle of radius 0 that grows in the air", circle(0),
         [](GameObject* b) { b->GetComponent<CircleCollider2D>()->SetRadius(0.5f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog::lines().clear();
        GameObject* floor = Floor();
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({0, 3, 0});
        ball->AddComponent<Rigidbody2D>();
        c.build(ball);
        ball->AddComponent<ContactLog>();
        // A third of a second drops the ball by about 0.5, so it is still well above the floor
        // when the growing case gives it a radius.
        Run(20);
        // Empty for the cases that stay degenerate; calling an empty std::function would throw.
        if (c.laterInTheAir) c.laterInTheAir(ball);
        Run(100);
        if (c.lands) {
            EXPECT_NEAR(Height(ball), 1.0f, 0.03f);
            // One line from each side, so a circle that became real in mid-air is reported once
            // like one made at full size.
            EXPECT_EQ(ContactLog::lines().size(), 2u);
        } else {
            EXPECT_LT(Height(ball), -1.0f) << "no shape: falls through";
            EXPECT_TRUE(ContactLog::lines().empty());
            EXPECT_EQ(Physics2D::OverlapPoint(ball->transform().position().xy()), nullptr);
        }
        Destroy(floor);
        Destroy(ball);
        Run(1);
    }
}

TEST_F(Physics, ComponentsMadeByAContactOrATapStartInThatFrameBeforeItsEveryFrameSteps) {
    // A cell made in a contact call-back or by a tap must start (its scale-in) before it is drawn.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    Floor("Floor", -2);
    GameObject* ball = Ball("Ball", {0, 0});
    // AddComponent runs Awake and OnEnable before it returns, while the recorder still has its
    // default label, hence the "r." lines. The label set here shows in the later calls, and the
    // ".Added" line marks where AddComponent ended.
    const auto addRecorder = [](GameObject& on, const char* label) {
        on.AddComponent<Recorder>()->label = label;
        Journal::Lines().push_back(std::string(label) + ".Added");
    };
    ball->GetComponent<ContactLog>()->onContact = [&](ContactLog& self, GameObject&) {
        addRecorder(self.gameObject(), "contact");
    };
    // Frames run one at a time and stop with the first that writes to the journal, so
    // "contact.Update" appears once. The limit of 300 frames ends the loop if the ball meets
    // nothing.
    Journal::Clear();
    while (Journal::Lines().empty() && engine.frameCount() < 300) Run(1);
    EXPECT_EQ(Journal::Lines(), (Lines{"r.Awake", "r.OnEnable", "contact.Added", "contact.Start", "contact.Update"}))
        << "added, started and stepped in the frame of the contact";

    // The contact's recorder is still on the ball and updates every frame, so this journal also
    // shows that the new Start comes before the Updates of the frame, older components included.
    ball->GetComponent<ContactLog>()->onTap = [&](ContactLog& self) { addRecorder(self.gameObject(), "tap"); };
    const Vector3 s = camera->WorldToScreenPoint(ball->transform().position());
    Journal::Clear();
    // WorldToScreenPoint measures y upwards from the bottom, the queued pointer downwards from the
    // top, so y is turned over.
    engine.input().QueuePointerDown({s.x, static_cast<float>(Screen::height()) - s.y});
    Run(1);
    EXPECT_EQ(Journal::Lines(), (Lines{"r.Awake", "r.OnEnable", "tap.Added", "tap.Start", "contact.Update", "tap.Update"}))
        << "added, started and stepped in the frame of the tap";
    engine.input().QueuePointerUp();
    Run(1);
}

TEST_F(Physics, TapHitsTheTopmostColliderUnderThePointer) {
    // Nearer the camera (smaller z) wins; at the same z, the object created last.
    const auto box = [](const char* name, Vector3 at, Vector2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        o->AddComponent<ContactLog>();
        return o;
    };
    // Back covers x from -2.5 to -0.5, Front from -1 to 1 and FrontLater from 0 to 1. So 0.6 lies
    // on both front boxes and tests the order of creation, -0.6 lies on Back and Front and tests
    // depth, and -2.2 lies on Back alone.
    box("Back", {-1.5f, 0, 0}, {2, 2});
    box("Front", {0, 0, -1}, {2, 2});
    GameObject* later = box("FrontLater", {0.5f, 0, -1}, {1, 1});
    box("Top", {0, 3, 0}, {1, 1});
    GameObject* side = GameObject::Create("Side");
    side->transform().SetPosition({3, 0, 0});
    // Made a trigger to show that taps reach triggers too. None of these objects has a body, so a
    // tap does not need one.
    side->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    side->AddComponent<ContactLog>();

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();

    struct Case {
        Vector2 world;
        Lines expected;
    };
    const Case cases[] = {
        {{0.6f, 0}, {"FrontLater.Tap"}}, {{-0.6f, 0}, {"Front.Tap"}}, {{-2.2f, 0}, {"Back.Tap"}},
        {{0, 3}, {"Top.Tap"}},           {{3, 0.2f}, {"Side.Tap"}},   {{0, -3}, {}},
    };
    // The pointer comes in window pixels (top-left origin): place it where the camera shows the point.
    const auto pointerAt = [&](Vector2 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2{s.x, static_cast<float>(Screen::height()) - s.y};
    };
    // The same points suit both projections. In perspective the ray to (0.6, 0) crosses the plane
    // z = -1 at 0.54, nine tenths of the way from the camera, and is still over the same boxes.
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(orthographic ? "orthographic" : "perspective") + " at " +
                         std::to_string(c.world.x) + ", " + std::to_string(c.world.y));
            ContactLog::lines().clear();
            engine.input().QueuePointerDown(pointerAt(c.world));
            Run(2);  // held on the second frame: no second tap
            // The release needs a frame of its own; otherwise the next case's press would not be a
            // new one.
            engine.input().QueuePointerUp();
            Run(1);
            EXPECT_EQ(ContactLog::lines(), c.expected);
        }
    }

    // A disabled collider is not hit; the one below it is.
    later->GetComponent<Collider2D>()->SetEnabled(false);
    ContactLog::lines().clear();
    engine.input().QueuePointerDown(pointerAt({0.6f, 0}));
    Run(1);
    engine.input().QueuePointerUp();
    Run(1);
    EXPECT_EQ(ContactLog::lines(), (Lines{"Front.Tap"}));

    // A press that a UI element took taps nothing (the tap stage run by hand after the UI's mark).
    for (const bool takenByUI : {true, false}) {
        ContactLog::lines().clear();
        InputState& input = engine.input();
        input.QueuePointerDown(pointerAt({-0.6f, 0}));
        // BeginFrame takes in the queued press, so it comes before the UI's mark and the tap
        // stage. The second call below takes in the release, so the next round starts with the
        // pointer up.
        input.BeginFrame(Screen::height());
        if (takenByUI) input.SetPressTakenByUI();
        engine.physics().TapColliders(input);
        input.QueuePointerUp();
        input.BeginFrame(Screen::height());
        EXPECT_EQ(ContactLog::lines(), takenByUI ? Lines{} : Lines{"Front.Tap"}) << takenByUI;
    }
}

TEST_F(Physics, TemplatesReadBodyAndColliderFields) {
    // Makes a component by its registered name and feeds it JSON without putting it on an object,
    // so the fields have to be readable before there is a body or a shape. CheckAllRead comes
    // last, since fields left over can be told only after reading.
    const auto read = [](const char* type, const char* fields) {
        std::unique_ptr<Component> c = ComponentRegistry::Create(type);
        EXPECT_TRUE(c) << type;
        const Json json = Json::parse(fields);
        FieldReader reader(json, type, {});
        c->ReadFields(reader);
        reader.CheckAllRead();
        return c;
    };
    auto body =
        read("Rigidbody2D", R"({"bodyType": "static", "mass": 3, "angularDrag": 0.5, "gravityScale": 2})");
    auto* rb = static_cast<Rigidbody2D*>(body.get());
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->angularDrag(), 0.5f);
    EXPECT_EQ(rb->gravityScale(), 2.0f);
    auto circle = read("CircleCollider2D", R"({"radius": 0.7, "offset": [0, 1], "isTrigger": true})");
    EXPECT_FLOAT_EQ(static_cast<CircleCollider2D*>(circle.get())->radius(), 0.7f);
    EXPECT_EQ(static_cast<CircleCollider2D*>(circle.get())->offset(), (Vector2{0, 1}));
    EXPECT_TRUE(static_cast<CircleCollider2D*>(circle.get())->isTrigger());
    auto boxed = read("BoxCollider2D", R"({"size": [2, 3]})");
    EXPECT_EQ(static_cast<BoxCollider2D*>(boxed.get())->size(), (Vector2{2, 3}));
    // Points come as one flat list of x, y pairs, so six numbers make three points. The three
    // numbers in the failing case below leave an x without its y.
    auto edge = read("EdgeCollider2D", R"({"points": [0, 0, 1, 0, 1, 1]})");
    EXPECT_EQ(static_cast<EdgeCollider2D*>(edge.get())->points(),
              (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}}));

    // std::pair deduces const char* from the literals, so the three pairs share one type although
    // their texts differ in length, as the braced list requires. They fail in different ways: an
    // unknown enum word, an odd count of coordinates and a string where a number belongs.
    for (const auto& [type, fields] : {std::pair{"Rigidbody2D", R"({"bodyType": "floating"})"},
                                       std::pair{"EdgeCollider2D", R"({"points": [0, 0, 1]})"},
                                       std::pair{"CircleCollider2D", R"({"radius": "big"})"}})
        EXPECT_THROW(read(type, fields), AssetError) << type << " " << fields;
}
