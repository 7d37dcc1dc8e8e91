// Draws a sprite in world space at its object's position, rotation and scale. The sprite is an
// image under assets/ ("Sprites/Balls/ball_1" is assets/Sprites/Balls/ball_1.png); with no sprite a
// plain rectangle of the colour is drawn, and "builtin:circle" draws a filled circle.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color;
    /// Size in world units before the object's scale.
    Vector2 size{1, 1};
    /// Higher orders draw on top; equal orders draw in hierarchy order.
    int sortingOrder = 0;

    void ReadFields(const FieldReader& f) override;
};
