// Shifts its object vertically once, on its first frame, by how far the main camera's
// orthographic size has moved from the size the scene was laid out for: with moveDir 1 as the
// bottom edge of the view moves, with -1 as the top edge moves.
#pragma once

#include "platform/core/Component.h"

class GetObjNewPosition : public Component {
public:
    /// The local y at the base camera size.
    float basePosY = 0;
    int moveDir = 1;
    /// The orthographic size the scene was laid out for.
    float cameraBaseSize = 5;

    void ReadFields(const FieldReader& f) override;
    void Start() override;

private:
    /// Local y := basePosY + (cameraBaseSize - S) * moveDir, x and z kept.
    void SettingSelfPosition();
};
