#include "gameplay/Ball.h"

#include <optional>

#include "framework/NxDelegateMgr.h"
#include "framework/NxPoolMgr.h"
#include "gameplay/BallClickEvents.h"
#include "gameplay/BallContact.h"
#include "gameplay/BallKind.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "gameplay/ScaleAnim.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
bool IsBallTag(const std::string& tag) { return tag.find(ObjTagManager::baseBallTag) != std::string::npos; }

bool IsStatic(const Rigidbody2D* body) { return body && body->bodyType() == RigidbodyType2D::Static; }
}  // namespace

void Ball::OnEnable() {
    Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
    if (!body) body = gameObject().AddComponent<Rigidbody2D>();
    body->SetAngularDrag(0);
    selfRig = body;
    GameData::allBalls().emplace_back(&gameObject());
    MyInit();
}

void Ball::MyInit() {
    GameObject& ball = gameObject();
    showBallHolder = GameObject::Find("ShowBallHolder");
    hideBallHolder = GameObject::Find("HideBallHolder");
    leftPoint = GameObject::Find("LeftPoint");
    rightPoint = GameObject::Find("RightPoint");

    CircleCollider2D* collider = ball.AddComponent<CircleCollider2D>();
    collider->SetRadius(MyTool::GetBallColliderRadius(ball.name()));
    circleCollider = collider;
    transform().SetLocalScale(MyTool::GetBallScale(ball.name()));

    Rigidbody2D* body = selfRig.Get();
    const std::string& tag = ball.tag();
    const float mass = MyTool::GetBallRigbodyMass(ball.name());
    if (tag == ObjTagManager::baseBallTag) {
        // The normal waiting ball: held in the spawn holder; it gets its mass when released.
        if (body) body->SetBodyType(RigidbodyType2D::Static);
    } else if (tag.find(ObjTagManager::cellBallBaseTag) != std::string::npos) {
        // A new cell springs from the division spot: the right one up and right, the left one down
        // and left, each by its own random offset.
        const bool right = tag == ObjTagManager::cellBallTagR;
        const bool left = tag == ObjTagManager::cellBallTagL;
        if (right || left) {
            const float a = Random::Range(0.8f, 1.0f);
            const float b = Random::Range(0.6f, 0.8f);
            const float side = right ? 1.0f : -1.0f;
            transform().SetLocalPosition(transform().localPosition() +
                                         CellOffsetInsideBoard({side * a, side * b, 0}));
            if (body) body->SetMass(mass);
            ball.AddComponent<ScaleAnim>();
            ball.AddComponent<BallClickEvents>();
        }
    } else if (tag == ObjTagManager::changeBallTag) {
        if (body) body->SetMass(mass);
        ball.AddComponent<ScaleAnim>();
        ball.AddComponent<BallClickEvents>();
    } else if (tag == ObjTagManager::specialBallTag) {
        // The omnipotent ball waiting in the spawn holder.
        if (body) body->SetBodyType(RigidbodyType2D::Static);
    }
}

Vector3 Ball::CellOffsetInsideBoard(Vector3 offset) const {
    // A cell pushed off a spot next to a wall or the floor would start with its centre inside it,
    // and the physics could press it out on the far side or down into the hole's gap; pushed off a
    // spot down the gap, it would start past the gap's side, under the floor. The offset is turned
    // back into the board instead, the same distances the other way: first its vertical part (the
    // floor, the top wall), then its horizontal part (a side wall), then both (a corner). A cell
    // lands in the open only if its way from the spot crosses no solid part of the board. When
    // none of them does (a spot down the gap), the cell starts on the spot.
    const GameObject* parent = transform().parent();
    const Vector3 spot = transform().localPosition();
    const auto world = [&](Vector3 local) {
        return parent ? parent->transform().TransformPoint(local) : local;
    };
    // From a spot inside the board a cell must start inside it too: from the foot of the gap its
    // way can pass under a floor block's end into the open under the floor, beside the hole. A cell
    // too large for the gaps must not start in a gap's mouth or down it either: it starts small and
    // grows, and on the way it would sink through the gap and score.
    BoardOutlineKeeper* board = BoardOutlineKeeper::Of(&gameObject());
    if (!board) return offset;
    const BoardOutline& outline = board->Outline();
    const Vector3 from = world(spot);
    const bool inside = outline.Encloses(from.xy());
    const float radius = MyTool::GetBallColliderRadius(gameObject().name()) * transform().lossyScale().x;
    const auto open = [&](Vector3 o) {
        const Vector3 to = world(spot + o);
        return (!inside || outline.Encloses(to.xy())) && outline.WayIsOpen(from.xy(), to.xy()) &&
               !outline.InAGapTooNarrowFor(to.xy(), radius);
    };
    for (const Vector3 o : {offset, Vector3{offset.x, -offset.y, offset.z},
                            Vector3{-offset.x, offset.y, offset.z}, Vector3{-offset.x, -offset.y, offset.z}})
        if (open(o)) return o;
    return Vector3::zero();
}

