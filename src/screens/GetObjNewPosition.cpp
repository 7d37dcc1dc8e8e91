/*
 * Reads the main camera's size once, in Start, so a CameraAdjust that resizes the camera later is
 * not picked up.
 */
#include "screens/GetObjNewPosition.h"

#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void GetObjNewPosition::ReadFields(const FieldReader& f) {
    f.Read("basePosY", basePosY);
    f.Read("moveDir", moveDir);
    f.Read("cameraBaseSize", cameraBaseSize);
}

void GetObjNewPosition::Start() { SettingSelfPosition(); }

void GetObjNewPosition::SettingSelfPosition() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 position = transform().localPosition();
    // With basePosY 0, base size 5 and a camera size of 6, moveDir 1 gives y = -1 and moveDir -1
    // gives y = 1.
    position.y = basePosY + (cameraBaseSize - camera->orthographicSize) * static_cast<float>(moveDir);
    transform().SetLocalPosition(position);
}
