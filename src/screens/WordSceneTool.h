// In the board scene: clones the board (its controller, ball holders, walls and hole) from its
// object template when enabled, at the world origin, at unit scale, at the root of the scene.
#pragma once

#include <string>

#include "platform/core/Component.h"

class WordSceneTool : public Component {
public:
    /// The name of the board template (MyTool::LoadGameObj).
    std::string wordScenePrefabName = "WordScene_0";

    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;
};
