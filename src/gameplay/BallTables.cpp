/*
 * Fixed per-kind numbers; lookups use the full template name as the key.
 */
#include "gameplay/BallTables.h"

// Kind 4 is scaled larger than kind 3; its smaller collider radius makes it the smaller ball.
const std::map<std::string, Vector3> BallScale::ballScale = {
    {"Ball_1", {0.8f, 0.8f, 1.0f}}, {"Ball_2", {0.7f, 0.7f, 1.0f}}, {"Ball_3", {0.6f, 0.6f, 1.0f}},
    {"Ball_4", {0.7f, 0.7f, 1.0f}}, {"Ball_5", {0.5f, 0.5f, 1.0f}}, {"Ball_6", {0.3f, 0.3f, 1.0f}},
    {"Ball_7", {1.0f, 1.0f, 1.0f}},
};

// Mass rises with kind, from 10 to 14.
const std::map<std::string, float> BallRigMass::ballRigMass = {
    {"Ball_1", 10.0f}, {"Ball_2", 10.5f}, {"Ball_3", 11.0f}, {"Ball_4", 12.5f},
    {"Ball_5", 13.0f}, {"Ball_6", 13.5f}, {"Ball_7", 14.0f},
};

// Times the x/y scale, Ball_1 gives 1.03 x 0.8 = 0.824 and Ball_6 gives 0.8 x 0.3 = 0.24.
const std::map<std::string, float> BallColliderRadius::colliderRadius = {
    {"Ball_1", 1.03f}, {"Ball_2", 1.08f}, {"Ball_3", 0.96f}, {"Ball_4", 0.62f},
    {"Ball_5", 0.64f}, {"Ball_6", 0.8f},  {"Ball_7", 0.7f},
};
