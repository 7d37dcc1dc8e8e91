// The shipped board, its scene and the ball and effect templates, loaded from the real assets and
// run on real physics: what the layout promises (named objects, bounds, a hole for the two smallest
// kinds only, a camera that shows it all) is measured, not restated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "framework/FreshGameStatics.h"
#include "framework/NxPoolMgr.h"
#include "framework/ToolScriptHolder.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/BallTestSeam.h"
#include "gameplay/BoardOutline.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "gameplay/WordSceneScript.h"
#include "platform/Engine.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/ErrorLog.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// The radius the physics sees for a kind at its table scale.
float RadiusOf(int kind) {
    const std::string name = BallKind::NameOf(kind);
    return MyTool::GetBallColliderRadius(name) * MyTool::GetBallScale(name).x;
}

/// The largest radius the physics sees for any kind (kind 1).
float LargestBallRadius() {
    float largest = 0;
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string name = BallKind::NameOf(kind);
        largest = std::max(largest, MyTool::GetBallColliderRadius(name) * MyTool::GetBallScale(name).x);
    }
    return largest;
}

class RealBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        Debug::SetConsoleOutput(false);
        PlayerPrefs::Use(&store);
        Device::Use(&device);  // the start-up flow asks for the network, the ad dispatcher for the machine
        RegisterGameComponents();
        ASSERT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        engine.Tick(kFrame);  // first frame: the controller deals the waiting ball
    }
    void TearDown() override {
        Device::Use(nullptr);
        PlayerPrefs::Use(nullptr);
        Debug::SetConsoleOutput(true);
        ResetGameStatics();
    }

    static Bounds2D BoundsOf(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        Bounds2D all = o->GetComponent<Collider2D>()->bounds();
        for (Collider2D* c : o->GetComponents<Collider2D>()) {
            all.min = {std::min(all.min.x, c->bounds().min.x), std::min(all.min.y, c->bounds().min.y)};
            all.max = {std::max(all.max.x, c->bounds().max.x), std::max(all.max.y, c->bounds().max.y)};
        }
        return all;
    }
    static Vector3 SpawnPoint() {
        return GameObject::Find("CreatBallHolder")
            ->transform()
            .TransformPoint({GameConstData::creatBallInitPosX, GameConstData::creatBallInitPosY,
                             GameConstData::creatBallInitPosZ});
    }
    /// A stand-in ball of a kind: the body and circle the game gives that kind, tag "Ball".
    static GameObject* TestBall(int kind, Vector2 at) {
        const std::string name = BallKind::NameOf(kind);
        GameObject* ball = GameObject::Create(name);
        ball->SetTag("Ball");
        ball->transform().SetPosition(at);
        ball->AddComponent<Rigidbody2D>()->SetMass(MyTool::GetBallRigbodyMass(name));
        ball->AddComponent<CircleCollider2D>()->SetRadius(MyTool::GetBallColliderRadius(name) *
                                                          MyTool::GetBallScale(name).x);
        return ball;
    }
    bool IsParked(GameObject* ball) const {
        return ball->transform().parent() == GameObject::Find("HideBallHolder") && !ball->activeSelf();
    }
    /// Runs until the ball is parked or the time is up.
    void RunUntilParked(GameObject* ball, float seconds) {
        for (float t = 0; t < seconds && ball->activeSelf(); t += kFrame) engine.Tick(kFrame);
    }
    void Remove(GameObject* ball) {
        Destroy(ball);
        engine.Tick(kFrame);
    }

    ErrorLog errors;
    Engine engine;  // the real assets
    MemoryKeyValueStore store;
    HeadlessDevice device;
};

/// The board as the scene's WordSceneTool clones it, with the engine's clone name.
constexpr const char* kBoard = "WordScene_0(Clone)";
}  // namespace

