// Reaches the ball's release, division and division cool-down, which the game runs only from the
// pointer, from contacts and from the ball's own timer, so that tests and benchmarks can put balls
// into play, divide one at a chosen spot or hold a pile from dividing.
#pragma once

#include <limits>
#include <string>

#include "gameplay/Ball.h"
#include "platform/core/Math.h"

struct BallTestSeam {
    static void ReleaseBall(Ball& ball) { ball.ReleaseBall(); }
    static void BallCell(Ball& ball, const std::string& objSelfName, Vector3 pos) {
        ball.BallCell(objSelfName, pos);
    }
    static void HoldDivision(Ball& ball) { ball.cellCdTime = std::numeric_limits<float>::infinity(); }
};
