// MyTool: the pointer mapped onto the board, and the test that a marked UI element holds the pointer.
#include "gameplay/GameCatalogues.h"
#include "gameplay/MyTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

Vector3 MyTool::MousePositionToWorldPoint(Vector3 mousePosition, MyCameraType cameraType) {
    Camera* camera = Camera::main();
    if (!camera) return Vector3::zero();
    if (cameraType == MyCameraType::Perspective) {
        // The depth of the board's plane z = 0 in front of a camera looking along +z.
        mousePosition.z = mousePosition.z - camera->transform().position().z;
    }
    return camera->ScreenToWorldPoint(mousePosition);
}

bool MyTool::ClickIsUI() {
    const GameObject* selected = Service<EventSystem>::Get().currentSelectedGameObject();
    return selected && selected->CompareTag(ObjTagManager::clickUI);
}