TEST_F(RealBoard, TheSceneLoadsWithoutErrorsAndHoldsEveryNamedObjectOnce) {
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    EXPECT_EQ(errors.count(), 0) << (errors.lines.empty() ? "" : errors.lines.front());

    std::map<std::string, int> copies;
    for (GameObject* o : engine.AllObjects()) ++copies[o->name()];
    for (const char* name : {"CreatBallHolder", "ShowBallHolder", "HideBallHolder", "LeftPoint", "RightPoint",
                             kBoard, "Main Camera", "Dialog", "BgMusicManager", "NxAdManager"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(copies[name], 1);
        GameObject* o = GameObject::Find(name);
        ASSERT_NE(o, nullptr) << "active and found by name";
    }
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_NE(GameObject::Find("Dialog/DialogRoot_" + std::to_string(layer) + "/UIPanelParent"), nullptr);
    EXPECT_NE(GameObject::Find(kBoard)->GetComponent<WordSceneScript>(), nullptr);
    bool helper = false;
    for (GameObject* o : engine.AllObjects()) helper = helper || o->GetComponent<ToolScriptHolder>();
    EXPECT_TRUE(helper);
}

TEST_F(RealBoard, HoldersAndBoundPointsMeasureXFromWorldZeroAtUnitScale) {
    // The drag step sets the waiting ball's local x from the pointer's world x, bounded by the
    // points' local x: the spawn holder and the points' parent must sit at world x = 0, unscaled.
    for (const char* name : {"CreatBallHolder", "ShowBallHolder", "HideBallHolder"}) {
        SCOPED_TRACE(name);
        const Transform& t = GameObject::Find(name)->transform();
        EXPECT_FLOAT_EQ(t.position().x, 0);
        EXPECT_EQ(t.lossyScale(), Vector3::one());
    }
    for (const char* name : {"LeftPoint", "RightPoint"}) {
        SCOPED_TRACE(name);
        const Transform& t = GameObject::Find(name)->transform();
        ASSERT_NE(t.parent(), nullptr);
        EXPECT_FLOAT_EQ(t.parent()->transform().position().x, 0);
        EXPECT_EQ(t.parent()->transform().lossyScale(), Vector3::one());
        EXPECT_FLOAT_EQ(t.position().x, t.localPosition().x);
    }
    // The controller dealt the first waiting ball into the holder at the spawn point.
    const Transform& holder = GameObject::Find("CreatBallHolder")->transform();
    ASSERT_EQ(holder.childCount(), 1);
    EXPECT_EQ(holder.GetChild(0)->transform().localPosition(), Vector3(0, 5.5f, 0));
}

TEST_F(RealBoard, TheLargestBallIsAQuarterOfTheWidthAndTheWaitingBallTouchesNothing) {
    const float radius = LargestBallRadius();
    const float leftInner = BoundsOf("LeftWall").max.x;
    const float rightInner = BoundsOf("RightWall").min.x;
    const float innerWidth = rightInner - leftInner;
    EXPECT_NEAR(2 * radius / innerWidth, 0.25f, 0.03f) << "inner width " << innerWidth;

    // At either bound, any waiting ball stays clear of the walls and of the top wall.
    const float leftX = GameObject::Find("LeftPoint")->transform().localPosition().x;
    const float rightX = GameObject::Find("RightPoint")->transform().localPosition().x;
    EXPECT_LT(leftX, 0);
    EXPECT_GT(rightX, 0);
    EXPECT_GE(leftX - radius, leftInner);
    EXPECT_LE(rightX + radius, rightInner);
    const Bounds2D top = BoundsOf("UpWall");
    EXPECT_GT(top.min.y, SpawnPoint().y + radius + 0.1f) << "the top wall must never touch the waiting ball";
    EXPECT_LE(top.min.x, leftInner);
    EXPECT_GE(top.max.x, rightInner);

    // The ball actually dealt, at its real size, is clear of the top wall too.
    GameObject* waiting = GameObject::Find("CreatBallHolder")->transform().GetChild(0);
    ASSERT_NE(waiting->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_LT(waiting->GetComponent<CircleCollider2D>()->bounds().max.y, top.min.y);
}

TEST_F(RealBoard, OnlyKindsFiveAndSixFallThroughTheHoleIntoTheHole) {
    struct Case {
        int kind;
        Vector2 dropAt;
        bool scores;
    };
    GameData::gameIsOver = false;  // the hole scores only during play
    for (const Case& c : {Case{4, {0, 1}, false}, Case{4, {-1.5f, 1}, false}, Case{4, {2.2f, 1}, false},
                          Case{5, {0, 1}, true}, Case{5, {1.8f, 1}, true}, Case{5, {-2.3f, 1}, true},
                          Case{6, {0, 1}, true}, Case{6, {-2.3f, 1}, true}, Case{6, {1.2f, 1}, true}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " dropped at x " + std::to_string(c.dropAt.x));
        const int score = GameData::curGetScore;
        GameObject* ball = TestBall(c.kind, c.dropAt);
        RunUntilParked(ball, 8.0f);  // rolling down the floor's slope takes a few seconds
        EXPECT_EQ(IsParked(ball), c.scores);
        EXPECT_EQ(GameData::curGetScore, score + (c.scores ? 1 : 0));
        if (!c.scores) {
            // Kind 4 comes to rest in the gap, still on the board, above the hole's trigger.
            const Vector3 p = ball->transform().position();
            EXPECT_NEAR(p.x, 0, 0.05f);
            EXPECT_GT(p.y - MyTool::GetBallColliderRadius("Ball_4") * 0.7f, BoundsOf("Hole").max.y);
            EXPECT_LT(p.y, BoundsOf("FloorLeft").max.y);
        }
        Remove(ball);
    }
    EXPECT_FALSE(GameData::gameIsOver);
}

TEST_F(RealBoard, TheRemovalColliderTakesBallsThatLeaveTheBoardWithoutScore) {
    GameData::gameIsOver = false;
    // A ball dropped onto each of its three boxes, well outside the walls and below the hole.
    const std::vector<Collider2D*> boxes = GameObject::Find("DestoryBall")->GetComponents<Collider2D>();
    ASSERT_EQ(boxes.size(), 3u);
    for (const Collider2D* box : boxes) {
        const Vector2 at = {box->bounds().center().x, box->bounds().max.y + RadiusOf(6) + 0.2f};
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        GameObject* ball = TestBall(6, at);
        RunUntilParked(ball, 2.0f);
        EXPECT_TRUE(IsParked(ball));
        EXPECT_EQ(GameData::curGetScore, 0);
        EXPECT_FALSE(GameData::gameIsOver);
        Remove(ball);
    }
}

TEST_F(RealBoard, TheCameraShowsTheWholeBoardOnTheDesignScreen) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10);

    // Every drawn part of the board and the largest waiting ball are on screen; the solid blocks
    // behind the walls, the top wall and the floor reach beyond it on purpose.
    const float radius = LargestBallRadius();
    std::vector<Vector3> mustShow = {SpawnPoint() + Vector3(0, radius, 0),
                                     SpawnPoint() - Vector3(0, radius, 0)};
    for (const char* name : {"LeftWall", "RightWall", "UpWall", "FloorLeft", "FloorRight"}) {
        const GameObject* part = GameObject::Find(name);
        const SpriteRenderer* sprite = part->GetComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << name;
        for (const Vector2 corner :
             {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{-0.5f, 0.5f}, Vector2{0.5f, 0.5f}})
            mustShow.push_back(
                part->transform().TransformPoint({corner.x * sprite->size.x, corner.y * sprite->size.y, 0}));
    }
    for (Vector3 world : mustShow) {
        SCOPED_TRACE(std::to_string(world.x) + ", " + std::to_string(world.y));
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0) << "in front of the camera";
        EXPECT_GE(screen.x, 0);
        EXPECT_LE(screen.x, 750);
        EXPECT_GE(screen.y, 0);
        EXPECT_LE(screen.y, 1334);
    }
    // Parked balls rest out of sight.
    const Vector3 parked =
        camera->WorldToScreenPoint(GameObject::Find("HideBallHolder")->transform().position());
    EXPECT_TRUE(parked.y < 0 || parked.y > 1334 || parked.x < 0 || parked.x > 750);
}

