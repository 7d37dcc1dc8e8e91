// The shipped board, its scene and the ball and effect templates, loaded from the real assets and
// run on real physics: what the layout promises (named objects, bounds, a hole for the two smallest
// kinds only, a camera that shows it all) is measured, not restated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "framework/GameSession.h"
#include "framework/NxPoolMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallClickEvents.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutline.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "gameplay/ToolScriptHolder.h"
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
#include "support/BallInPlay.h"
#include "support/ErrorLog.h"
#include "testkit/BallTestSeam.h"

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
        Debug::SetConsoleOutput(false);
        RegisterGameComponents();
        ASSERT_TRUE(engine.scenes().LoadScene("WordScene_0"));
        engine.Tick(kFrame);  // first frame: the controller deals the waiting ball
    }
    void TearDown() override {
        Debug::SetConsoleOutput(true);
    }

    /// The bounds of every collider of the named object and of its children.
    static Bounds2D BoundsOf(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        std::optional<Bounds2D> all;
        std::vector<GameObject*> stack = {o};
        while (o && !stack.empty()) {
            GameObject* part = stack.back();
            stack.pop_back();
            for (Collider2D* c : part->GetComponents<Collider2D>()) {
                if (!all) all = c->bounds();
                all->min = {std::min(all->min.x, c->bounds().min.x), std::min(all->min.y, c->bounds().min.y)};
                all->max = {std::max(all->max.x, c->bounds().max.x), std::max(all->max.y, c->bounds().max.y)};
            }
            for (GameObject* child : part->transform().children()) stack.push_back(child);
        }
        EXPECT_TRUE(all.has_value()) << name << " has no collider";
        return all.value_or(Bounds2D{});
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
    Engine engine;        // the real assets
    GameSession session;  // after the engine, gone before it
    MemoryKeyValueStore store;
    ServiceInstall<KeyValueStore> storeInstalled{&store};
    HeadlessDevice device;
    // The start-up flow asks for the network, the ad dispatcher for the machine.
    ServiceInstall<DeviceServices> deviceInstalled{&device};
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

TEST_F(RealBoard, NoKindOneToFourPassesAnyGapAndKindsFiveAndSixPassEach) {
    const std::vector<BoardOutline::Gap> gaps =
        BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder")).gaps();
    ASSERT_GE(gaps.size(), 2u) << "the floor has several gaps";
    const float holeTop = BoundsOf("Hole").max.y;
    GameData::gameIsOver() = false;  // the hole scores only during play
    for (const BoardOutline::Gap& gap : gaps) {
        for (int kind = 1; kind <= 6; ++kind) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " dropped over the gap at x " + std::to_string(gap.middle()));
            const int score = GameData::curGetScore();
            GameObject* ball = TestBall(kind, {gap.middle(), 1});
            RunUntilParked(ball, 4.0f);
            const bool passes = kind >= 5;
            EXPECT_EQ(IsParked(ball), passes);
            EXPECT_EQ(GameData::curGetScore(), score + (passes ? 1 : 0));
            if (!passes) {
                // It comes to rest across the gap, still on the board, well above the hole.
                const Vector3 p = ball->transform().position();
                EXPECT_TRUE(gap.CoveredBy(p.xy(), RadiusOf(kind))) << p.x << ", " << p.y;
                EXPECT_GT(p.y - RadiusOf(kind), holeTop + 1.0f);
            }
            Remove(ball);
        }
    }
    // Kinds 5 and 6 reach a gap from anywhere on the floor: from each post between two gaps (let go
    // straight above its middle, as the middle of the screen is, or a little to either side) and
    // from beside each wall.
    std::vector<float> elsewhere = {BoundsOf("LeftWall").max.x + RadiusOf(5),
                                    BoundsOf("RightWall").min.x - RadiusOf(5)};
    for (size_t g = 0; g + 1 < gaps.size(); ++g)
        for (const float off : {-0.02f, 0.0f, 0.02f})
            elsewhere.push_back((gaps[g].right.x + gaps[g + 1].left.x) / 2 + off);
    for (const float x : elsewhere)
        for (int kind : {5, 6}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " dropped at x " + std::to_string(x));
            const int score = GameData::curGetScore();
            GameObject* ball = TestBall(kind, {x, 1});
            RunUntilParked(ball, 6.0f);
            EXPECT_TRUE(IsParked(ball));
            EXPECT_EQ(GameData::curGetScore(), score + 1);
            Remove(ball);
        }
    EXPECT_FALSE(GameData::gameIsOver());
}

