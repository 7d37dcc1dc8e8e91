#include "BenchBoard.h"

#include <cmath>
#include <random>

#include "app/GameRegistry.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameData.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "testkit/BallTestSeam.h"

namespace {
// The box sits well to the side of the shipped board, so neither touches the other.
constexpr float kBoxCentreX = 1000.0f;
constexpr float kFloorY = -4.0f;
constexpr float kWall = 1.0f;  // thickness of walls and floor

void StaticBox(const char* name, Vector2 centre, Vector2 size) {
    GameObject* box = GameObject::Create(name);
    box->transform().SetPosition({centre.x, centre.y, 0});
    box->AddComponent<BoxCollider2D>()->SetSize(size);
}
}  // namespace

BenchBoard::BenchBoard(int n, uint32_t seed) : engine_(EngineOptions{.seed = seed}) {
    Debug::SetConsoleOutput(false);
    RegisterGameComponents();
    engine_.scenes().LoadScene("WordScene_0");
    engine_.Tick(kFrame);
    GameData::gameIsOver() = false;

    // A box about as wide as a pile of n mixed balls two dozen rows deep, and tall enough to hold
    // them stacked as they are dropped.
    const float width = std::max(6.0f, static_cast<float>(n) / 24.0f * 1.1f);
    const int perRow = std::max(1, static_cast<int>(width / 1.8f));
    const float height = static_cast<float>(n / perRow + 2) * 1.8f + 4.0f;
    StaticBox("BenchFloor", {kBoxCentreX, kFloorY - kWall / 2}, {width + 2 * kWall, kWall});
    StaticBox("BenchLeftWall", {kBoxCentreX - width / 2 - kWall / 2, kFloorY + height / 2}, {kWall, height});
    StaticBox("BenchRightWall", {kBoxCentreX + width / 2 + kWall / 2, kFloorY + height / 2}, {kWall, height});

    GameObject* show = GameObject::Find("ShowBallHolder");
    std::mt19937 random(seed);
    for (int i = 0; i < n; ++i) {
        const int kind = 1 + static_cast<int>(random() % 6);
        const float x = kBoxCentreX - width / 2 + 0.9f + static_cast<float>(i % perRow) * 1.8f +
                        (i / perRow % 2 ? 0.45f : 0.0f);
        const Vector3 at{x, kFloorY + 1.0f + static_cast<float>(i / perRow) * 1.8f, 0};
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

void BenchBoard::PlayOneSecond() {
    for (int frame = 0; frame < 60; ++frame) PlayFrame();
}

void BenchBoard::PlayFrame() { engine_.Tick(kFrame); }

int BenchBoard::ballsInPlay() const {
    int count = 0;
    GameObject* show = GameObject::Find("ShowBallHolder");
    for (GameObject* ball : show->transform().children())
        if (ball->activeInHierarchy() && ball->transform().position().x > kBoxCentreX - 1e4f / 2) ++count;
    return count;
}

std::unique_ptr<b2World> BenchBoard::CopyPhysics() {
    b2World& game = engine_.physics().world();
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
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            made->CreateFixture(&fd);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        if (def.type == b2_dynamicBody) made->SetMassData(&mass);
    }
    return copy;
}
