// The top wall of the board, above the waiting ball: a ball that touches it ends the game and
// opens the game-over panel. The ball is left where it is.
#pragma once

#include "platform/core/Component.h"

class UpWallGameOver : public Component {
public:
    /// The top-wall rule, for the object that touched this one.
    void OnCollisionEnter2D(const Collision2D& collision) override;
};