void Ball::Update() {
    // A ball in play (its body not static) has nothing to follow; once its cool-down is over too,
    // its frame step has nothing left to do.
    const bool waiting = IsStatic(selfRig.Get());
    if (!waiting && cellCdTimer >= cellCdTime) return;
    if (GameData::gameIsOver()) return;
    if (waiting) MoveToInputMousePosition();
    if (cellCdTimer < cellCdTime) cellCdTimer += Time::deltaTime();
}

void Ball::MoveToInputMousePosition() {
    if (!IsStatic(selfRig.Get()) || !GameData::canIsMoveBall()) return;
    if (Input::GetMouseButton(0)) {
        if (MyTool::ClickIsUI()) return;
        GameObject* left = leftPoint.Get();
        GameObject* right = rightPoint.Get();
        if (!left || !right) return;
        // The pointer's world x becomes the ball's local x in the spawn holder; the bounds are the
        // local x values of the two points (the board keeps all three origins at world x = 0).
        float x = MyTool::MousePositionToWorldPoint(Input::mousePosition(), AccountData::cameraType).x;
        const float leftX = left->transform().localPosition().x;
        const float rightX = right->transform().localPosition().x;
        if (x >= rightX) moveToRight = true;
        if (x <= leftX) {
            moveToRight = false;
            if (x < leftX) x = leftX;
        } else if (moveToRight && x > rightX) {
            x = rightX;
        }
        transform().SetLocalPosition({x, GameConstData::creatBallInitPosY, GameConstData::creatBallInitPosZ});
    }
    if (Input::GetMouseButtonUp(0) && GameData::canIsMoveBall() && IsStatic(selfRig.Get()) && !MyTool::ClickIsUI())
        ReleaseBall();
}

void Ball::ReleaseBall() {
    Rigidbody2D* body = selfRig.Get();
    body->SetMass(MyTool::GetBallRigbodyMass(gameObject().name()));
    body->SetBodyType(RigidbodyType2D::Dynamic);
    gameObject().AddComponent<BallClickEvents>();
    // Leaving the spawn holder empty starts the spawner's countdown.
    transform().SetParent(showBallHolder.Get(), true);
}

Rigidbody2D* Ball::GetSelfRigbody() {
    if (Rigidbody2D* body = selfRig.Get()) return body;
    Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
    if (!body) body = gameObject().AddComponent<Rigidbody2D>();
    selfRig = body;
    return body;
}

void Ball::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    const Rigidbody2D* otherBody = other->GetComponent<Rigidbody2D>();
    const Rigidbody2D* ownBody = selfRig ? selfRig.Get() : gameObject().GetComponent<Rigidbody2D>();
    const BallContactDecision decision = DecideBallContact({
        .gameIsOver = GameData::gameIsOver(),
        .selfIsBall = IsBallTag(gameObject().tag()),
        .otherIsBall = IsBallTag(other->tag()),
        .selfHasBody = static_cast<bool>(selfRig),
        .otherHasBody = otherBody != nullptr,
        .selfIsStatic = IsStatic(ownBody),
        .otherIsStatic = IsStatic(otherBody),
        .selfIsOmnipoten = gameObject().tag() == ObjTagManager::specialBallTag,
        .otherIsOmnipoten = other->tag() == ObjTagManager::specialBallTag,
        .selfKind = BallKind::FromName(gameObject().name()),
        .otherKind = BallKind::FromName(other->name()),
        .coolingDown = cellCdTimer < cellCdTime,
        .soundGateOpen = GameData::canIsPlayEffAudio(),
        .selfIsCurrentBall = GameData::curBall() == &gameObject(),
    });
    CarryOut(decision, *other);
}

