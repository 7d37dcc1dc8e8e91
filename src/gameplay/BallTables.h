// The per-kind tuning tables of the balls, keyed by template name ("Ball_1" .. "Ball_7"): the local
// scale a ball is given, its rigid body's mass and its circle collider's radius in its own units
// (the physics sees radius x scale).
#pragma once

#include <map>
#include <string>

#include "platform/core/Math.h"

class BallScale {
public:
    static const std::map<std::string, Vector3> ballScale;
};

class BallRigMass {
public:
    static const std::map<std::string, float> ballRigMass;
};

class BallColliderRadius {
public:
    static const std::map<std::string, float> colliderRadius;
};
