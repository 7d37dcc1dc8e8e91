// The game's static facade of small shared operations. Each group is implemented beside the part
// of the game that owns it (see the file named on each group).
#pragma once

#include <string>

#include "gameplay/GameEnums.h"
#include "platform/core/Math.h"

class Prefab;

class MyTool {
public:
    // Templates and per-kind tables (MyToolGame.cpp).
    /// The template registered under objName, or none (no message) for a name not registered.
    static const Prefab* LoadGameObj(const std::string& objName);
    static Vector3 GetBallScale(const std::string& ballName);
    static float GetBallRigbodyMass(const std::string& ballName);
    static float GetBallColliderRadius(const std::string& ballPrefabName);
    static int GetCurLevelBallMax(int level);
    static int GetCurLevelScoreMax(int level);

    // Pointer (MyToolInput.cpp).
    static Vector3 MousePositionToWorldPoint(Vector3 mousePosition, MyCameraType cameraType);
    static bool ClickIsUI();

    // Panels and scenes (MyToolPanels.cpp).
    static void OpenUIPanel(const std::string& uIPanelName);
    static void CloseUIPanel(const std::string& uIPanelName);
    static void ChangeScene(const std::string& sceneName);

    // Sound (MyToolAudio.cpp).
    static void PlaySoundEffect(const std::string& soundName);
    static void SwitchBgMusic(int audioIndex);

    // Screens (MyToolScreens.cpp).
    static void ShowTipKuang(const std::string& tipInfo);
    static std::string FormatConversionTime(int timeTmp);

    // Ads and platform (MyToolAds.cpp; the ad itself is shown through RewardedAds).
    static void ShowReward(const std::string& adID, PlayAdPositionType playAdPositionType);
    static int GetCurrentMyPlatform();
    static int GetCurrentPlatform();

private:
    static int GetUIPanelLayer(const std::string& uIPanelName);
};