void Ball::CarryOut(const BallContactDecision& decision, GameObject& other) {
    if (decision.addOtherBody)
        other.AddComponent<Rigidbody2D>()->SetMass(MyTool::GetBallRigbodyMass(other.name()));
    if (decision.addOwnBody) GetSelfRigbody()->SetMass(MyTool::GetBallRigbodyMass(gameObject().name()));
    if (decision.omnipotenLeaves) transform().SetParent(hideBallHolder.Get(), true);
    switch (decision.rule) {
        case BallContactRule::Nothing:
        case BallContactRule::Collide:
            break;
        case BallContactRule::GameOver:
            GameData::GameOver();
            MyTool::OpenUIPanel(GameObjNameManager::gameOverPanel);
            break;
        case BallContactRule::Divide:
            BallCell(gameObject().name(), transform().position());
            break;
        case BallContactRule::OmnipotenDivides: {
            // The division parks this ball: the holder is taken first.
            GameObject* hide = hideBallHolder.Get();
            BallCell(other.name(), other.transform().position());
            BallKind::ParkBall(&other, hide);
            break;
        }
        case BallContactRule::OmnipotenUsedUp:
            gameObject().SetActive(false);
            break;
    }
    if (decision.resetCrashAudio) NxDelegateMgr::Instance().resetCrashAudioTimer.Invoke();
    if (decision.playCollisionSound) MyTool::PlaySoundEffect("collider");
}

void Ball::BallCell(const std::string& objSelfName, Vector3 pos) {
    const std::optional<int> kind = BallKind::FromName(objSelfName);
    if (!kind) return;
    const int cellKind = *kind + 1;
    PlaceCell(cellKind, ObjTagManager::cellBallTagR, pos);
    PlaceCell(cellKind, ObjTagManager::cellBallTagL, pos);
    CreatCellEffect(showBallHolder.Get(), transform().position());
    MyTool::PlaySoundEffect("divide");
    BallKind::ParkBall(&gameObject(), hideBallHolder.Get());
}

void Ball::PlaceCell(int kind, const std::string& tag, Vector3 pos) {
    // From the pool oldest first, else a clone; the template is loaded once and kept.
    GameObject* cell = BallKind::PlaceBall(kind, tag, showBallHolder.Get(), pos, BallKind::Space::World,
                                           BallKind::Body::BeforeItMoves);
    if (!cell) return;
    cell->transform().SetLocalScale(MyTool::GetBallScale(cell->name()));
    // Its enable step pushes it off the spot by its tag and adds the scale-in and the tap handler.
    cell->AddComponent<Ball>();
}

GameObject* Ball::TakeDivideEffect(GameObject* parent) {
    const Prefab* prefab = MyTool::LoadGameObj("divideEff");
    if (!prefab) return nullptr;
    GameObject* effect = NxPoolMgr::Instance()->GetGameObject(prefab, Vector3::zero(), nullptr);
    if (!effect) return nullptr;
    // The effect's own components return it to the pool when it has played.
    effect->SetName(prefab->root().name);
    effect->transform().SetParent(parent, true);
    effect->transform().SetLocalScale(prefab->root().scale);
    return effect;
}

void Ball::CreatCellEffect(GameObject* parent, Vector3 pos) {
    if (GameObject* effect = TakeDivideEffect(parent)) effect->transform().SetPosition(pos);
}

void Ball::OnDisable() {
    StopAllCoroutines();
    GameObject& ball = gameObject();
    ball.SetTag(ObjTagManager::baseBallTag);
    Destroy(selfRig.Get());
    Destroy(circleCollider.Get());
    ballClickEvents = ball.GetComponent<BallClickEvents>();
    Destroy(ballClickEvents.Get());
    GameData::AddHideBalls(&ball);
    transform().SetLocalRotation(0);
    Destroy(this);
}
