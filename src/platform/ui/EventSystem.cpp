#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace {
/// The outermost enabled canvases on active objects, in hierarchy order (as the renderer finds
/// them; a canvas nested in another is drawn as part of the outer one's tree).
void CollectCanvases(const GameObject& object, std::vector<const Canvas*>& out) {
    if (!object.activeSelf()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas->enabled()) out.push_back(canvas);
        return;
    }
    for (const GameObject* child : object.transform().children()) CollectCanvases(*child, out);
}

/// Walks a UI tree in drawing order; the last element hit is the one drawn on top.
void HitTree(const GameObject& object, Vector2 screen, Graphic*& top) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->IsAlive() || !component->enabled()) continue;
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->raycastTarget && graphic->ScreenRect().Contains(screen)) top = graphic;
    }
    for (const GameObject* child : object.transform().children()) HitTree(*child, screen, top);
}

/// The object's enabled pointer handlers, as handles: a handler's call may remove the others.
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object.components())
        if (component->IsAlive() && component->isActiveAndEnabled() && EventSystem::IsPointerHandler(component.get()))
            handlers.emplace_back(component.get());
    return handlers;
}

/// The object that receives a press on this element: the element's own object or its nearest
/// ancestor carrying a pointer handler.
GameObject* PressTargetFor(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform().parent())
        if (!HandlersOn(*o).empty()) return o;
    return nullptr;
}

/// The nearest object from the element up that carries an enabled button, interactable or not.
GameObject* SelectableFor(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform().parent())
        for (Button* button : o->GetComponents<Button>())
            if (button->isActiveAndEnabled()) return o;
    return nullptr;
}

bool HasInteractableButton(const GameObject& object) {
    const std::vector<Button*> buttons = object.GetComponents<Button>();
    return std::any_of(buttons.begin(), buttons.end(), [](const Button* b) { return b->IsInteractable(); });
}
}  // namespace

EventSystem::EventSystem(World& world, InputState& input) : world_(world), input_(input) {}

bool EventSystem::IsPointerHandler(const Component* component) {
    return dynamic_cast<const Button*>(component) || dynamic_cast<const PointerHandler*>(component);
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
    std::vector<const Canvas*> canvases;
    for (const GameObject* root : world_.roots()) CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Graphic* top = nullptr;
    for (const Canvas* canvas : canvases) HitTree(canvas->gameObject(), screen, top);
    return top;
}

void EventSystem::Step() {
    InputState& input = input_;
    // The input spreads a press and a release over separate frames, so at most one happens here.
    if (input.wentDown()) Press(input.pointerScreen());
    if (input.wentUp()) Release(input.pointerScreen());
    if (input.wasCancelled()) Cancel();
}

void EventSystem::Press(Vector2 screen) {
    Graphic* hit = Raycast(screen);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    if (hit) input_.SetPressTakenByUI();

    // A press away from the selected button's subtree drops the selection; a press that lands on
    // an interactable button selects it.
    if (SelectableFor(hitObject) != selected_.Get()) selected_ = nullptr;
    GameObject* target = PressTargetFor(hitObject);
    pressed_ = target;
    if (!target) return;
    if (HasInteractableButton(*target)) selected_ = target;
    for (const Ref<Component>& handler : HandlersOn(*target))
        if (Component* c = handler.Get(); c && c->isActiveAndEnabled()) c->OnPointerDown();
}

void EventSystem::Cancel() {
    const Ref<GameObject> target = pressed_;
    pressed_ = nullptr;
    if (!target) return;
    for (const Ref<Component>& handler : HandlersOn(*target))
        if (Component* c = handler.Get(); c && c->isActiveAndEnabled()) c->OnPointerUp();
}

void EventSystem::Release(Vector2 screen) {
    const Ref<GameObject> target = pressed_;
    pressed_ = nullptr;
    if (!target) return;
    Graphic* hit = Raycast(screen);
    const bool releasedOnTarget = hit && target == PressTargetFor(&hit->gameObject());

    for (const Ref<Component>& handler : HandlersOn(*target))
        if (Component* c = handler.Get(); c && c->isActiveAndEnabled()) c->OnPointerUp();

    // An up-handler may have deactivated or destroyed the target: each button is checked again.
    if (!releasedOnTarget || !target) return;
    std::vector<Ref<Button>> buttons;
    for (Button* button : target->GetComponents<Button>()) buttons.emplace_back(button);
    for (const Ref<Button>& ref : buttons)
        if (Button* button = ref.Get(); button && button->IsInteractable()) button->Click();
}
