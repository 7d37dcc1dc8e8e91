// Test support: the UI layers of the board scene, "Dialog" (a canvas) with its three layer parents
// "Dialog/DialogRoot_0..2/UIPanelParent".
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

inline GameObject* MakeDialogLayers() {
    GameObject* dialog = GameObject::Create("Dialog");
    dialog->AddComponent<Canvas>();
    for (int layer = 0; layer < 3; ++layer)
        GameObject::Create("UIPanelParent",
                           GameObject::Create("DialogRoot_" + std::to_string(layer), dialog));
    return dialog;
}
