// Field reading and geometry of the canvas and its drawable elements.
#include "platform/assets/FieldReader.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Canvas::ReadFields(const FieldReader& f) { f.Read("sortingOrder", sortingOrder); }

// Only the width counts: a screen 1500 pixels wide gives 2 pixels per unit whatever its height.
float CanvasSpace::Scale() { return static_cast<float>(Screen::width()) / kDesignWidth; }

Vector2 CanvasSpace::ToScreen(Vector2 canvas) {
    const float s = Scale();
    // Canvas y grows upwards and screen y downwards, hence the minus below. On a 1500 x 2668
    // screen, canvas (100, 200) becomes (750 + 200, 1334 - 400) = (950, 934).
    return {static_cast<float>(Screen::width()) * 0.5f + canvas.x * s,
            static_cast<float>(Screen::height()) * 0.5f - canvas.y * s};
}

// Exact inverse of ToScreen apart from rounding; it divides by the scale, so the screen width must
// not be zero.
Vector2 CanvasSpace::FromScreen(Vector2 screen) {
    const float s = Scale();
    return {(screen.x - static_cast<float>(Screen::width()) * 0.5f) / s,
            (static_cast<float>(Screen::height()) * 0.5f - screen.y) / s};
}

bool CanvasSpace::IsUnderCanvas(const GameObject& object) {
    // The walk starts at the object itself, so an object carrying a Canvas counts as under one.
    for (const GameObject* o = &object; o; o = o->transform().parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

void Graphic::ReadFields(const FieldReader& f) {
    f.Read("color", color);
    f.Read("size", size);
    f.Read("raycastTarget", raycastTarget);
}

Rect Graphic::ScreenRect() const {
    const Vector3 scale = transform().lossyScale();
    const float s = CanvasSpace::Scale();
    // A mirrored element has a negative scale; the absolute value keeps the width and height
    // positive, which Rect::Contains relies on.
    const float w = size.x * std::fabs(scale.x) * s, h = size.y * std::fabs(scale.y) * s;
    const Vector2 centre = CanvasSpace::ToScreen(transform().position().xy());
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

void Image::ReadFields(const FieldReader& f) {
    Graphic::ReadFields(f);
    f.Read("sprite", sprite);
}

void Text::ReadFields(const FieldReader& f) {
    Graphic::ReadFields(f);
    f.Read("text", text);
    f.Read("fontSize", fontSize);
    f.Read("alignment", alignment);
}
