#include "screens/LogoSceneScript.h"

#include <string>

#include "framework/SceneNameManager.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "services/NetworkTool.h"

void LogoSceneScript::OnEnable() {
    GetSaveData();
    MyTool::ChangeScene(SceneNameManager::wordSceneName + std::to_string(GameData::curSceneIndex));
    MyTool::OpenUIPanel(GameObjNameManager::wordScenePanel);
    if (NetworkTool::Instance().IsNetworkReachability())
        MyTool::OpenUIPanel(GameObjNameManager::logoPanel);
    else
        MyTool::OpenUIPanel(GameObjNameManager::networkPanel);
}

void LogoSceneScript::GetSaveData() { GameData::LoadBestScore(); }
