#include "services/VersionControl.h"

#include "framework/NxDelegateMgr.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "services/NetworkTool.h"

void VersionControl::Start() {
    if (MyTool::GetCurrentMyPlatform() == 1)
        CheckVersion();
    else
        EnterGame();
}

void VersionControl::CheckVersion() {
    if (!NetworkTool::Instance().IsNetworkReachability()) return;
    // The request for the version file starts here once the version check is built; until then an
    // Android start stops on the board, as it does when the request fails.
    Debug::LogError("VersionControl: the version file request is not built yet; the game is not entered");
}

void VersionControl::EnterGame() {
    Debug::Log("直接进入游戏主场景");
    GameData::gameIsOver = false;
    NxDelegateMgr::Instance().settingBgMusicVolume.Invoke(1.0f);
    gameObject().SetActive(false);
}
