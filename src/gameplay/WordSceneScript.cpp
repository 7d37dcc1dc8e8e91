#include "gameplay/WordSceneScript.h"

#include <algorithm>
#include <optional>

#include "framework/NxDelegateMgr.h"
#include "gameplay/Ball.h"
#include "gameplay/BallKind.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
/// A ball of the kind made the waiting ball: active, tagged, at the spawn point of the holder.
/// Components are the caller's. None when the kind has no ball.
GameObject* PlaceInSpawnHolder(int kind, const std::string& tag, GameObject* creatBallHolder) {
    return BallKind::PlaceBall(kind, tag, creatBallHolder,
                               {GameConstData::creatBallInitPosX, GameConstData::creatBallInitPosY,
                                GameConstData::creatBallInitPosZ},
                               BallKind::Space::Holder);
}

bool IsTapPowerUp(OperateType type) {
    return type == OperateType::Operate_ChangeBall || type == OperateType::Operate_FruitKnife;
}
}  // namespace

void WordSceneScript::Start() {
    firstFrame = Time::frameCount();
    MyInit();
    OnRegisterEvents();
    // Deals the first ball at once, game over or not, so that a ball waits before play starts.
    CdTimeCreatBall();
}

void WordSceneScript::MyInit() {
    showBallHolder = GameObject::Find("ShowBallHolder");
    hideBallHolder = GameObject::Find("HideBallHolder");
    creatBallHolder = GameObject::Find("CreatBallHolder");
    for (int kind = 1; kind <= 5; ++kind) allBallIndex.push_back(kind);
}

void WordSceneScript::OnRegisterEvents() {
    NxDelegateMgr& hub = NxDelegateMgr::Instance();
    hub.ballDevide.Add(this, &WordSceneScript::BallCell);
    hub.curBallChangeOmnipotenBall.Add(this, &WordSceneScript::CurBallChangeOmnipotenBall);
}

void WordSceneScript::OnRemoveEvents() {
    NxDelegateMgr& hub = NxDelegateMgr::Instance();
    hub.ballDevide.Remove(this, &WordSceneScript::BallCell);
    hub.curBallChangeOmnipotenBall.Remove(this, &WordSceneScript::CurBallChangeOmnipotenBall);
}

void WordSceneScript::OnDestroy() { OnRemoveEvents(); }

void WordSceneScript::Update() {
    // The engine runs the first-frame step and the frame step in the same frame; the first frame
    // is the first-frame step's alone.
    if (Time::frameCount() == firstFrame) return;
    if (!GameData::gameIsOver()) {
        ConfirmIsCanCreatBall();
        CdTimeCreatBall();
        UpDateBallCreatPercent();
        FreeDragWhileNothingToTap();
    } else if (ballPercentTimer != 0) {
        // A game over throws the partial drift interval away.
        ballPercentTimer = 0;
    }
}

void WordSceneScript::ConfirmIsCanCreatBall() {
    // Inactive children count too: anything under the holder delays the next ball. A child already
    // destroyed (a reset's waiting ball, freed at the end of the frame) has left the holder, so the
    // first ball of a new game comes at once.
    GameObject* holder = creatBallHolder.Get();
    if (!holder) return;
    for (GameObject* child : holder->transform().children())
        if (!child->destroyPending()) return;
    GameData::canIsCreatBall() = true;
}

void WordSceneScript::CdTimeCreatBall() {
    if (!GameData::canIsCreatBall()) {
        if (GameData::ballCreatTimer() != 0) GameData::ballCreatTimer() = 0;
        return;
    }
    GameData::ballCreatTimer() += Time::deltaTime();
    if (GameData::ballCreatTimer() < GameConstData::creatBallCdTime) return;
    GameData::canIsCreatBall() = false;
    GameData::ballCreatTimer() = 0;

    int kind = GetCreatBallIndex();
    if (GameData::curOperateType() == OperateType::Operate_OmnipotenBall) {
        // The armed omnipotent ball is dealt instead; the drawn kind and the window are left alone.
        GameData::curOperateType() = OperateType::None;
        NxDelegateMgr::Instance().settingOmnipotenKuang.Invoke(false);
        kind = kOmnipotenKind;
    } else {
        kind = CreatBallAstrict(kind);
    }
    const std::string& tag = kind == kOmnipotenKind ? ObjTagManager::specialBallTag : ObjTagManager::baseBallTag;
    GameObject* ball = PlaceInSpawnHolder(kind, tag, creatBallHolder.Get());
    if (!ball) return;
    ball->AddComponent<Rigidbody2D>();
    // Its enable step scales it and holds it static in the holder because of its tag.
    ball->AddComponent<Ball>();
    GameData::curBall() = ball;
}

int WordSceneScript::KindOfDraw(int a, const std::array<int, 5>& weights) {
    // From kind 5 up: a in 1..P5 is kind 5, the next P4 values kind 4, and so on; kind 1 takes the rest.
    int upTo = 0;
    for (int kind = 5; kind >= 2; --kind) {
        upTo += weights[static_cast<size_t>(kind - 1)];
        if (a <= upTo) return kind;
    }
    return 1;
}

int WordSceneScript::GetCreatBallIndex() {
    const std::array<int, 5> weights{GameData::BallPercent_1(), GameData::BallPercent_2(), GameData::BallPercent_3(),
                                     GameData::BallPercent_4(), GameData::BallPercent_5()};
    int sum = 0;
    for (int weight : weights) sum += weight;
    // 1 to sum, both included; 1 when every weight is 0.
    const int a = Random::Range(1, sum + 1);
    return KindOfDraw(a, weights);
}

