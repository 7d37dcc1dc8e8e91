/*
 * Builds the scene name from a shared prefix and the current scene index, then passes it to
 * MyTool::ChangeScene.
 */
#include "screens/FirstSceneScript.h"

#include <string>

#include "framework/SceneNameManager.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"

void FirstSceneScript::OnEnable() {
    MyTool::ChangeScene(SceneNameManager::wordSceneName + std::to_string(GameData::curSceneIndex()));
}
