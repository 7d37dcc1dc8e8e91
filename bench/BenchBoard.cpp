/*
 * Builds a repeatable pile of balls on the loaded board scene, and copies a physics world so that
 * Box2D can be stepped without the game. The constructor loads the scene, swaps some of its
 * objects for static boxes sized to n, drops the balls in rows and ticks until they settle;
 * PlayFrame then advances the same engine by one fixed frame. CopyPhysics stands apart: it only
 * reads the world it is given, so stepping the copy leaves the game's own world where it was.
 */
#include "BenchBoard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/GameRegistry.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameData.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "testkit/BallTestSeam.h"

namespace {
// The board's numbers (world units): its walls' inner faces, the top of the floor's gaps, and the
// reach of its floor, which ends at the walls.
constexpr float kBoardHalfWidth = 3.0f;
constexpr float kFloorY = -4.0f;
constexpr float kWall = 2.0f;  // thickness of the walls and floor slabs put up for the pile
constexpr float kSpacing = 1.8f;  // between the balls' centres as they are dropped

void StaticBox(const char* name, Vector2 centre, Vector2 size) {
    GameObject* box = GameObject::Create(name);
    box->transform().SetPosition({centre.x, centre.y, 0});
    box->AddComponent<BoxCollider2D>()->SetSize(size);
}

// A name the scene lacks ends the program with status 1, rather than letting a pile be timed on a
// board that was not fully cleared.
void SetAside(const char* name) {
    GameObject* object = GameObject::Find(name);
    if (!object) {
        std::fprintf(stderr, "bench: the board has no '%s'\n", name);
        std::exit(1);
    }
    object->SetActive(false);
}
}  // namespace

BenchBoard::BenchBoard(int n, uint32_t seed) : engine_(EngineOptions{.seed = seed}) {
    Debug::SetConsoleOutput(false);
    RegisterGameComponents();
    engine_.scenes().LoadScene("WordScene_0");
    engine_.Tick(kFrame);
    GameData::gameIsOver() = false;

    // As wide as a pile of n mixed balls two dozen rows deep, and never narrower than the board.
    const float halfWidth = std::max(kBoardHalfWidth, static_cast<float>(n) / 24.0f * 1.1f / 2.0f);
    // For 50 balls halfWidth stays 3, which gives 3 per row and a height of 40.4; for 1000 it is
    // about 22.9, which gives 25 per row and 83.6. The two extra rows cover the rounding down of n
    // / perRow.
    const int perRow = std::max(1, static_cast<int>(2.0f * halfWidth / kSpacing));
    const float height = static_cast<float>(n / perRow + 2) * kSpacing + 8.0f;
    for (const char* name : {"LeftWall", "RightWall", "UpWall", "DestoryBall"}) SetAside(name);
    // The waiting ball would stop the game as soon as the pile reached it.
    SetAside("CreatBallHolder");
    // Half the height cancels out: the walls run from 4 below kFloorY up to kFloorY + height,
    // which is above the highest ball dropped.
    const float wallY = kFloorY - 2.0f + height / 2;
    StaticBox("BenchLeftWall", {-halfWidth - kWall / 2, wallY}, {kWall, height + 4.0f});
    StaticBox("BenchRightWall", {halfWidth + kWall / 2, wallY}, {kWall, height + 4.0f});
    if (halfWidth > kBoardHalfWidth) {
        // For 200 balls halfWidth is about 4.58, so each slab is about 1.58 wide and its top face
        // lies at kFloorY.
        const float slab = halfWidth - kBoardHalfWidth;
        const float slabX = kBoardHalfWidth + slab / 2;
        StaticBox("BenchFloorLeft", {-slabX, kFloorY - kWall / 2}, {slab, kWall});
        StaticBox("BenchFloorRight", {slabX, kFloorY - kWall / 2}, {slab, kWall});
    }

    GameObject* show = GameObject::Find("ShowBallHolder");
    // The standard fixes mt19937's sequence, so a seed gives the same kinds on every platform.
    std::mt19937 random(seed);
    for (int i = 0; i < n; ++i) {
        const int kind = 1 + static_cast<int>(random() % 4);
        // Odd rows shift by 0.45 so that balls do not stack in straight columns: with 3 per row,
        // row 0 starts at x = -2.1 and row 1 at -1.65.
        const float x = -halfWidth + 0.9f + static_cast<float>(i % perRow) * kSpacing +
                        (i / perRow % 2 ? 0.45f : 0.0f);
        const Vector3 at{x, kFloorY + 1.0f + static_cast<float>(i / perRow) * kSpacing, 0};
        GameObject* ball = BallKind::PlaceBall(kind, "Ball", show, at, BallKind::Space::World);
        ball->AddComponent<Rigidbody2D>();
        Ball* control = ball->AddComponent<Ball>();
        BallTestSeam::HoldDivision(*control);
        BallTestSeam::ReleaseBall(*control);
    }
    // Settle: the pile falls, packs and comes nearly to rest, as a pile in play does.
    for (int frame = 0; frame < 60 * 12; ++frame) engine_.Tick(kFrame);
}

BenchBoard::~BenchBoard() {
    Debug::SetConsoleOutput(true);
}

void BenchBoard::PlayFrame() { engine_.Tick(kFrame); }

int BenchBoard::ballsInPlay() const {
    GameObject* show = GameObject::Find("ShowBallHolder");
    return static_cast<int>(std::count_if(show->transform().children().begin(), show->transform().children().end(),
                                          [](GameObject* ball) { return ball->activeInHierarchy(); }));
}

// Joints and contacts are not carried over. Box2D lists the newest body first, so the copy holds
// its bodies in reverse order.
std::unique_ptr<b2World> CopyPhysics(b2World& game) {
    auto copy = std::make_unique<b2World>(game.GetGravity());
    for (const b2Body* body = game.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.gravityScale = body->GetGravityScale();
        def.awake = body->IsAwake();
        def.enabled = body->IsEnabled();
        def.bullet = body->IsBullet();
        def.fixedRotation = body->IsFixedRotation();
        def.allowSleep = body->IsSleepingAllowed();
        b2Body* made = copy->CreateBody(&def);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the copy does not depend on the game's fixtures
            // afterwards.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            made->CreateFixture(&fd);
        }
        // Adding a fixture can recompute the mass from densities, so the body's actual mass,
        // centre and inertia are set after the last one.
        b2MassData mass;
        body->GetMassData(&mass);
        if (def.type == b2_dynamicBody) made->SetMassData(&mass);
    }
    return copy;
}
