// The game's scene names: the start scene the engine opens first, and the prefix of the board
// scenes ("WordScene_" followed by the scene index).
#pragma once

#include <string>

class SceneNameManager {
public:
    static inline const std::string firstScene = "FirstScene";
    static inline const std::string wordSceneName = "WordScene_";
};
