// The game's view of the running engine's 2D physics: point queries and gravity.
#pragma once

#include <vector>

#include "platform/core/Math.h"

class Collider2D;

class Physics2D {
public:
    /// The topmost collider containing the world point (triggers included), or none.
    static Collider2D* OverlapPoint(Vector2 point);
    /// Every collider containing the world point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
};
