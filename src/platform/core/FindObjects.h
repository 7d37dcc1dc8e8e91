// Finding components by type among the active objects of the loaded scenes.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

/// Every live component of type T on an active object of the loaded scenes, in scene order
/// (roots in order, each subtree depth first).
template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    std::vector<GameObject*> stack(World::Current().roots().rbegin(), World::Current().roots().rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyPending()) continue;
        for (T* c : o->GetComponents<T>()) found.push_back(c);
        const auto& children = o->transform().children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return found;
}
