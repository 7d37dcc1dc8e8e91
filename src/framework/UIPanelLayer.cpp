#include "framework/UIPanelLayer.h"

// clang-format off
const std::map<std::string, int> UIPanelLayer::uIPanelLayer = {
    {"WordScenePanel", 0},
    {"LogoPanel", 1},
    {"UpdateVersionPanel", 2},
    {"GameOverPanel", 2},
    {"NetworkPanel", 2},
    {"UpdateServerPanel", 2},
};
// clang-format on
