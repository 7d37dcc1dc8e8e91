#include "screens/LogoSceneScript.h"

#include <string>

#include "framework/NetworkTool.h"
#include "framework/NxUIMgr.h"
#include "framework/SceneNameManager.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "screens/LogoPanel.h"

void LogoSceneScript::OnEnable() {
    GetSaveData();
    MyTool::ChangeScene(SceneNameManager::wordSceneName + std::to_string(GameData::curSceneIndex()));
    MyTool::OpenUIPanel(GameObjNameManager::wordScenePanel);
    if (NetworkTool::Instance().IsNetworkReachability()) {
        MyTool::OpenUIPanel(GameObjNameManager::logoPanel);
        // A logo panel that cannot be made (its template missing or broken, said in the log) would
        // leave the board stopped for good: the version check is switched on after the logo's time.
        if (!NxUIMgr::OpenStates()[GameObjNameManager::logoPanel])
            Invoke([] { LogoPanel::SwitchOnVersionCheck(); },
                   LogoPanel::kHoldSeconds + LogoPanel::kFadeSeconds);
    } else
        MyTool::OpenUIPanel(GameObjNameManager::networkPanel);
}

void LogoSceneScript::GetSaveData() { GameData::LoadBestScore(); }
