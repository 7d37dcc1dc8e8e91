/*
 * Turns kind numbers into ball names and back, and moves balls between the pool and the board. The
 * name links the two: the pool is searched by it, the template is loaded by it, and the kind is
 * parsed from it. Placing a ball therefore includes giving a clone its template's name, so that it
 * can be read and found again later.
 */
#include "gameplay/BallKind.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<int> BallKind::FromName(const std::string& ballName) {
    const size_t first = ballName.find(OtherConst::splitChar);
    if (first == std::string::npos) return std::nullopt;
    const size_t start = first + 1;
    // Without a second separator find returns npos, which min cuts to the name's end: for
    // "Ball_12" start is 5, end is 7 and the piece is "12".
    const size_t end = std::min(ballName.find(OtherConst::splitChar, start), ballName.size());
    std::string_view piece(ballName.data() + start, end - start);
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    // from_chars takes a '-' but not a '+'.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        // Without this check "+-3" would lose its plus and parse as -3.
        if (!piece.empty() && piece.front() == '-') return std::nullopt;
    }
    int kind = 0;
    const auto [at, error] = std::from_chars(piece.data(), piece.data() + piece.size(), kind);
    // from_chars stops at the first non-digit without an error, so the end check is what rejects
    // "3(Clone)"; an empty or overflowing piece sets error.
    if (error != std::errc() || at != piece.data() + piece.size()) return std::nullopt;
    return kind;
}

std::string BallKind::NameOf(int kind) { return GameObjNameManager::ballPrefabName + std::to_string(kind); }

BallKind::Obtained BallKind::ObtainBall(int kind) {
    const std::string name = NameOf(kind);
    if (GameObject* parked = GameData::GetHideBall(name)) return {parked, nullptr};
    const Prefab* prefab = MyTool::LoadGameObj(name);
    GameObject* clone = Instantiate(prefab);
    if (!clone) return {};
    return {clone, prefab};
}

void BallKind::FinishObtainedBall(const Obtained& obtained) {
    if (!obtained.ball || !obtained.clonedFrom || !obtained.ball->IsAlive()) return;
    obtained.ball->SetName(obtained.clonedFrom->root().name);
    obtained.ball->transform().SetLocalScale(obtained.clonedFrom->root().scale);
}

GameObject* BallKind::PlaceBall(int kind, const std::string& tag, GameObject* holder, Vector3 position,
                                Space space, Body body) {
    const Obtained obtained = ObtainBall(kind);
    GameObject* ball = obtained.ball;
    if (!ball) return nullptr;
    if (body == Body::BeforeItMoves) {
        ball->SetActive(false);
        if (!ball->GetComponent<Rigidbody2D>()) ball->AddComponent<Rigidbody2D>();
    }
    ball->SetActive(true);
    ball->SetTag(tag);
    ball->transform().SetParent(holder, true);
    FinishObtainedBall(obtained);
    if (space == Space::Holder) {
        // A local position counts from the parent, so it is set only after SetParent.
        ball->transform().SetLocalPosition(position);
    } else {
        ball->transform().SetPosition(position);
    }
    return ball;
}

void BallKind::ParkBall(GameObject* ball, GameObject* hideBallHolder) {
    if (!ball || !ball->IsAlive() || !hideBallHolder || !hideBallHolder->IsAlive()) return;
    // Moved first, so that the ball already hangs under the holder when deactivation runs its
    // disable step.
    ball->transform().SetParent(hideBallHolder, true);
    ball->SetActive(false);
}