int WordSceneScript::CreatBallAstrict(int curCreatBallIndexTmp) {
    std::vector<int>& window = GameData::curCreatBallIndex();
    int kind = curCreatBallIndexTmp;
    if (GameData::creatBallTimesTmp() > creatBallLoopTimes) {
        window = {};
        GameData::creatBallTimesTmp() = 0;
    } else if (std::find(window.begin(), window.end(), kind) != window.end()) {
        std::vector<int> remaining;
        for (int k : allBallIndex)
            if (std::find(window.begin(), window.end(), k) == window.end()) remaining.push_back(k);
        if (!remaining.empty()) {
            kind = remaining[static_cast<size_t>(Random::Range(0, static_cast<int>(remaining.size())))];
        } else {
            // Every kind has been dealt: a new window opens, most often with the smallest kind.
            const int r = Random::Range(1, 101);
            if (r <= 70)
                kind = 5;
            else
                kind = window[static_cast<size_t>(Random::Range(0, static_cast<int>(window.size())))];
            GameData::creatBallTimesTmp() = 0;
            window = {};
        }
    }
    window.push_back(kind);
    ++GameData::creatBallTimesTmp();
    return kind;
}

void WordSceneScript::UpDateBallCreatPercent() {
    ballPercentTimer += Time::deltaTime();
    if (ballPercentTimer < GameConstData::percentOffsetCdTime) return;
    ballPercentTimer = 0;
    // Kinds 4 and 5 fall to a floor, kinds 1 to 3 rise to a ceiling.
    int& p5 = GameData::BallPercent_5();
    if (p5 > GameConstData::BallMax_5) p5 += GameConstData::BallPercentOffset_5;
    if (p5 <= GameConstData::BallMax_5) p5 = GameConstData::BallMax_5;
    int& p4 = GameData::BallPercent_4();
    if (p4 > GameConstData::BallMax_4) p4 += GameConstData::BallPercentOffset_4;
    if (p4 <= GameConstData::BallMax_4) p4 = GameConstData::BallMax_4;
    int& p3 = GameData::BallPercent_3();
    if (p3 < GameConstData::BallMax_3) p3 += GameConstData::BallPercentOffset_3;
    if (p3 >= GameConstData::BallMax_3) p3 = GameConstData::BallMax_3;
    int& p2 = GameData::BallPercent_2();
    if (p2 < GameConstData::BallMax_2) p2 += GameConstData::BallPercentOffset_2;
    if (p2 >= GameConstData::BallMax_2) p2 = GameConstData::BallMax_2;
    int& p1 = GameData::BallPercent_1();
    if (p1 < GameConstData::BallMax_1) p1 += GameConstData::BallPercentOffset_1;
    if (p1 >= GameConstData::BallMax_1) p1 = GameConstData::BallMax_1;
}

void WordSceneScript::FreeDragWhileNothingToTap() {
    if (!IsTapPowerUp(GameData::curOperateType())) return;
    // Taken away again as soon as a ball is back in play: the tap that spends the power-up would
    // otherwise also drop the waiting ball where it was tapped.
    bool anyInPlay = false;
    for (const Ref<GameObject>& ref : GameData::allBalls()) {
        const GameObject* ball = ref.Get();
        if (!ball || !ball->activeInHierarchy()) continue;
        const Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
        if (body && body->bodyType() == RigidbodyType2D::Dynamic) {
            anyInPlay = true;
            break;
        }
    }
    GameData::canIsMoveBall() = !anyInPlay;
}

void WordSceneScript::BallCell(std::string objSelfName, Vector3 pos) {
    const std::optional<int> kind = BallKind::FromName(objSelfName);
    if (!kind) return;
    const int cellKind = *kind + 1;
    for (const std::string* tag : {&ObjTagManager::cellBallTagR, &ObjTagManager::cellBallTagL}) {
        GameObject* cell =
            BallKind::PlaceBall(cellKind, *tag, showBallHolder.Get(), pos, BallKind::Space::World);
        if (cell) cell->AddComponent<Ball>();
    }
    CreatCellEffect(showBallHolder.Get(), pos);
    MyTool::PlaySoundEffect("divide");
}

void WordSceneScript::CreatCellEffect(GameObject* parent, Vector3 pos) {
    if (GameObject* effect = Ball::TakeDivideEffect(parent)) effect->transform().SetLocalPosition(pos);
}

void WordSceneScript::CurBallChangeOmnipotenBall() {
    // Only a ball waiting in the holder is swapped; otherwise the next spawn deals the omnipotent ball.
    GameObject* waiting = GameData::curBall().Get();
    if (!waiting || !waiting->activeSelf()) return;
    const Rigidbody2D* body = waiting->GetComponent<Rigidbody2D>();
    if (!body || body->bodyType() != RigidbodyType2D::Static) return;

    GameData::curOperateType() = OperateType::None;
    GameObject* omnipoten = PlaceInSpawnHolder(kOmnipotenKind, ObjTagManager::specialBallTag, creatBallHolder.Get());
    if (omnipoten) omnipoten->AddComponent<Ball>();
    BallKind::ParkBall(waiting, hideBallHolder.Get());
    GameData::curBall() = omnipoten;
    NxDelegateMgr::Instance().settingOmnipotenKuang.Invoke(false);
}
