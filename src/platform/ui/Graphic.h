// Base of the drawable UI elements: a colour with alpha and a size in canvas units, centred on
// the object's position and multiplied by its world scale.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, screen pixels
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class Graphic : public Component {
public:
    Color color;
    Vector2 size{100, 100};
    /// Whether presses on this element are caught by it (and so kept from the board).
    bool raycastTarget = true;

    void ReadFields(const FieldReader& f) override;
    /// Where the element covers the screen now.
    Rect ScreenRect() const;
};