TEST_F(RealBoard, EachBallTemplateDrawsADiscAsLargeAsItsCollider) {
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string name = BallKind::NameOf(kind);
        SCOPED_TRACE(name);
        const Prefab* prefab = MyTool::LoadGameObj(name);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->root().name, name);
        EXPECT_EQ(prefab->root().scale, MyTool::GetBallScale(name));
        GameObject* ball = Instantiate(prefab);
        ASSERT_NE(ball, nullptr);
        const SpriteRenderer* renderer = ball->GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sprite, "Sprites/Balls/ball_" + std::to_string(kind));
        EXPECT_TRUE(engine.resources().FindFile(renderer->sprite, {".png"}).has_value());
        const float diameter = 2 * MyTool::GetBallColliderRadius(name);
        EXPECT_FLOAT_EQ(renderer->size.x, diameter);
        EXPECT_FLOAT_EQ(renderer->size.y, diameter);
        // The game adds body and collider itself.
        EXPECT_EQ(ball->GetComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(ball->GetComponent<Collider2D>(), nullptr);
        Destroy(ball);
    }
}

TEST_F(RealBoard, TheDivisionEffectShowsEveryFrameOnceAndGoesBackToItsPool) {
    const Prefab* prefab = MyTool::LoadGameObj("divideEff");
    ASSERT_NE(prefab, nullptr);
    const double start = engine.time();
    GameObject* effect = NxPoolMgr::Instance()->GetGameObject(prefab, Vector3::zero(), nullptr);
    ASSERT_NE(effect, nullptr);
    SpriteRenderer* renderer = effect->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);

    // What each rendered frame shows, run together, until the effect is returned.
    std::vector<std::string> shown;
    double returnedAt = -1;
    while (engine.time() - start < 2.0) {
        engine.Tick(kFrame);
        if (!effect->activeSelf()) {
            returnedAt = engine.time() - start;
            break;
        }
        if (shown.empty() || shown.back() != renderer->sprite) shown.push_back(renderer->sprite);
    }
    const std::vector<std::string> frames = {"Sprites/Effect/divide_0", "Sprites/Effect/divide_1",
                                             "Sprites/Effect/divide_2", "Sprites/Effect/divide_3",
                                             "Sprites/Effect/divide_4", "Sprites/Effect/divide_5"};
    EXPECT_EQ(shown, frames);
    EXPECT_NEAR(returnedAt, 0.6, kFrame + 1e-6);
    EXPECT_EQ(NxPoolMgr::Instance()->Counts()["divideEff"], 1);
    for (const std::string& frame : frames)
        EXPECT_TRUE(engine.resources().FindFile(frame, {".png"}).has_value());
}

