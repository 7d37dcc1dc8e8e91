// Reaches the ball's release and division, which the game runs only from the pointer and from
// contacts, so that tests can put balls into play and divide one at a chosen spot.
#pragma once

#include <string>

#include "gameplay/Ball.h"
#include "platform/core/Math.h"

struct BallTestSeam {
    static void ReleaseBall(Ball& ball) { ball.ReleaseBall(); }
    static void BallCell(Ball& ball, const std::string& objSelfName, Vector3 pos) {
        ball.BallCell(objSelfName, pos);
    }
};
