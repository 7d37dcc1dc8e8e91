// The board controller: deals the balls one at a time into the spawn holder, a fixed time after
// the previous one has left it, with weighted odds that drift from small towards large balls as
// play goes on and a window rule that deals every kind once before any repeats. It also swaps the
// waiting ball for the omnipotent ball, keeps an armed tap power-up from locking the board, and
// keeps the board's outline.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/BoardOutlineKeeper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class WordSceneScript : public BoardOutlineKeeper {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The weighted draw's mapping: the kind (1 to 5) that draw value a (1 to the sum of the
    /// weights) stands for, with the weights of kinds 1..5 (per mille, in that order) laid out
    /// from kind 5 upwards.
    static int KindOfDraw(int a, const std::array<int, 5>& weights);

private:
    static constexpr int kOmnipotenKind = 7;

    void MyInit();
    void OnRegisterEvents();
    void OnRemoveEvents();

    void ConfirmIsCanCreatBall();
    void CdTimeCreatBall();
    /// A kind 1 to 5 drawn with the current weights.
    int GetCreatBallIndex();
    /// The window rule: the kind to deal for the drawn kind, recorded in the window.
    int CreatBallAstrict(int curCreatBallIndexTmp);
    void UpDateBallCreatPercent();
    /// While change ball or fruit knife is armed, the waiting ball may be dragged only while no
    /// ball is left in play to tap, so that the next released ball can take the tap.
    void FreeDragWhileNothingToTap();

    /// The hub's ballDevide handler: a leaner division that parks nothing.
    void BallCell(std::string objSelfName, Vector3 pos);
    /// The division effect under parent at local position pos.
    void CreatCellEffect(GameObject* parent, Vector3 pos);
    /// The hub's curBallChangeOmnipotenBall handler.
    void CurBallChangeOmnipotenBall();

    Ref<GameObject> hideBallHolder;
    Ref<GameObject> showBallHolder;
    Ref<GameObject> creatBallHolder;
    /// Seconds of play since the last drift step of the weights.
    float ballPercentTimer = 0;
    /// Cap on the length of the spawn window.
    int creatBallLoopTimes = 10;
    /// The kinds the spawner deals, in this order.
    std::vector<int> allBallIndex;
    /// The frame of the first-frame step, which stands in for that frame's frame step.
    int64_t firstFrame = -1;
};