namespace {
/// The floor's top surface: 5 degrees down from the walls towards the gap's corners at x = +-0.39,
/// y = -4.0.
float FloorTop(float x) {
    return -4.0f + (std::fabs(x) - 0.39f) * std::tan(5.0f * 3.14159265f / 180.0f);
}

/// Where a ball of the kind rests on the floor at x, pressed 0.02 into it.
Vector2 OnFloor(int kind, float x) {
    return {x, FloorTop(x) + RadiusOf(kind) / std::cos(0.0873f) - 0.02f};
}
}  // namespace

TEST_F(RealBoard, ItsOutlineHoldsTheOpenBoardTheGapAndTheHoleAndNothingElse) {
    const BoardOutline outline = BoardOutline::Read();
    ASSERT_FALSE(outline.empty());
    struct Case {
        Vector2 point;
        bool inside;
        const char* where;
    };
    const Case cases[] = {
        {{0, 3.5f}, true, "the spawn point"},
        {{-2.9f, 0}, true, "beside the left wall"},
        {{2.8f, -3.55f}, true, "on the floor by the right wall"},
        {{0, -4.8f}, true, "down the gap"},
        {{0, -5.8f}, true, "just above the hole"},
        {{-3.3f, 0}, false, "in the left wall"},
        {{5.3f, 1}, false, "beyond the right wall"},
        {{0, 5.0f}, false, "in the top wall"},
        {{0, 6.5f}, false, "above the top wall"},
        {{2, -4.5f}, false, "in the floor"},
        {{2, -5.6f}, false, "under the floor"},
        {{-1.5f, -5.9f}, false, "under the floor beside the hole"},
        {{0, -6.6f}, false, "below the hole"},
    };
    for (const Case& c : cases) EXPECT_EQ(outline.Encloses(c.point), c.inside) << c.where;

    // Read from the scene: a wall moved in takes the board's edge with it.
    GameObject::Find("RightWall")->transform().SetPosition({2.1f, 0.345f, 0});
    EXPECT_FALSE(BoardOutline::Read().Encloses({2.5f, 0})) << "beyond the moved wall";
    EXPECT_TRUE(BoardOutline::Read().Encloses({1.9f, 0}));
}

