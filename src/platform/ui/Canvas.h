// The root of a UI tree. Objects under a canvas are laid out in design units of the 750 x 1334
// canvas (origin at the screen centre, y up), scaled to the screen by its width.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas : public Component {
public:
    /// Canvases with a higher order draw on top of lower ones.
    int sortingOrder = 0;
    void ReadFields(const FieldReader& f) override;
};

/// Conversions between canvas units and screen pixels (origin at the top left).
namespace CanvasSpace {
inline constexpr float kDesignWidth = 750.0f;
inline constexpr float kDesignHeight = 1334.0f;
/// Screen pixels per canvas unit.
float Scale();
Vector2 ToScreen(Vector2 canvas);
Vector2 FromScreen(Vector2 screen);
/// True when the object lies under an object that carries a Canvas.
bool IsUnderCanvas(const GameObject& object);
}  // namespace CanvasSpace
