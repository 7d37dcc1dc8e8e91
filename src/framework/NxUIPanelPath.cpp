/*
 * Fills the table NxUIMgr::CreateUI searches for a panel's template; a name without an entry here
 * yields no panel.
 */
#include "framework/NxUIPanelPath.h"

const std::map<std::string, std::string> NxUIPanelPath::panelPath = {
    {"LogoPanel", "Prefabs/UIPanels/LogoPanel"},
    {"WordScenePanel", "Prefabs/UIPanels/WordScenePanel"},
    {"GameOverPanel", "Prefabs/UIPanels/GameOverPanel"},
    {"UpdateVersionPanel", "Prefabs/UIPanels/UpdateVersionPanel"},
    {"NetworkPanel", "Prefabs/UIPanels/NetworkPanel"},
    {"UpdateServerPanel", "Prefabs/UIPanels/UpdateServerPanel"},
};