TEST_F(RealBoard, CellsOfADivisionAgainstAWallACornerOrTheGapStayOnTheBoard) {
    // A division pushes its cells up to 1.0 sideways and 0.8 up or down from the spot. A ball of
    // each dividing kind pressed against each wall, into each corner, onto the floor beside the
    // gap and into the gap divides there, 40 times each with other offsets. After two seconds of
    // real physics every cell is still on the board, or down the gap if it is small enough for it.
    // The start-up flow enters the game 3 s after the board loads; let it, so that it does not switch
    // the contact rules back on in the middle of the run.
    for (int frame = 0; frame < 200; ++frame) engine.Tick(kFrame);
    ASSERT_FALSE(GameData::gameIsOver);
    GameData::gameIsOver = true;  // no contact rules: the cells only move, so every park is a hazard's
    GameObject* show = GameObject::Find("ShowBallHolder");
    GameObject* hide = GameObject::Find("HideBallHolder");
    const float inner = BoundsOf("RightWall").min.x;
    const float top = BoundsOf("UpWall").min.y;
    ASSERT_FLOAT_EQ(inner, -BoundsOf("LeftWall").max.x);
    const auto whereabouts = [&](const GameObject* cell) -> std::string {
        const Vector3 p = cell->transform().position();
        if (cell->transform().parent() == hide)
            return cell->transform().localPosition() == Vector3::zero() ? "in the hole"
                                                                        : "parked by a removal collider";
        if (std::fabs(p.x) >= inner || p.y >= top || (std::fabs(p.x) > 0.39f && p.y < FloorTop(p.x)))
            return "outside the box";
        return p.y < -4.5f ? "down the gap" : "on the board";  // the gap's lips end at y -4.45
    };
    const BoardOutline outline = BoardOutline::Read();
    int divisions = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        const float r = RadiusOf(kind);
        const float side = inner - r + 0.02f;  // pressed 0.02 into a wall
        // Over the gap: the large kinds rest on its two corners, kind 5 is inside it.
        const float overGap = r > 0.4f ? -4.0f + std::sqrt((r + 0.01f) * (r + 0.01f) - 0.39f * 0.39f) : -4.2f;
        struct Spot {
            const char* where;
            Vector2 at;
        };
        std::vector<Spot> spots = {
            {"against the left wall", {-side, 0.5f}},
            {"against the right wall", {side, 0.5f}},
            {"in the bottom left corner", OnFloor(kind, -side)},
            {"in the bottom right corner", OnFloor(kind, side)},
            {"in the top left corner", {-side, top - r}},
            {"in the top right corner", {side, top - r}},
            {"on the floor", OnFloor(kind, -1.5f)},
            {"left of the gap", OnFloor(kind, -0.4f - r)},
            {"right of the gap", OnFloor(kind, 0.4f + r)},
            {"over the gap", {0, overGap}},
            {"over the gap's left corner", {-0.45f, overGap + 0.15f}},
            {"over the gap's right corner", {0.45f, overGap + 0.15f}},
        };
        if (kind == 5)
            spots.insert(spots.end(), {{"down the gap", {0, -4.7f}},
                                       {"deep down the gap", {0, -5.2f}},
                                       {"at the foot of the gap", {0.05f, -5.45f}}});
        for (const Spot& spot : spots) {
            for (uint32_t seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE("kind " + std::to_string(kind) + " " + spot.where + ", seed " +
                             std::to_string(seed));
                Random::InitState(seed);
                const BallKind::Obtained obtained = BallKind::ObtainBall(kind);
                GameObject* ball = obtained.ball;
                ASSERT_NE(ball, nullptr);
                ball->SetActive(true);
                ball->SetTag("ChangeBall");
                ball->transform().SetParent(show, true);
                BallKind::FinishObtainedBall(obtained);
                ball->transform().SetPosition(spot.at);
                ball->AddComponent<Rigidbody2D>();
                BallTestSeam::BallCell(*ball->AddComponent<Ball>(), ball->name(),
                                       ball->transform().position());
                std::vector<GameObject*> cells;
                for (const Ref<GameObject>& ref : GameData::allBalls)
                    if (ref && ref->activeSelf() && ref->transform().parent() == show)
                        cells.push_back(ref.Get());
                ASSERT_EQ(cells.size(), 2u);
                // Where they start: never past a wall or the floor, not even under the floor's
                // blocks beside the hole, where a cell would fall straight into it.
                for (const GameObject* cell : cells)
                    EXPECT_TRUE(outline.Encloses(cell->transform().position().xy()))
                        << cell->name() << " starts at " << cell->transform().position().x << ", "
                        << cell->transform().position().y;
                ++divisions;
                for (int frame = 0; frame < 120; ++frame) engine.Tick(kFrame);
                for (const GameObject* cell : cells) {
                    const std::string where = whereabouts(cell);
                    if (kind + 1 >= 5)
                        EXPECT_TRUE(where == "on the board" || where == "down the gap" ||
                                    where == "in the hole")
                            << cell->name() << " " << where;
                    else
                        EXPECT_EQ(where, "on the board")
                            << cell->name() << " at " << cell->transform().position().x << ", "
                            << cell->transform().position().y;
                }
                GameData::DestoryAllBalls();
                engine.Tick(kFrame);
            }
        }
    }
    EXPECT_EQ(divisions, (5 * 12 + 3) * 40);
}
