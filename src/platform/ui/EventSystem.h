// The UI event system: each frame it finds the UI element under the pointer, delivers press and
// release notifications, turns a press and release on the same button into a click, and keeps
// the currently selected UI object (the game reads its tag to tell UI presses from board drags).
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Component;
class InputState;
class World;
class GameObject;
class Graphic;

/// Mix-in for a game component that wants OnPointerDown / OnPointerUp from the UI: derive from
/// Component and from this. Like a Button, it makes its object the target of presses on the
/// object's UI elements and on those of its descendants.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
};

class EventSystem {
public:
    EventSystem(World& world, InputState& input);

    /// The engine's UI-events stage: handles this frame's press and release.
    void Step();

    /// The topmost active, enabled raycast-target Graphic whose rectangle holds the screen point
    /// (pixels, top-left origin), in the renderer's order: canvases by sorting order, then later
    /// siblings and children over earlier ones and their parents. None when no UI is there.
    Graphic* Raycast(Vector2 screen) const;

    /// The selected UI object: the last interactable button pressed, until a press lands
    /// elsewhere. None once that object is destroyed.
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    /// The object that took the current press (while the pointer is held), or none.
    GameObject* pressedObject() const { return pressed_.Get(); }

    /// True for components that receive pointer notifications: a Button or a PointerHandler.
    static bool IsPointerHandler(const Component* component);

private:
    void Press(Vector2 screen);
    void Release(Vector2 screen);
    /// A cancelled pointer: the pressed object hears it go up, and nothing is clicked.
    void Cancel();

    World& world_;
    InputState& input_;
    Ref<GameObject> selected_;
    Ref<GameObject> pressed_;
};
