// MyTool: templates by name and the per-kind table lookups.
#include <cmath>
#include <limits>

#include "gameplay/BallTables.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/MyTool.h"
#include "platform/assets/Resources.h"

const Prefab* MyTool::LoadGameObj(const std::string& objName) {
    auto it = GameObjPrefabPath::objPrefabPath.find(objName);
    if (it == GameObjPrefabPath::objPrefabPath.end()) return nullptr;
    return Resources::Load(it->second);
}

Vector3 MyTool::GetBallScale(const std::string& ballName) {
    auto it = BallScale::ballScale.find(ballName);
    return it == BallScale::ballScale.end() ? Vector3::zero() : it->second;
}

float MyTool::GetBallRigbodyMass(const std::string& ballName) {
    auto it = BallRigMass::ballRigMass.find(ballName);
    return it == BallRigMass::ballRigMass.end() ? 0.0f : it->second;
}

float MyTool::GetBallColliderRadius(const std::string& ballPrefabName) {
    auto it = BallColliderRadius::colliderRadius.find(ballPrefabName);
    return it == BallColliderRadius::colliderRadius.end() ? 0.0f : it->second;
}

int MyTool::GetCurLevelBallMax(int level) { return 2 * level + 8; }

int MyTool::GetCurLevelScoreMax(int level) {
    // 10^level in single precision, truncated toward zero. A power too large for an int gives
    // INT_MIN, as the processor's float-to-int conversion does, instead of undefined behaviour.
    const float value = std::pow(10.0f, static_cast<float>(level));
    if (!(value < 2147483648.0f)) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