TEST_F(RealBoard, AKindFourInAGapHoldsUnderAPileOfTheLargestBalls) {
    // The weight of a pile presses the ball resting across a gap into its corners; the corners and
    // the lips below them hold it.
    const std::vector<BoardOutline::Gap> gaps =
        BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder")).gaps();
    GameData::gameIsOver() = true;  // no divisions: only the weight acts
    for (const BoardOutline::Gap& gap : gaps) {
        SCOPED_TRACE("the gap at x " + std::to_string(gap.middle()));
        GameObject* plug = TestBall(4, {gap.middle(), -3.4f});
        std::vector<GameObject*> pile;
        for (int i = 0; i < 4; ++i) pile.push_back(TestBall(1, {gap.middle() + 0.05f * i, -2.2f + 1.7f * i}));
        RunUntilParked(plug, 5.0f);
        EXPECT_FALSE(IsParked(plug));
        EXPECT_TRUE(gap.CoveredBy(plug->transform().position().xy(), RadiusOf(4)));
        for (GameObject* ball : pile) Destroy(ball);
        Remove(plug);
    }
}

TEST_F(RealBoard, TheRemovalColliderTakesBallsThatLeaveTheBoardWithoutScore) {
    GameData::gameIsOver() = false;
    // A ball dropped onto each of its three boxes, well outside the walls and below the hole.
    const std::vector<Collider2D*> boxes = GameObject::Find("DestoryBall")->GetComponents<Collider2D>();
    ASSERT_EQ(boxes.size(), 3u);
    for (const Collider2D* box : boxes) {
        const Vector2 at = {box->bounds().center().x, box->bounds().max.y + RadiusOf(6) + 0.2f};
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        GameObject* ball = TestBall(6, at);
        RunUntilParked(ball, 2.0f);
        EXPECT_TRUE(IsParked(ball));
        EXPECT_EQ(GameData::curGetScore(), 0);
        EXPECT_FALSE(GameData::gameIsOver());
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
    std::vector<const GameObject*> drawn = {GameObject::Find("LeftWall"), GameObject::Find("RightWall"),
                                            GameObject::Find("UpWall")};
    for (const GameObject* part : GameObject::Find("Floor")->transform().children()) drawn.push_back(part);
    ASSERT_GT(drawn.size(), 5u);
    for (const GameObject* part : drawn) {
        const SpriteRenderer* sprite = part->GetComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << part->name();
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
/// The floor's top surface at x (over a part of the floor, not a gap): 5 degrees down from its
/// nearest gap's corner... up, that is, from the corner, rising away from the nearest gap.
float FloorTop(const std::vector<BoardOutline::Gap>& gaps, float x) {
    float nearest = 1e9f, cornerY = 0;
    for (const BoardOutline::Gap& gap : gaps)
        for (const Vector2 corner : {gap.left, gap.right})
            if (std::fabs(x - corner.x) < nearest) {
                nearest = std::fabs(x - corner.x);
                cornerY = corner.y;
            }
    return cornerY + nearest * std::tan(5.0f * 3.14159265f / 180.0f);
}

/// Where a ball of the kind rests on the floor at x, pressed 0.02 into it.
Vector2 OnFloor(const std::vector<BoardOutline::Gap>& gaps, int kind, float x) {
    return {x, FloorTop(gaps, x) + RadiusOf(kind) - 0.02f};
}
}  // namespace

TEST_F(RealBoard, ItsOutlineHoldsTheOpenBoardTheGapsAndTheHoleAndNothingElse) {
    const BoardOutline outline = BoardOutline::Read();
    ASSERT_FALSE(outline.empty());
    ASSERT_EQ(outline.gaps().size(), 6u);
    for (const BoardOutline::Gap& gap : outline.gaps()) {
        SCOPED_TRACE("the gap at x " + std::to_string(gap.middle()));
        EXPECT_NEAR(gap.halfWidth(), 0.39f, 1e-3f);
        EXPECT_NEAR(gap.left.y, -4.0f, 1e-3f);
        EXPECT_NEAR(gap.right.y, -4.0f, 1e-3f);
        const float x = gap.middle();
        EXPECT_TRUE(outline.Encloses({x, -4.8f})) << "down the gap";
        EXPECT_TRUE(outline.InChannel({x, -4.8f}));
        EXPECT_TRUE(outline.Encloses({x, -5.8f})) << "just above the hole";
        EXPECT_FALSE(outline.InChannel({x, -3.9f})) << "above the gap";
        EXPECT_FALSE(outline.Encloses({x, -6.6f})) << "below the hole";
    }
    struct Case {
        Vector2 point;
        bool inside;
        const char* where;
    };
    const Case cases[] = {
        {{0, 3.5f}, true, "the spawn point"},
        {{-2.9f, 0}, true, "beside the left wall"},
        {{2.95f, -3.8f}, true, "on the floor by the right wall"},
        {{0, -3.9f}, true, "on the post between the middle gaps"},
        {{-3.3f, 0}, false, "in the left wall"},
        {{5.3f, 1}, false, "beyond the right wall"},
        {{0, 5.0f}, false, "in the top wall"},
        {{0, 6.5f}, false, "above the top wall"},
        {{0, -4.3f}, false, "in the post between the middle gaps"},
        {{2.0f, -5.0f}, false, "deep in a post"},
        {{3.5f, -6.0f}, false, "under the right wall"},
    };
    for (const Case& c : cases) EXPECT_EQ(outline.Encloses(c.point), c.inside) << c.where;

    // Which balls a gap's mouth is closed to: the kinds too large for it, at full size.
    const BoardOutline::Gap& gap = outline.gaps()[2];
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const float r = RadiusOf(kind);
        EXPECT_EQ(outline.InAGapTooNarrowFor({gap.middle(), -4.0f + r * 0.9f}, r), kind <= 4) << "in its mouth";
        EXPECT_EQ(outline.InAGapTooNarrowFor({gap.middle(), -4.6f}, r), kind <= 4) << "down it";
        EXPECT_FALSE(outline.InAGapTooNarrowFor({gap.middle(), -4.0f + r + 0.05f}, r)) << "just above it";
    }

    // Read from the scene: a wall moved in takes the board's edge with it.
    GameObject::Find("RightWall")->transform().SetPosition({2.1f, 0.345f, 0});
    EXPECT_FALSE(BoardOutline::Read().Encloses({2.5f, 0})) << "beyond the moved wall";
    EXPECT_TRUE(BoardOutline::Read().Encloses({1.9f, 0}));
}

TEST_F(RealBoard, CellsOfADivisionByAWallACornerOrAGapStayOnTheBoardAndOnlySmallOnesScore) {
    // A division pushes its cells up to 1.0 sideways and 0.8 up or down from the spot. A ball of
    // each dividing kind pressed against each wall, into each corner, onto a post, beside a gap,
    // over a gap and over its corners, and (kind 5) down a gap divides there, 30 times each with
    // other offsets. A cell too large for the gaps never starts in a gap's mouth or down it, and
    // after two seconds of real physics every cell is still on the board, or in a gap or the hole
    // if it is small enough for them.
    // The start-up flow enters the game 3 s after the board loads; let it, so that it does not switch
    // the contact rules back on in the middle of the run.
    for (int frame = 0; frame < 200; ++frame) engine.Tick(kFrame);
    ASSERT_FALSE(GameData::gameIsOver());
    GameData::gameIsOver() = true;  // no contact rules: the cells only move, so every park is a hazard's
    GameObject* show = GameObject::Find("ShowBallHolder");
    GameObject* hide = GameObject::Find("HideBallHolder");
    const float inner = BoundsOf("RightWall").min.x;
    const float top = BoundsOf("UpWall").min.y;
    ASSERT_FLOAT_EQ(inner, -BoundsOf("LeftWall").max.x);
    const BoardOutline outline = BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder"));
    const std::vector<BoardOutline::Gap>& gaps = outline.gaps();
    ASSERT_GE(gaps.size(), 3u);
    const BoardOutline::Gap& gap = gaps[gaps.size() / 2];  // a gap between two others
    const auto whereabouts = [&](const GameObject* cell) -> std::string {
        if (cell->transform().parent() == hide)
            return cell->transform().localPosition() == Vector3::zero() ? "in the hole"
                                                                        : "parked by a removal collider";
        const Vector2 p = cell->transform().position().xy();
        if (!outline.Encloses(p)) return "outside the board";
        if (outline.InChannel(p)) return "down a gap";
        return "on the board";
    };
    int divisions = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        const float r = RadiusOf(kind);
        const float side = inner - r + 0.02f;  // pressed 0.02 into a wall
        // Over a gap: the large kinds rest on its two corners, kind 5 is inside it.
        const float overGap = r > 0.4f ? -4.0f + std::sqrt((r + 0.01f) * (r + 0.01f) - 0.39f * 0.39f) : -4.2f;
        struct Spot {
            const char* where;
            Vector2 at;
        };
        std::vector<Spot> spots = {
            {"against the left wall", {-side, 0.5f}},
            {"against the right wall", {side, 0.5f}},
            {"in the bottom left corner", OnFloor(gaps, kind, -side)},
            {"in the bottom right corner", OnFloor(gaps, kind, side)},
            {"in the top left corner", {-side, top - r}},
            {"in the top right corner", {side, top - r}},
            {"on a post", OnFloor(gaps, kind, (gap.right.x + gaps[gaps.size() / 2 + 1].left.x) / 2)},
            {"left of a gap", OnFloor(gaps, kind, gap.left.x - 0.05f)},
            {"right of a gap", OnFloor(gaps, kind, gap.right.x + 0.05f)},
            {"over a gap", {gap.middle(), overGap}},
            {"over a gap's left corner", {gap.left.x - 0.06f, overGap + 0.15f}},
            {"over a gap's right corner", {gap.right.x + 0.06f, overGap + 0.15f}},
        };
        if (kind == 5)
            spots.insert(spots.end(), {{"down a gap", {gap.middle(), -4.7f}},
                                       {"deep down a gap", {gap.middle(), -5.2f}},
                                       {"at the foot of a gap", {gap.middle() + 0.05f, -5.45f}}});
        for (const Spot& spot : spots) {
            for (uint32_t seed = 1; seed <= 30; ++seed) {
                SCOPED_TRACE("kind " + std::to_string(kind) + " " + spot.where + ", seed " +
                             std::to_string(seed));
                Random::InitState(seed);
                GameObject* ball =
                    BallKind::PlaceBall(kind, "ChangeBall", show, spot.at, BallKind::Space::World);
                ASSERT_NE(ball, nullptr);
                ball->AddComponent<Rigidbody2D>();
                BallTestSeam::BallCell(*ball->AddComponent<Ball>(), ball->name(),
                                       ball->transform().position());
                std::vector<GameObject*> cells;
                for (const Ref<GameObject>& ref : GameData::allBalls())
                    if (ref && ref->activeSelf() && ref->transform().parent() == show)
                        cells.push_back(ref.Get());
                ASSERT_EQ(cells.size(), 2u);
                // Where they start: never past a wall or the floor, and a cell too large for the
                // gaps never in a gap's mouth, where it would sink through while it grows.
                for (const GameObject* cell : cells) {
                    const Vector2 at = cell->transform().position().xy();
                    EXPECT_TRUE(outline.Encloses(at)) << cell->name() << " starts at " << at.x << ", " << at.y;
                    if (kind + 1 < 5) {
                        EXPECT_FALSE(outline.InAGapTooNarrowFor(at, RadiusOf(kind + 1)))
                            << cell->name() << " starts at " << at.x << ", " << at.y;
                    }
                }
                ++divisions;
                for (int frame = 0; frame < 120; ++frame) engine.Tick(kFrame);
                for (const GameObject* cell : cells) {
                    const std::string where = whereabouts(cell);
                    if (kind + 1 >= 5)
                        EXPECT_TRUE(where == "on the board" || where == "down a gap" || where == "in the hole")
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
    EXPECT_EQ(divisions, (5 * 12 + 3) * 30);
}

TEST_F(RealBoard, ChangeBallWaitsForABallThatIsNotSinkingIntoAGap) {
    // A larger kind put in the place of a small ball on its way down a gap would start small
    // there and sink through with it: the tap on such a ball leaves the power-up armed.
    for (int frame = 0; frame < 200; ++frame) engine.Tick(kFrame);  // the start-up flow lets the player in
    ASSERT_FALSE(GameData::gameIsOver());
    const BoardOutline::Gap gap = BoardOutlineKeeper::OutlineOf(GameObject::Find("ShowBallHolder")).gaps()[1];
    const auto inPlay = [&](int kind, Vector2 at) {
        GameObject* ball = BallInPlay(kind, at);
        ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);  // held where it is put
        for (int frame = 0; frame < 20; ++frame) engine.Tick(kFrame);  // grown in, its tap handler started
        return ball;
    };
    struct Case {
        const char* where;
        int kind;
        Vector2 at;
        bool changes;
    };
    const Case cases[] = {
        {"down a gap", 6, {gap.middle(), -4.8f}, false},
        {"in a gap's mouth", 5, {gap.middle(), -3.9f}, false},
        {"resting across a gap", 4, {gap.middle(), -3.8f}, true},
        {"on the floor beside a gap", 6, {gap.right.x + 0.3f, -3.7f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GameObject* ball = inPlay(c.kind, c.at);
        GameData::curOperateType() = OperateType::Operate_ChangeBall;
        ball->GetComponent<BallClickEvents>()->OnMouseDown();
        EXPECT_EQ(!ball->activeSelf(), c.changes) << "the tapped ball is replaced";
        EXPECT_EQ(GameData::curOperateType(), c.changes ? OperateType::None : OperateType::Operate_ChangeBall);
        GameData::DestoryAllBalls();
        engine.Tick(kFrame);
    }
}
